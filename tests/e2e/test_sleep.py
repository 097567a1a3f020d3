# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""Screens where nothing moves let the game sleep until something happens, and a sleeping screen
still answers at once: a key, a click, the close button, a high-score file changed by another
program.

The game's main thread is seen sleeping by its voluntary context switches (/proc): a loop that
paces empty frames wakes 60 times a second, a sleeping one only for events and, on the high-score
screen, four times a second to look at the file.

Run: /usr/bin/python3 tests/e2e/test_sleep.py path/to/kluckerhof
"""

import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
ABOUT_BUTTON = (642, 40)
# Two seconds of a screen: a paced loop wakes some 120 times in them, a sleeping one a handful
# (the high-score screen's eight looks at its file among them).
WINDOW_SECONDS = 2.0
SLEEPING_WAKEUPS = 30


def wakeups(g):
    """The game's main thread's voluntary context switches so far."""
    with open(f"/proc/{g.proc.pid}/task/{g.proc.pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise harness.HarnessError("no context switch count for the game")


def write_scores(g, entries):
    folder = os.path.dirname(harness.score_file(g))
    os.makedirs(folder, exist_ok=True)
    with open(harness.score_file(g), "w") as f:
        json.dump([{"name": name, "score": score} for name, score in entries], f)


class Sleep(unittest.TestCase):
    def assert_sleeps(self, g, what):
        """Over the seconds after the screen was seen the game hardly wakes (the first of them may
        still hold the frames that led there)."""
        before = wakeups(g)
        time.sleep(WINDOW_SECONDS)  # an observation window, not a wait for the game
        woke = wakeups(g) - before
        self.assertLess(woke, SLEEPING_WAKEUPS, f"{what}: the main thread woke {woke} times in {WINDOW_SECONDS} s")

    def test_a_sleeping_screen_answers_keys_and_the_close_button(self):
        with harness.game(BINARY) as g:
            harness.key(g, "space")
            harness.wait_for(g, harness.on_menu, "title menu")
            for when in ("first", "again"):
                harness.click(g, *ABOUT_BUTTON)
                harness.move(g, *harness.OFF_BOARD)
                harness.wait_for(g, harness.on_about, f"about panel ({when})")
                self.assert_sleeps(g, f"about panel ({when})")
                if when == "first":
                    harness.key(g, "q")
                    harness.wait_for(g, harness.on_menu, "title menu after Q on the sleeping about panel")
            harness.close_window(g)
            self.assertEqual(harness.wait_exit(g), 0)

    def test_a_click_on_a_sleeping_board_places_its_pair(self):
        with harness.game(BINARY) as g:
            harness.start_game(g, "e")
            self.assert_sleeps(g, "empty board, pointer at rest")
            before = harness.moves_line(harness.screenshot(g))
            harness.click(g, *harness.cell_middle(1, 1))  # any pair fits there on an empty board
            harness.wait_for(g, lambda s: harness.moves_line(s) != before, "a pair placed on the sleeping board")
            harness.key(g, "Escape")
            harness.wait_for(g, harness.on_menu, "title menu after Escape")
            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0)

    def test_a_changed_score_file_shows_on_the_sleeping_high_score_screen(self):
        with harness.game(BINARY) as g:
            write_scores(g, [("Anna", 128)])
            harness.key(g, "space")
            harness.wait_for(g, harness.on_menu, "title menu")
            harness.key(g, "s")
            harness.wait_for(g, harness.on_highscores, "high scores")
            self.assert_sleeps(g, "high scores")
            first_line = harness.region(harness.screenshot(g), 230, 136, 252, 28)
            write_scores(g, [("Bertha Hühnerfreundin", 512), ("Anna", 128)])
            harness.wait_for(g, lambda s: harness.region(s, 230, 136, 252, 28) != first_line,
                             "the table another program wrote")


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
