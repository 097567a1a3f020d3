// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Boards written as six rows of six characters, top row first: '.' is empty, '0'..'3' a chicken.

#include "board/board.hpp"

#include <string>
#include <vector>

using Rows = std::vector<std::string>;

inline Grid grid_from(const Rows& rows)
{
    Grid grid = empty_grid();
    for (int y = 0; y < GRID_H; ++y)
        for (int x = 0; x < GRID_W; ++x) {
            const char c = rows.at(y).at(x);
            grid[x][y] = c == '.' ? EMPTY : c - '0';
        }
    return grid;
}

inline Rows rows_of(const Grid& grid)
{
    Rows rows(GRID_H, std::string(GRID_W, '.'));
    for (int y = 0; y < GRID_H; ++y)
        for (int x = 0; x < GRID_W; ++x)
            if (grid[x][y] != EMPTY) rows[y][x] = static_cast<char>('0' + grid[x][y]);
    return rows;
}

inline Pair h_pair(int first, int second) { return {{PairCell{0, 0, first}, PairCell{1, 0, second}}, 'h'}; }
inline Pair v_pair(int first, int second) { return {{PairCell{0, 0, first}, PairCell{0, 1, second}}, 'v'}; }
