#pragma once
// The end-of-game and name-entry message: a background over the board and a see-through panel
// holding a large title and a smaller second line.

#include "game/assets.hpp"
#include "view/palette.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <string>

// An empty subtitle means one line only; without a picture the board is darkened instead.
void draw_overlay(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const std::string& title,
                  const std::string& subtitle, SDL_Color color = ACCENT, SDL_Surface* image = nullptr);

// True when the picture, scaled to the window, is opaque everywhere, so that it hides whatever
// was drawn before it.
bool overlay_picture_hides_all(ViewCache& cache, SDL_Surface* image);
