# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""A player's round through every screen but the end of a game, in the real window:
intro, menu, a few moves, back to the menu, high scores, about, and out with Escape.

Run: /usr/bin/python3 tests/e2e/test_journey.py path/to/kluckerhof [path/to/kluckerhof_near_goal]
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
ABOUT_BUTTON_MIDDLE = (642, 40)
ABOUT_BUTTON_SPOT = (597, 40)  # inside its 2-pixel outline, left of the label
# Spread out so that every pair fits on its first try; some of them may still make a run.
MOVES = [(0, 0), (2, 0), (4, 0), (0, 3), (2, 3), (4, 3)]


class JourneyTest(unittest.TestCase):
    def test_round_through_the_screens(self):
        with harness.game(BINARY) as g:
            harness.start_game(g, "e", prefix="journey-1")

            for cell in MOVES:  # each waits until the moves line has counted it
                harness.place(g, cell)
            harness.screenshot(g, "journey-2-played")

            harness.key(g, "Escape")
            menu = harness.wait_for(g, harness.on_menu, "title menu after Escape in play", "journey-3-menu")
            self.assertEqual(menu.pixel(*ABOUT_BUTTON_SPOT), harness.BTN_BG, "the About button's fill")

            harness.key(g, "s")
            harness.wait_for(g, harness.on_highscores, "high-score screen after S", "journey-4-highscores")
            data_dir = os.path.dirname(harness.score_file(g))
            self.assertTrue(os.path.isdir(data_dir), f"the high-score screen creates {data_dir}")
            self.assertFalse(os.path.exists(harness.score_file(g)), "but no file before the first win")

            harness.key(g, "q")
            harness.wait_for(g, harness.on_menu, "title menu after Q on the high scores")
            harness.click(g, *ABOUT_BUTTON_MIDDLE)
            harness.move(g, *harness.OFF_BOARD)  # no hover on the way back
            harness.wait_for(g, harness.on_about, "about screen after a click on its button", "journey-5-about")

            harness.key(g, "q")
            harness.wait_for(g, harness.on_menu, "title menu after Q on the about screen")
            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0, "Escape on the menu ends the game normally"
                             + "\n" + harness.output(g)[1])


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
