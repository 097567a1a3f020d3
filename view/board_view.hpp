// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The play screen: board, ghost of the pair in hand, preview, counters and the clear animations.

#include "board/board.hpp"
#include "board/matching.hpp"
#include "view/assets.hpp"
#include "view/draw_list.hpp"
#include "view/layout.hpp"

#include <SDL.h>

#include <optional>
#include <vector>

// Where and how the board view paints.
namespace board_view_layout {

inline constexpr int PANEL_RADIUS = 16;
inline constexpr int CELL_RADIUS = 12;
inline constexpr SDL_Color EMPTY_CELL{60, 65, 80, 255};

// The board panel reaches 6 pixels beyond the cells on every side.
inline constexpr SDL_Rect BOARD_PANEL{PADDING - 6, PADDING - 6, GRID_W* TILE_SIZE + 12, GRID_H* TILE_SIZE + 12};
inline constexpr SDL_Rect INFO_PANEL{PADDING - 6, GRID_H* TILE_SIZE + 2 * PADDING - 6, GRID_W* TILE_SIZE + 12,
                                     INFO_PANEL_H};

// The column right of the board, in the window's extra 240 pixels.
inline constexpr int SIDE_X = GRID_W * TILE_SIZE + 2 * PADDING + 20;  // 492
inline constexpr SDL_Point NEXT_LABEL{SIDE_X, 30};
inline constexpr int PREVIEW_TOP = 60;
inline constexpr SDL_Point MUSIC_LINE{SIDE_X, 215};
inline constexpr SDL_Point RESCUED_LINE{30, 482};
inline constexpr SDL_Point MOVES_LINE{30, 512};

inline constexpr Uint8 GHOST_FITS_OPACITY = 140;
inline constexpr Uint8 GHOST_MISFIT_OPACITY = 180;

// The keys' cursor: a frame in the accent colour around its cell, in the gaps between the tiles
// and just over the tile.
inline constexpr int CURSOR_MARGIN = 2;
inline constexpr int CURSOR_WIDTH = 3;
inline constexpr int CURSOR_RADIUS = 14;

}  // namespace board_view_layout

// Everything the board view shows in one frame.
struct BoardScene {
    Grid grid = empty_grid();
    PairCells hand{};                // the pair in hand, drawn as the ghost
    std::optional<BoardCell> ghost;  // the board cell under the pointer, or the keys' cursor
    bool cursor = false;             // the ghost lies at the keys' cursor, which is framed
    PairCells next{};                // the preview
    int rescued = 0;
    int goal = 0;
    int moves = 0;
    std::optional<bool> music_on;  // the music line, shown in play only
    std::vector<PopEffect> pops;   // the clear animations, as far as this frame has them
    bool operator==(const BoardScene&) const = default;
};

// The board view over the whole frame.
void draw_board(DrawList& list, const Assets& assets, const BoardScene& scene);
DrawList paint_play(const Assets& assets, const BoardScene& scene);
