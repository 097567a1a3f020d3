#include "view/intro.hpp"
// Placeholder: the intro is being written.
void draw_intro(SDL_Surface*, const Assets&, GameState& gs) { gs.intro_y -= 0.5; }
