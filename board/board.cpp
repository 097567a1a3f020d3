// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "board/board.hpp"

Grid empty_grid()
{
    Grid grid;
    for (auto& column : grid) column.fill(EMPTY);
    return grid;
}

Pair new_pair(Rng& rng)
{
    std::uniform_int_distribution<int> chicken(0, CHICKEN_TYPES - 1);
    std::uniform_int_distribution<int> coin(0, 1);
    // Drawn in this order: first type, second type, orientation.
    const int first = chicken(rng);
    const int second = chicken(rng);
    const bool horizontal = coin(rng) == 0;
    Pair pair;
    pair.orientation = horizontal ? 'h' : 'v';
    pair.cells = {PairCell{0, 0, first}, horizontal ? PairCell{1, 0, second} : PairCell{0, 1, second}};
    return pair;
}

bool can_place(const Grid& grid, int x, int y, const PairCells& cells)
{
    for (const PairCell& cell : cells) {
        // Widened so that any anchor, however large, simply falls off the board.
        const long long tx = static_cast<long long>(x) + cell.ox;
        const long long ty = static_cast<long long>(y) + cell.oy;
        if (tx < 0 || tx >= GRID_W || ty < 0 || ty >= GRID_H) return false;
        if (grid[tx][ty] != EMPTY) return false;
    }
    return true;
}

bool any_move_possible(const Grid& grid, const PairCells& cells)
{
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y)
            if (can_place(grid, x, y, cells)) return true;
    return false;
}
