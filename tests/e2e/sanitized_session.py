# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""One scripted session of the real window in the AddressSanitizer + UBSan build: intro, menu, a
game with a few moves, back to the menu, the high scores, the about panel, quit; and a win with a
name recorded, in the near-goal build. No sanitizer report, no leak of ours (tests/lsan.supp
holds what the system libraries keep), exit status 0.

ASan rather than valgrind: the sanitizer build exists anyway, runs the game at a few times its
normal cost where memcheck is some thirty times slower, and memcheck would need a long list of
suppressions for the X and SDL libraries besides.

Run: /usr/bin/python3 tests/e2e/sanitized_session.py path/to/asan/kluckerhof path/to/asan/kluckerhof_near_goal
"""

import glob
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
NEAR_GOAL = None
ABOUT_BUTTON = (642, 40)


class SanitizedSession(unittest.TestCase):
    def setUp(self):
        self.reports = tempfile.mkdtemp(prefix="kluckerhof-asan-")
        log = f"log_path={self.reports}/report"
        self.env = {
            "ASAN_OPTIONS": f"{log}:detect_leaks=1:abort_on_error=0",
            "UBSAN_OPTIONS": f"{log}:print_stacktrace=1:halt_on_error=1",
            "LSAN_OPTIONS": f"suppressions={harness.PROJECT_ROOT}/tests/lsan.supp:print_suppressions=0",
        }

    def tearDown(self):
        for path in glob.glob(f"{self.reports}/*"):
            os.remove(path)
        os.rmdir(self.reports)

    def assert_clean_end(self, g):
        status = harness.wait_exit(g)
        reports = ""
        for path in sorted(glob.glob(f"{self.reports}/report*")):
            with open(path, errors="replace") as f:
                reports += f"--- {os.path.basename(path)}\n{f.read()}"
        self.assertEqual(reports, "", "sanitizer reports")
        self.assertEqual(status, 0, harness.output(g)[1])
        self.assertEqual(harness.output(g), ("", ""), "nothing on stdout or stderr")

    def wait(self, g, test, what):
        return harness.wait_for(g, test, what)

    def test_every_screen_but_the_ends(self):
        with harness.game(BINARY, env=self.env) as g:
            harness.screenshot(g)  # the intro, drawn for a while
            harness.start_game(g, "e")
            # Cells that take a pair of either orientation (a vertical one never fits in row 5),
            # with no run of three possible between them.
            for cell in [(0, 0), (3, 3), (0, 4), (4, 0)]:
                before = harness.filled_cells(harness.screenshot(g))
                harness.click(g, *harness.cell_middle(*cell))
                harness.move(g, *harness.OFF_BOARD)
                self.wait(g, lambda s: harness.filled_cells(s) != before, f"a pair placed at {cell}")
            harness.key(g, "Escape")
            self.wait(g, harness.on_menu, "title menu after Escape in play")
            harness.key(g, "s")
            self.wait(g, harness.on_highscores, "high scores after S")
            harness.key(g, "q")
            self.wait(g, harness.on_menu, "title menu after Q")
            harness.click(g, *ABOUT_BUTTON)
            self.wait(g, lambda s: not harness.on_menu(s) and not harness.on_highscores(s), "about panel")
            harness.key(g, "q")
            self.wait(g, harness.on_menu, "title menu after Q on the about panel")
            harness.key(g, "Escape")
            self.assert_clean_end(g)

    def test_a_win_recorded(self):
        with harness.game(NEAR_GOAL, env=self.env) as g:
            harness.record_a_win(g, "Jörg")
            self.assertTrue(os.path.exists(harness.score_file(g)), "the win is recorded")
            harness.key(g, "Escape")
            self.assert_clean_end(g)


if __name__ == "__main__":
    BINARY, NEAR_GOAL = harness.binaries_from_argv(sys.argv)[:2]
    unittest.main(verbosity=2)
