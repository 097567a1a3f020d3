// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Placing a pair and clearing every straight run of three or more equal chickens.

#include "board/board.hpp"

#include <compare>
#include <functional>
#include <set>
#include <vector>

struct BoardCell {
    int x = 0;
    int y = 0;
    auto operator<=>(const BoardCell&) const = default;
};

// One cleared tile's animation. `img` is the index of its tile image in the game's chicken images:
// those images never change after loading, so sharing one is as good as a private copy.
struct PopEffect {
    int x = 0;
    int y = 0;
    int img = 0;
    double t = 0.0;  // 0.0 at birth; removed once it reaches 1.0
};

enum class PlacementCue { place, match };
using PlacementCueFn = std::function<void(PlacementCue)>;

std::set<BoardCell> find_matches(const Grid& grid);

// The caller has already checked can_place. Raises `rescued` by one per cleared cell.
void place_pair(Grid& grid, int x, int y, const PairCells& cells, int& rescued,
                std::vector<PopEffect>& pop_effects, const PlacementCueFn& cue);
