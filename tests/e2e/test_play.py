# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""Playing in the real window: a click on a board cell places the pair in hand there, and the
preview pair becomes the next pair in hand.

Pairs are random (types and orientation), so the checks are worked out from the pixels.

Run: /usr/bin/python3 tests/e2e/test_play.py path/to/kluckerhof [path/to/kluckerhof_near_goal]
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
BG = harness.BG
TILE = 68
# The preview's anchor and its two possible second cells: right of it or below it.
PREVIEW_ANCHOR = (492, 60)
PREVIEW_SECOND = {(1, 0): (564, 60), (0, 1): (492, 132)}


def block(shot, left, top):
    return [shot.pixel(left + i, top + j) for j in range(TILE) for i in range(TILE)]


def preview(shot):
    """The preview pair as {offset: pixels of its tile}; its orientation read from which second
    cell holds a tile."""
    second = [offset for offset, (left, top) in PREVIEW_SECOND.items()
              if any(p != BG for p in block(shot, left, top))]
    if len(second) != 1:
        raise AssertionError(f"preview should show exactly one second cell, right or below; found {second}")
    return {(0, 0): block(shot, *PREVIEW_ANCHOR), second[0]: block(shot, *PREVIEW_SECOND[second[0]])}


def same_tile(preview_pixels, board_pixels):
    # The preview lies on the window background, the board on its panel, so only the tile's own
    # pixels can agree. The same tile agrees in about 70 % of them, another tile in about 2 %.
    own = [i for i, p in enumerate(preview_pixels) if p != BG]
    return sum(preview_pixels[i] == board_pixels[i] for i in own) / len(own) > 0.5


class PlayTest(unittest.TestCase):
    def test_click_places_the_pair_in_hand_and_the_preview_comes_next(self):
        with harness.game(BINARY) as g:
            before = harness.start_game(g, "e", prefix="play-0")
            next_pair = preview(before)

            # Cell (1, 1) and (3, 4) take a pair of either orientation, and no line of three can
            # form between them, so nothing is cleared.
            first = (1, 1)
            after = harness.place(g, first, "play-1-first-placement")
            placed = harness.filled_cells(after)
            self.assertEqual(len(placed), 2, f"one click fills exactly two cells; filled: {sorted(placed)}")
            self.assertIn(first, placed, "the pair's anchor lands on the clicked cell")
            self.assertTrue(placed & {(2, 1), (1, 2)},
                            f"the second cell lies right of or below the anchor; filled: {sorted(placed)}")
            self.assertNotEqual(harness.moves_line(after), harness.moves_line(before),
                                "the moves line changes after a placement")

            second = (3, 4)
            after2 = harness.place(g, second, "play-2-second-placement")
            placed2 = harness.filled_cells(after2) - placed
            expected = {(second[0] + ox, second[1] + oy) for ox, oy in next_pair}
            self.assertEqual(placed2, expected,
                             "the second click places the former preview pair, in its orientation")
            for (ox, oy), pixels in next_pair.items():
                x, y = second[0] + ox, second[1] + oy
                self.assertTrue(same_tile(pixels, block(after2, 20 + 72 * x, 20 + 72 * y)),
                                f"cell ({x}, {y}) should show the preview's tile at offset ({ox}, {oy})")
            self.assertEqual(harness.filled_cells(after2) & placed, placed, "the first pair stays put")

            harness.close_window(g)
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
