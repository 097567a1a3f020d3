#include "view/info_screens.hpp"
// Placeholder: the info screens are being written.
void draw_highscore_screen(SDL_Surface*, const Assets&, const GameState&, Io&) {}
void draw_about_screen(SDL_Surface*, const Assets&) {}
void draw_about(SDL_Surface*, const Assets&) {}
