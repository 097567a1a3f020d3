# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The two ends of a game in the real window.

A win, with the build whose games start at their goal: the victory picture, the name entry, a
name with umlauts in the high-score file; and R after a win, which records nothing. A loss, with
the real game: filling the board until the pair in hand fits nowhere, then R back to the menu.

Run: /usr/bin/python3 tests/e2e/test_win.py path/to/kluckerhof path/to/kluckerhof_near_goal
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
NEAR_GOAL = None
NAME = "Jörg Müller"
EXPECTED_FILE = '[\n    {\n        "name": "Jörg Müller",\n        "score": 128\n    }\n]'.encode()
PREVIEW_RIGHT = (564, 60)        # the preview's second cell when the pair is horizontal
PREVIEW_BELOW = (492, 132)       # ... and when it is vertical


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class WinTest(unittest.TestCase):
    def test_win_name_high_score_then_a_win_left_with_r(self):
        with harness.game(NEAR_GOAL) as g:
            harness.record_a_win(g, NAME, prefix="win")
            path = harness.score_file(g)
            self.assertTrue(os.path.exists(path), f"the win is recorded in {path}")
            recorded = read_bytes(path)
            self.assertEqual(recorded.decode("utf-8", "replace"), EXPECTED_FILE.decode(),
                             "the file holds the typed name, umlauts as themselves, and the goal as score")
            self.assertEqual(recorded, EXPECTED_FILE, "byte for byte")

            # A second win, left with R: back to the menu, and the table stays as it was.
            harness.key(g, "q")
            harness.wait_for(g, harness.on_menu, "title menu after Q on the high scores")
            harness.key(g, "e")
            harness.click(g, *harness.cell_middle(2, 2))
            harness.wait_for(g, harness.on_victory, "victory overlay of the second game", "win-6-second-victory")
            harness.key(g, "r")
            harness.move(g, *harness.OFF_BOARD)
            harness.wait_for(g, harness.on_menu, "title menu after R on the victory overlay", "win-7-menu")
            self.assertEqual(read_bytes(path), recorded, "R after a win records nothing")

            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])

    def test_loss_when_the_pair_in_hand_fits_nowhere(self):
        # Goal 512, so no win gets in the way. The pairs are random, so the board is read after
        # every move and each pair goes where it leaves the fewest places for the next ones,
        # which fills the board in about 15 moves (clearing runs only delays the end).
        game_over = harness.overlay_on(harness.picture("GameOverScreen.png"), harness.RED)
        with harness.game(BINARY) as g:
            shot = harness.start_game(g, "h", prefix="loss-1")
            hand = None  # the first pair's orientation is never shown; cell (0, 0) of an empty board takes it
            placed = 0.0
            for move in range(1, 61):
                filled = harness.filled_cells(shot)
                next_hand = preview_offset(shot)
                if hand is None:
                    cell = (0, 0)
                else:
                    spots = [c for c in all_cells() if fits(filled, c, hand)]
                    self.assertTrue(spots, f"move {move}: the pair in hand {hand} fits nowhere on "
                                           f"{sorted(filled)}, yet the game goes on")
                    cell = min(spots, key=lambda c: (places_left(filled | covered(c, hand)), c))
                time.sleep(max(0.0, placed + harness.PLACE_GUARD_SECONDS - time.monotonic()))
                harness.click(g, *harness.cell_middle(*cell))
                # The pointer stays on the cell until the placement shows: the game places at the
                # pointer as it is when it handles the click (see harness.place, which this is but
                # for the end of the game).
                before = harness.moves_line(shot)
                shot = harness.wait_for(g, lambda s: game_over(s) or harness.moves_line(s) != before,
                                        f"move {move}: a placement at {cell}", "loss-failed")
                placed = time.monotonic()
                harness.move(g, *harness.OFF_BOARD)
                if not game_over(shot):
                    # Read the board once the pointer has left it and cleared tiles have stopped
                    # popping over their emptied cells.
                    shot = harness.wait_still(g, f"move {move}: the board after the placement")
                if hand is None:
                    hand = next(o for o in [(1, 0), (0, 1)] if (cell[0] + o[0], cell[1] + o[1])
                                in harness.filled_cells(shot))
                if game_over(shot):
                    # Clearing only empties cells, so the pair now in hand (the former preview)
                    # fits nowhere on the board without the clears either.
                    board = filled | covered(cell, hand)
                    self.assertFalse([c for c in all_cells() if fits(board, c, next_hand)],
                                     "game over while the pair in hand still fits")
                    shot.save_png(os.path.join(harness.SHOTS_DIR, "loss-2-gameover.png"))
                    print(f"game over after {move} moves", file=sys.stderr)
                    break
                hand = next_hand
            else:
                self.fail("no game over after 60 moves")

            harness.key(g, "r")
            harness.wait_for(g, harness.on_menu, "title menu after R on the game-over overlay", "loss-3-menu")
            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


def all_cells():
    return [(x, y) for x in range(6) for y in range(6)]


def covered(cell, offset):
    return {cell, (cell[0] + offset[0], cell[1] + offset[1])}


def fits(filled, cell, offset):
    """Whether a pair with this second-cell offset fits at cell."""
    return all(0 <= x < 6 and 0 <= y < 6 and (x, y) not in filled for x, y in covered(cell, offset))


def places_left(filled):
    return sum(fits(filled, c, o) for c in all_cells() for o in [(1, 0), (0, 1)])


def preview_offset(shot):
    """The preview pair's second-cell offset, read from where its second tile is."""
    right, below = (any(p != harness.BG for p in harness.region(shot, *spot, 68, 68))
                    for spot in (PREVIEW_RIGHT, PREVIEW_BELOW))
    if right == below:
        raise AssertionError("the preview should show one second tile, right of its first or below it")
    return (1, 0) if right else (0, 1)


if __name__ == "__main__":
    BINARY, NEAR_GOAL = harness.binaries_from_argv(sys.argv)[:2]
    unittest.main(verbosity=2)
