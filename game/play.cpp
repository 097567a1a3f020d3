#include "game/play.hpp"

// Placeholder: play control is being written.
void start_game(GameState& gs, Io&, int goal)
{
    gs.GOAL_CHICKENS = goal;
    gs.state = ScreenState::playing;
}
void reset_game_to_menu(GameState& gs, Io&) { gs.state = ScreenState::menu; }
void handle_play_event(GameState&, Io&, const FrameInput&, const SDL_Event&) {}
