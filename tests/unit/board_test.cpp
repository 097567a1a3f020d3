// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "board/board.hpp"

#include "grid_text.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Dots mark empty cells, as the case names show. Each row is six cells, so the board is 6 by 6.
const Rows EMPTY_ROWS = {"......", "......", "......", "......", "......", "......"};
// No cell is empty. Each digit differs from its neighbours left, right, above and below.
const Rows FULL_ROWS = {"012301", "230123", "012301", "230123", "012301", "230123"};

TEST(CanPlace, PairsReachingPastTheRightOrBottomEdgeNeverFit)
{
    const Grid grid = empty_grid();
    for (int i = 0; i < 6; ++i) {
        // An h pair anchored in column 5 puts its second cell in column 6. A v pair anchored in
        // row 5 puts it in row 6. Both lie off the board.
        EXPECT_FALSE(can_place(grid, 5, i, h_pair(0, 1).cells)) << "h pair at column 5, row " << i;
        EXPECT_FALSE(can_place(grid, i, 5, v_pair(0, 1).cells)) << "v pair at row 5, column " << i;
    }
}

// An h anchor needs x in 0..4 and y in 0..5, giving 5 × 6 = 30. A v anchor needs the reverse, also
// 30. The loop tries 10 × 10 = 100 anchors, so the 70 outside must all fail.
TEST(CanPlace, EmptyBoardHas30AnchorsForEachOrientation)
{
    const Grid grid = empty_grid();
    int h = 0;
    int v = 0;
    // Anchors around the board too: those must all fail.
    for (int x = -2; x < 8; ++x)
        for (int y = -2; y < 8; ++y) {
            // can_place's bool adds as 0 or 1.
            h += can_place(grid, x, y, h_pair(0, 1).cells);
            v += can_place(grid, x, y, v_pair(0, 1).cells);
        }
    EXPECT_EQ(h, 30);
    EXPECT_EQ(v, 30);
}

struct PlaceCase {
    const char* name;
    Rows rows;
    Pair pair;
    int x, y;
    bool fits;
};

TEST(CanPlace, Cases)
{
    // A pair fits only if both its cells are on the board and empty. At the bottom-right h anchor
    // (4,5), the second cell is (5,5), the last cell.
    const PlaceCase cases[] = {
        {"between neighbours", {"......", "......", ".0..1.", "......", "......", "......"}, h_pair(2, 3), 2, 2, true},
        {"anchor cell taken", {"......", "......", "..0...", "......", "......", "......"}, h_pair(2, 3), 2, 2, false},
        {"right cell taken", {"......", "......", "...0..", "......", "......", "......"}, h_pair(2, 3), 2, 2, false},
        {"lower cell taken", {"......", "......", "......", "..0...", "......", "......"}, v_pair(2, 3), 2, 2, false},
        {"anchor left of the board", EMPTY_ROWS, h_pair(2, 3), -1, 0, false},
        {"anchor above the board", EMPTY_ROWS, v_pair(2, 3), 0, -1, false},
        {"bottom-right h anchor", EMPTY_ROWS, h_pair(2, 3), 4, 5, true},
        {"bottom-right v anchor", EMPTY_ROWS, v_pair(2, 3), 5, 4, true},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(can_place(grid_from(c.rows), c.x, c.y, c.pair.cells), c.fits) << c.name;
}

struct MoveCase {
    const char* name;
    Rows rows;
    bool h_fits, v_fits;
};

TEST(AnyMovePossible, Boards)
{
    // Empty columns 0, 2 and 4 never touch each other, so only v pairs fit. In the last two cases
    // the single fitting spot is the empty end of column 5 or of row 5.
    const MoveCase cases[] = {
        {"empty board", EMPTY_ROWS, true, true},
        {"full board", FULL_ROWS, false, false},
        {"checkerboard of holes", {"0.1.2.", ".3.0.1", "2.3.0.", ".1.2.3", "0.1.2.", ".3.0.1"}, false, false},
        {"empty columns only", {".0.1.2", ".2.3.0", ".0.1.2", ".2.3.0", ".0.1.2", ".2.3.0"}, false, true},
        {"empty rows only", {"......", "012301", "......", "230123", "......", "012301"}, true, false},
        {"only the last v anchor", {"012301", "230123", "012301", "230123", "01230.", "23012."}, false, true},
        {"only the last h anchor", {"012301", "230123", "012301", "230123", "012301", "2301.."}, true, false},
    };
    for (const MoveCase& c : cases) {
        const Grid grid = grid_from(c.rows);
        EXPECT_EQ(any_move_possible(grid, h_pair(0, 1).cells), c.h_fits) << c.name << ", h pair";
        EXPECT_EQ(any_move_possible(grid, v_pair(0, 1).cells), c.v_fits) << c.name << ", v pair";
    }
}

TEST(NewPair, DrawsFirstTypeThenSecondTypeThenOrientation)
{
    // A second engine with the same seed redraws type, type, coin through identical distributions.
    // Equal engine states afterwards mean new_pair used exactly those three draws. The coin's
    // outcome is not checked.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        Rng rng(seed);
        Rng reference(seed);
        std::uniform_int_distribution<int> chicken(0, 3);
        std::uniform_int_distribution<int> coin(0, 1);
        const int first = chicken(reference);
        const int second = chicken(reference);
        coin(reference);

        const Pair pair = new_pair(rng);
        EXPECT_EQ(pair.cells[0].type, first) << "seed " << seed;
        EXPECT_EQ(pair.cells[1].type, second) << "seed " << seed;
        EXPECT_TRUE(rng == reference) << "seed " << seed << ": draws other than type, type, orientation";
    }
}

// With seed 7, 500 draws must show both orientations and all four types in each cell. The first
// cell always sits at offset 0,0, and the second at 1,0 for h or 0,1 for v.
TEST(NewPair, ManyDrawsGiveBothOrientationsAndEveryTypeInBothCells)
{
    Rng rng(7);
    std::set<char> orientations;
    std::set<int> first_types;
    std::set<int> second_types;
    for (int i = 0; i < 500; ++i) {
        const Pair pair = new_pair(rng);
        ASSERT_TRUE(pair.orientation == 'h' || pair.orientation == 'v');
        EXPECT_EQ(pair.cells[0].ox, 0);
        EXPECT_EQ(pair.cells[0].oy, 0);
        EXPECT_EQ(pair.cells[1].ox, pair.orientation == 'h' ? 1 : 0);
        EXPECT_EQ(pair.cells[1].oy, pair.orientation == 'v' ? 1 : 0);
        orientations.insert(pair.orientation);
        first_types.insert(pair.cells[0].type);
        second_types.insert(pair.cells[1].type);
    }
    EXPECT_EQ(orientations, (std::set<char>{'h', 'v'}));
    EXPECT_EQ(first_types, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(second_types, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
