#pragma once
// The end-of-game and name-entry message: a background over the board and a see-through panel
// holding a large title and a smaller second line.

#include "game/assets.hpp"
#include "view/palette.hpp"

#include <SDL.h>

#include <string>

// An empty subtitle means one line only; without a picture the board is darkened instead.
void draw_overlay(SDL_Surface* screen, const Assets& assets, const std::string& title, const std::string& subtitle,
                  SDL_Color color = ACCENT, SDL_Surface* image = nullptr);
