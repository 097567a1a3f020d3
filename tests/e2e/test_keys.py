# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""Playing without a mouse in the real window.

The title menu walked with Tab and the arrow keys and pressed with Return; pairs dropped with the
arrow keys and Space where the cursor is, the board read back from screenshots; with the build
whose games start at their goal, a win and a name recorded by keys alone. The pointer is parked
beside the board once, before any key, and then left alone.

Run: /usr/bin/python3 tests/e2e/test_keys.py path/to/kluckerhof path/to/kluckerhof_near_goal
"""

import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
NEAR_GOAL = None
BTN_HOVER = (59, 34, 58)
# Spots of the four large buttons clear of their labels and outlines, as the harness's MENU_SPOT.
BUTTON_SPOTS = {"Easy": (206, 247), "Medium": (206, 317), "Hardcore": (206, 387), "Highscores": (206, 457)}
# The game drops a placement closer than this to the last one.
PLACE_GUARD_SECONDS = 0.1
CORNER = (5, 5)  # no pair fits there: its second cell hangs off the board either way


def lit_buttons(shot):
    return {name for name, spot in BUTTON_SPOTS.items() if shot.pixel(*spot) == BTN_HOVER}


def cursor_on(cell):
    """A test for the cursor's accent frame around cell: the middles of its four straight sides."""
    left, top = 18 + 72 * cell[0], 18 + 72 * cell[1]
    sides = [(left + 1, top + 36), (left + 70, top + 36), (left + 36, top + 1), (left + 36, top + 70)]
    return lambda shot: all(shot.pixel(*p) == harness.ACCENT for p in sides)


def reddened(shot, cell):
    """Whether the tile drawn over cell is the red ghost. The tint keeps little of a tile's green
    and blue, so nothing there is greener or bluer than the empty cell under it, even the white
    of the tile's rim; a ghost that fits, like every tile, shows its rim nearly white."""
    pixels = harness.region(shot, 20 + 72 * cell[0] + 4, 20 + 72 * cell[1] + 4, 60, 60)
    _, green, blue = harness.EMPTY_CELL
    return (all(p[1] <= green + 5 and p[2] <= blue + 5 for p in pixels)
            and any(p[0] > harness.EMPTY_CELL[0] + 40 for p in pixels))


def preview_offset(shot):
    right = any(p != harness.BG for p in harness.region(shot, 564, 60, 68, 68))
    return (1, 0) if right else (0, 1)


class KeysTest(unittest.TestCase):
    def test_menu_by_keys_then_a_win_and_a_name_by_keys(self):
        with harness.game(NEAR_GOAL) as g:
            harness.key(g, "space")
            harness.move(g, *harness.OFF_BOARD)
            shot = harness.wait_for(g, harness.on_menu, "title menu after a key on the intro")
            self.assertEqual(lit_buttons(shot), set(), "no button is lit before a key or the pointer")

            harness.key(g, "Tab")
            harness.wait_for(g, lambda s: lit_buttons(s) == {"Easy"}, "Easy lit after Tab", "keys-1-menu-easy")
            harness.key(g, "Down", "Down")
            harness.wait_for(g, lambda s: lit_buttons(s) == {"Hardcore"}, "Hardcore lit after Down, Down",
                             "keys-2-menu-hardcore")
            harness.key(g, "Up")
            harness.wait_for(g, lambda s: lit_buttons(s) == {"Medium"}, "Medium lit after Up")
            harness.key(g, "Return")
            harness.wait_for(g, harness.on_board, "the board after Return on Medium")

            harness.key(g, "Left")
            harness.wait_for(g, cursor_on((2, 3)), "the cursor one left of the middle", "keys-3-win-cursor")
            harness.key(g, "space")
            harness.wait_for(g, harness.on_victory, "victory after Space", "keys-4-victory")
            harness.key(g, "Return")
            harness.wait_for(g, harness.on_name_entry, "name entry after Return")
            harness.type_text(g, "Kim")
            harness.key(g, "Return")
            harness.wait_for(g, harness.on_highscores, "high scores after Return with a name", "keys-5-highscores")
            with open(harness.score_file(g), encoding="utf-8") as f:
                self.assertEqual(json.load(f), [{"name": "Kim", "score": 256}],
                                 "the medium game, picked by keys, recorded under the typed name")

            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])

    def test_pairs_go_where_the_cursor_is_and_not_where_they_do_not_fit(self):
        with harness.game(BINARY) as g:
            shot = harness.start_game(g, "e", prefix="keys-play-0")
            placed = set()
            hand = None  # the first pair's orientation is never shown
            last = 0.0
            # From the middle (3, 3) to each target; (1, 1) and (3, 4) take a pair of either
            # orientation and no run of three forms between them. After each drop the cursor is
            # parked in the corner, whose red ghost hides only the corner itself.
            for target, keys in (((1, 1), ["Left"] * 2 + ["Up"] * 2), ((3, 4), ["Left"] * 2 + ["Up"])):
                next_hand = preview_offset(shot)
                harness.key(g, *keys)
                shot = harness.wait_for(g, cursor_on(target), f"the cursor on {target}",
                                        f"keys-play-cursor-{target[0]}-{target[1]}")
                self.assertNotEqual(shot.pixel(*harness.cell_middle(*target)), harness.EMPTY_CELL,
                                    "the ghost shows at the cursor")
                self.assertFalse(reddened(shot, target), "an empty board takes the pair there")
                time.sleep(max(0.0, last + PLACE_GUARD_SECONDS - time.monotonic()))
                before = harness.moves_line(shot)
                harness.key(g, "space")
                harness.wait_for(g, lambda s: harness.moves_line(s) != before, f"a pair dropped at {target}")
                last = time.monotonic()

                harness.key(g, *["Right"] * 5, *["Down"] * 5)
                harness.wait_for(g, cursor_on(CORNER), "the cursor parked in the corner")
                shot = harness.wait_still(g, "the board after the drop")
                new = harness.filled_cells(shot) - {CORNER} - placed
                if hand is None:
                    self.assertIn(new, [{target, (target[0] + 1, target[1])}, {target, (target[0], target[1] + 1)}],
                                  "the pair lies at the cursor, one way or the other")
                else:
                    self.assertEqual(new, {target, (target[0] + hand[0], target[1] + hand[1])},
                                     "the former preview lies at the cursor, as it was shown")
                placed |= new
                hand = next_hand

            shot.save_png(os.path.join(harness.SHOTS_DIR, "keys-play-misfit.png"))
            self.assertTrue(reddened(shot, CORNER), "in the corner the ghost is red")
            time.sleep(PLACE_GUARD_SECONDS)
            before = harness.moves_line(shot)
            harness.key(g, "Return")
            harness.sync_play(g)
            shot = harness.wait_still(g, "the board after Return in the corner")
            self.assertEqual(harness.moves_line(shot), before, "nothing is dropped where it does not fit")
            self.assertEqual(harness.filled_cells(shot) - {CORNER}, placed)

            harness.key(g, "Escape")
            harness.wait_for(g, harness.on_menu, "title menu after Escape")
            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


if __name__ == "__main__":
    BINARY, NEAR_GOAL = harness.binaries_from_argv(sys.argv)[:2]
    unittest.main(verbosity=2)
