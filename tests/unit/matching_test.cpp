// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "board/matching.hpp"

#include "grid_text.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The found cells drawn as a board: '#' for a cell in the set.
Rows mask_of(const std::set<BoardCell>& cells)
{
    // Rows are indexed by y and then by column x, while a Grid is indexed [x][y]; at() throws on a
    // cell outside GRID_W by GRID_H, so a stray coordinate fails the test instead of writing past
    // the board.
    Rows rows(GRID_H, std::string(GRID_W, '.'));
    for (const BoardCell& c : cells) rows.at(c.y).at(c.x) = '#';
    return rows;
}

// One board in text, and the mask of cells that find_matches must report for it.
struct MatchCase {
    const char* name;
    Rows board;
    Rows found;
};

// Each case compares the whole mask, so a cell reached by two runs, like the corner of the L or
// the centre of the T, still shows once. A run needs three equal kinds in an unbroken line: in the
// broken case, column 0 holds 1 at y 1, 2 and 4, and the empty cell at y 3 keeps either part from
// counting.
TEST(FindMatches, Boards)
{
    const MatchCase cases[] = {
        {"row run closed by the right edge",
         {"......", "......", "...000", "......", "......", "......"},
         {"......", "......", "...###", "......", "......", "......"}},
        {"column run closed by the bottom edge",
         {"......", "......", "......", ".2....", ".2....", ".2...."},
         {"......", "......", "......", ".#....", ".#....", ".#...."}},
        {"run of four inside a row",
         {"......", ".1111.", "......", "......", "......", "......"},
         {"......", ".####.", "......", "......", "......", "......"}},
        {"L crossing in a corner",
         {"000...", "0.....", "0.....", "......", "......", "......"},
         {"###...", "#.....", "#.....", "......", "......", "......"}},
        {"T crossing",
         {".222..", "..2...", "..2...", "......", "......", "......"},
         {".###..", "..#...", "..#...", "......", "......", "......"}},
        {"six in a row",
         {"......", "......", "......", "......", "......", "333333"},
         {"......", "......", "......", "......", "......", "######"}},
        {"two kinds meeting in one row",
         {"000111", "......", "......", "......", "......", "......"},
         {"######", "......", "......", "......", "......", "......"}},
        {"two separate runs",
         {"111...", "......", "......", "....2.", "....2.", "....2."},
         {"###...", "......", "......", "....#.", "....#.", "....#."}},
        {"runs broken by an empty cell",
         {"00.00.", "1.....", "1.....", "......", "1.....", "......"},
         {"......", "......", "......", "......", "......", "......"}},
        {"pairs of equals only",
         {"001100", "001100", "220033", "330022", "......", "......"},
         {"......", "......", "......", "......", "......", "......"}},
        {"empty board",
         {"......", "......", "......", "......", "......", "......"},
         {"......", "......", "......", "......", "......", "......"}},
    };
    // Comparing masks rather than sets prints any difference as a board, and the case name labels
    // it.
    for (const MatchCase& c : cases) EXPECT_EQ(mask_of(find_matches(grid_from(c.board))), c.found) << c.name;
}

// A board before, the pair placed with its anchor at (x, y), the board after, and how many cells
// that placement clears.
struct PlaceCase {
    const char* name;
    Rows before;
    Pair pair;
    int x, y;
    Rows after;
    int cleared;
};

TEST(PlacePair, ClearsRunsCountsThemAndLeavesOnePopEffectPerCell)
{
    // In the second case h_pair(1, 3) at (2, 2) puts 1 at (2, 2) and 3 at (3, 2). The row run x 0
    // to 2 and the column run y 2 to 4 share (2, 2), so 3 + 3 − 1 = 5 cells clear and only the 3
    // stays. In the column-of-four case the 1 below the run keeps its place.
    const PlaceCase cases[] = {
        {"beside one more of the kind",
         {"......", "......", "......", "......", "......", "0....."}, h_pair(0, 0), 1, 5,
         {"......", "......", "......", "......", "......", "......"}, 3},
        {"a row and a column through one placed cell",
         {"......", "......", "11....", "..1...", "..1...", "......"}, h_pair(1, 3), 2, 2,
         {"......", "......", "...3..", "......", "......", "......"}, 5},
        {"six in a row",
         {"00..00", "......", "......", "......", "......", "......"}, h_pair(0, 0), 2, 0,
         {"......", "......", "......", "......", "......", "......"}, 6},
        {"two separate runs, one per placed cell",
         {"......", "......", "11....", "...22.", "......", "......"}, v_pair(1, 2), 2, 2,
         {"......", "......", "......", "......", "......", "......"}, 6},
        {"column run of four",
         {"3.....", "3.....", "......", "......", "......", "1....."}, v_pair(3, 3), 0, 2,
         {"......", "......", "......", "......", "......", "1....."}, 4},
        {"no run",
         {"0.....", "......", "......", "......", "......", "......"}, h_pair(0, 1), 1, 0,
         {"001...", "......", "......", "......", "......", "......"}, 0},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = grid_from(c.before);
        // Each pair cell lands at the anchor plus its offset, in [x][y] order. This copy keeps
        // what every cleared cell held, so each pop's image can be checked against it.
        Grid placed = grid;  // what the cleared cells held
        for (const PairCell& cell : c.pair.cells) placed[c.x + cell.ox][c.y + cell.oy] = cell.type;
        // Starting from 10 with one older effect shows that place_pair adds to the count and
        // appends pops instead of resetting them.
        int rescued = 10;
        const PopEffect older{5, 5, 2, 0.5};
        std::vector<PopEffect> pops{older};
        std::vector<std::string> cues;
        place_pair(grid, c.x, c.y, c.pair.cells, rescued, pops,
                   [&cues](PlacementCue cue) { cues.push_back(cue == PlacementCue::place ? "place" : "match"); });

        EXPECT_EQ(rows_of(grid), c.after);
        EXPECT_EQ(rescued, 10 + c.cleared);
        // A clearing placement is heard as place and then once as match, however many runs it
        // clears.
        const std::vector<std::string> heard = c.cleared > 0 ? std::vector<std::string>{"place", "match"}
                                                             : std::vector<std::string>{"place"};
        EXPECT_EQ(cues, heard);

        // ASSERT ends the case before indexing pops when the count is off.
        ASSERT_EQ(pops.size(), 1u + c.cleared);
        EXPECT_EQ(pops[0].x, older.x);
        EXPECT_EQ(pops[0].t, older.t);
        // The set turns a cell popped twice into a shortfall. Together with the size check above,
        // equal sizes mean one pop for each distinct cleared cell.
        std::set<BoardCell> popped;
        for (std::size_t i = 1; i < pops.size(); ++i) {
            const PopEffect& p = pops[i];
            popped.insert({p.x, p.y});
            EXPECT_EQ(grid[p.x][p.y], EMPTY) << "pop at " << p.x << "," << p.y << " on a cell still full";
            EXPECT_EQ(p.img, placed[p.x][p.y]) << "pop at " << p.x << "," << p.y;
            // New pops start at t 0, while the older effect keeps its own t.
            EXPECT_EQ(p.t, 0.0);
        }
        EXPECT_EQ(popped.size(), static_cast<std::size_t>(c.cleared)) << "one pop effect per cleared cell";
    }
}

}  // namespace
