#pragma once
// The story screen the game opens with: outlined lines rolling up over the cage picture.

#include "game/assets.hpp"
#include "game/state.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

// Paints one frame, then moves the text up by half a pixel.
void draw_intro(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs);
