// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The end-of-game and name-entry message: a background over the board and a see-through panel
// holding a large title and a smaller second line.

#include "game/assets.hpp"
#include "view/layout.hpp"
#include "view/palette.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <string>

// The message panel's size, place and frame. The tests' reference painters read the same values.
namespace overlay_layout {

inline constexpr Uint8 VEIL_ALPHA = 180;
inline constexpr int PANEL_W = SCREEN_W * 8 / 10;  // 569
inline constexpr int PANEL_CX = SCREEN_W / 2;
inline constexpr int PANEL_CY = SCREEN_H / 2 - 20;
inline constexpr int MARGIN = 20;    // above the title and below the last line
inline constexpr int LINE_GAP = 15;  // between title and subtitle
inline constexpr Uint8 PANEL_ALPHA = 200;
inline constexpr SDL_Color FRAME{40, 40, 50, 255};
inline constexpr int FRAME_W = 4;
inline constexpr int FRAME_RADIUS = 18;

}  // namespace overlay_layout

// An empty subtitle means one line only; without a picture the board is darkened instead.
void draw_overlay(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const std::string& title,
                  const std::string& subtitle, SDL_Color color = ACCENT, SDL_Surface* image = nullptr);

// True when the picture, scaled to the window, is opaque everywhere, so that it hides whatever
// was drawn before it.
bool overlay_picture_hides_all(ViewCache& cache, SDL_Surface* image);
