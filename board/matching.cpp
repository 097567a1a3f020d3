// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "board/matching.hpp"

namespace {

// Scans one line of six cells; `at(i)` gives the i-th cell of the line and `cell(i)` its position.
template <typename At, typename CellOf>
void scan_line(std::set<BoardCell>& found, At at, CellOf cell)
{
    int run = 1;
    // i = 6 lies one past the last cell and closes the last run.
    for (int i = 1; i <= 6; ++i) {
        if (i < 6 && at(i) != EMPTY && at(i) == at(i - 1)) {
            ++run;
            continue;
        }
        if (run >= 3)
            for (int k = 0; k < run; ++k) found.insert(cell(i - 1 - k));
        run = 1;
    }
}

}  // namespace

std::set<BoardCell> find_matches(const Grid& grid)
{
    std::set<BoardCell> found;
    for (int y = 0; y < GRID_H; ++y)
        scan_line(found, [&](int x) { return grid[x][y]; }, [&](int x) { return BoardCell{x, y}; });
    for (int x = 0; x < GRID_W; ++x)
        scan_line(found, [&](int y) { return grid[x][y]; }, [&](int y) { return BoardCell{x, y}; });
    return found;
}

void place_pair(Grid& grid, int x, int y, const PairCells& cells, int& rescued,
                std::vector<PopEffect>& pop_effects, const PlacementCueFn& cue)
{
    for (const PairCell& cell : cells) grid[x + cell.ox][y + cell.oy] = cell.type;
    cue(PlacementCue::place);

    // Clearing only breaks runs, so the second scan always comes back empty.
    for (auto found = find_matches(grid); !found.empty(); found = find_matches(grid)) {
        for (const BoardCell& c : found) {
            int& value = grid[c.x][c.y];
            if (value >= 0 && value < CHICKEN_TYPES) pop_effects.push_back({c.x, c.y, value, 0.0});
            value = EMPTY;
            ++rescued;
        }
        cue(PlacementCue::match);
    }
}
