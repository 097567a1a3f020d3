// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Window geometry in pixels, and the mapping from a pointer position to a board cell.

#include "board/board.hpp"
#include "board/matching.hpp"

#include <SDL.h>

inline constexpr int TILE_SIZE = 72;  // cell pitch; tiles are painted TILE_SIZE - 4 wide
inline constexpr int TILE_PAINTED = TILE_SIZE - 4;
inline constexpr int PADDING = 20;  // the board's margin
inline constexpr int INFO_PANEL_H = 100;
inline constexpr int SCREEN_W = GRID_W * TILE_SIZE + 2 * PADDING + 240;  // 712
inline constexpr int SCREEN_H = GRID_H * TILE_SIZE + 2 * PADDING + INFO_PANEL_H;  // 572

// Menu buttons, tested by the menu's input and painted by the title menu.
inline constexpr SDL_Rect btn_easy{196, 220, 320, 54};
inline constexpr SDL_Rect btn_mid{196, 290, 320, 54};
inline constexpr SDL_Rect btn_hard{196, 360, 320, 54};
inline constexpr SDL_Rect btn_highscore{196, 430, 320, 54};
inline constexpr SDL_Rect btn_about{592, 20, 100, 40};

inline bool rect_contains(const SDL_Rect& r, int x, int y)
{
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Rounds toward negative infinity, so that positions left of or above the board give -1, not 0.
inline int floor_div(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

inline BoardCell board_cell_at(int mx, int my)
{
    return {floor_div(mx - PADDING, TILE_SIZE), floor_div(my - PADDING, TILE_SIZE)};
}

inline bool on_board(BoardCell c) { return c.x >= 0 && c.x < GRID_W && c.y >= 0 && c.y < GRID_H; }

inline SDL_Rect cell_rect(int x, int y)
{
    return {PADDING + TILE_SIZE * x, PADDING + TILE_SIZE * y, TILE_PAINTED, TILE_PAINTED};
}
