#pragma once
// The high-score table and the about panel, both left with Q.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/state.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

// Reads the score file on every frame, so a change made by another program shows at once.
void draw_highscore_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const GameState& gs, Io& io);
void draw_about_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache);
void draw_about(SDL_Surface* screen, const Assets& assets, ViewCache& cache);
