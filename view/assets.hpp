// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The fonts and pictures the painters draw with: loaded once at start-up, read-only afterwards.

#include "board/board.hpp"
#include "view/surface.hpp"

#include <SDL.h>

#include <array>

struct Assets {
    FontPtr font;        // 22
    FontPtr font_big;    // 36
    FontPtr font_title;  // 44
    SurfacePtr menu_bg;  // opaque, already window-sized
    SurfacePtr gameover_bg;
    SurfacePtr victory_bg;
    SurfacePtr chicken_icon_custom_right;
    SurfacePtr chicken_icon_custom_left;
    SDL_Surface* intro_bg = nullptr;                       // the game-over picture itself, drawn unscaled
    std::array<SurfacePtr, CHICKEN_TYPES> chicken_images;  // 68 x 68 each
};

inline constexpr int FONT_SIZE = 22;
inline constexpr int FONT_BIG_SIZE = 36;
inline constexpr int FONT_TITLE_SIZE = 44;
