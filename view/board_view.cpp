#include "view/board_view.hpp"

#include "view/draw.hpp"
#include "view/palette.hpp"

// Placeholder: the board view is being written.
void draw_game(SDL_Surface* screen, const Assets&, GameState&, SDL_Point, int)
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, BG.r, BG.g, BG.b));
}
void draw_chicken(SDL_Surface*, const Assets&, const SDL_Rect&, int, Uint8, std::optional<SDL_Color>) {}
void update_and_draw_pop_effects(SDL_Surface*, const Assets&, std::vector<PopEffect>&, int) {}
void draw_music_line(SDL_Surface*, const Assets&, bool) {}
