#include "game/screens.hpp"

#include "game/play.hpp"
#include "view/board_view.hpp"

// Until the screens land, the game goes straight into play with the middle goal.
void handle_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
        gs.running = false;
        return;
    }
    if (gs.state == ScreenState::intro) start_game(gs, io, 256);
    if (gs.state == ScreenState::playing) handle_play_event(gs, io, frame, event);
}

void draw_screen(SDL_Surface* screen, const Assets& assets, GameState& gs, Io& io, const FrameInput& frame)
{
    draw_game(screen, assets, gs, io.pointer(), frame.dt);
    if (gs.state == ScreenState::playing) draw_music_line(screen, assets, gs.music_on);
}
