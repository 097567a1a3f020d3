// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The 6 x 6 board and the two-cell pairs the player drops onto it.

#include <array>
#include <random>

inline constexpr int GRID_W = 6;
inline constexpr int GRID_H = 6;
inline constexpr int CHICKEN_TYPES = 4;
inline constexpr int EMPTY = -1;

// grid[x][y]: column first; -1 is an empty cell, 0..3 a chicken type.
using Grid = std::array<std::array<int, GRID_H>, GRID_W>;

struct PairCell {
    int ox = 0;  // 0 or 1
    int oy = 0;  // 0 or 1
    int type = 0;
};

// The first cell is the anchor at offset (0, 0); the second lies right of it ('h') or below it ('v').
// A pair never turns, and only the offsets are read once it is made.
using PairCells = std::array<PairCell, 2>;
struct Pair {
    PairCells cells{};
    char orientation = 'h';
};

using Rng = std::mt19937;

Grid empty_grid();
Pair new_pair(Rng& rng);
bool can_place(const Grid& grid, int x, int y, const PairCells& cells);
bool any_move_possible(const Grid& grid, const PairCells& cells);
