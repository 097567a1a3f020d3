# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The game's window as a player meets it: caption, size, the opening picture, the board,
closing; and the start-up error when the pictures cannot be found.

Run: /usr/bin/python3 tests/e2e/test_window.py path/to/kluckerhof
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
CAPTION = "Kluckerhof! \N{CHICKEN}"
BG = (30, 30, 40)
EMPTY_CELL = (60, 65, 80)


class WindowTest(unittest.TestCase):
    def test_a_still_screen_comes_back_after_a_window_covered_it(self):
        # A still frame is presented once; the window's expose must bring it back.
        with harness.game(BINARY) as g:
            harness.key(g, "space")
            harness.wait_for(g, harness.on_menu, "the menu")
            harness.click(g, 592 + 50, 20 + 20)
            still = harness.wait_for(g, harness.on_about, "the about panel")  # which does not move
            screen = g.x.screen()
            cover = screen.root.create_window(0, 0, screen.width_in_pixels, screen.height_in_pixels, 0,
                                              screen.root_depth, background_pixel=0xFF00FF, override_redirect=True)
            cover.map()
            g.x.sync()
            harness.wait_for(g, lambda s: s.rgb != still.rgb, "the cover over the window")
            cover.destroy()
            g.x.sync()
            harness.wait_for(g, lambda s: s.rgb == still.rgb, "the about panel again", name="window-uncovered")

    def test_the_moving_screens_come_back_whole_after_a_window_covered_them(self):
        # The story and the menu present only where they move; an expose must bring back the rest:
        # the story's picture above its first line, and the menu's buttons and key line.
        row = 712 * 3
        picture = harness.read_png(os.path.join(harness.PROJECT_ROOT, "assets", "GameOverScreen.png"))
        with harness.game(BINARY) as g:
            harness.move(g, 20, 560)  # on no button, so that the menu's buttons stand still
            for screen in ("story", "menu"):
                if screen == "story":
                    def still(shot):
                        return shot.rgb[:200 * row]  # the lines start at the bottom and rise 30 px a second
                    expected = picture.rgb[:200 * row]
                else:
                    harness.key(g, "space")
                    harness.wait_for(g, harness.on_menu, "the menu")

                    def still(shot):
                        return shot.rgb[200 * row:]  # below the title and its chickens
                    expected = still(harness.screenshot(g, "window-menu-moving"))
                self.assertEqual(still(harness.screenshot(g)), expected, f"the {screen} before the cover")
                x_screen = g.x.screen()
                cover = x_screen.root.create_window(0, 0, x_screen.width_in_pixels, x_screen.height_in_pixels, 0,
                                                    x_screen.root_depth, background_pixel=0xFF00FF,
                                                    override_redirect=True)
                cover.map()
                g.x.sync()
                harness.wait_for(g, lambda s: still(s) != expected, f"the cover over the {screen}")
                cover.destroy()
                g.x.sync()
                harness.wait_for(g, lambda s: still(s) == expected, f"the whole {screen} again",
                                 name=f"window-{screen}-uncovered")

    def test_window_from_project_root(self):
        with harness.game(BINARY) as g:
            print(f"window after {g.window_seconds:.2f} s", file=sys.stderr)
            with self.subTest("caption"):
                self.assertEqual(harness.caption(g), CAPTION)
            with self.subTest("size"):
                self.assertEqual(harness.geometry(g)[2:], (712, 572))
            with self.subTest("fixed size"):
                self.assertEqual(harness.size_hints(g), (712, 572, 712, 572),
                                 "WM_NORMAL_HINTS must pin min and max size to the window size")
            with self.subTest("opening picture"):
                # The story screen shows the game-over picture at its own size; its text starts
                # at the bottom and rises 30 pixels a second, so the top 400 rows are picture only.
                shot = harness.screenshot(g, "window-intro")
                picture = harness.read_png(os.path.join(harness.PROJECT_ROOT, "assets", "GameOverScreen.png"))
                wrong_rows = [y for y in range(400)
                              if shot.rgb[y * 712 * 3:(y + 1) * 712 * 3] != picture.rgb[y * 712 * 3:(y + 1) * 712 * 3]]
                self.assertEqual(wrong_rows, [], "rows that differ from assets/GameOverScreen.png")
            with self.subTest("board view"):
                harness.click(g, 356, 286)  # any button leaves the story for the menu
                harness.key(g, "e")         # the easy game
                # Park the pointer beside the board, where no ghost of the pair in hand is drawn.
                harness.move(g, 600, 500)
                harness.wait_for(g, harness.on_board, "the board after E")
                harness.sync_play(g)  # the pointer has left the board in the frame on screen
                shot = harness.screenshot(g, "window-board")
                self.assertEqual(shot.pixel(2, 2), BG, "window background at the top-left corner")
                self.assertEqual(shot.pixel(709, 569), BG, "window background at the bottom-right corner")
                middles = {(x, y): shot.pixel(54 + 72 * x, 54 + 72 * y) for x in range(6) for y in range(6)}
                wrong = {cell: rgb for cell, rgb in middles.items() if rgb != EMPTY_CELL}
                self.assertEqual(wrong, {}, "every cell of a fresh board is empty")

            harness.close_window(g)
            asked = time.monotonic()
            status = harness.wait_exit(g)
            print(f"exit {time.monotonic() - asked:.2f} s after the close request", file=sys.stderr)
            self.assertEqual(status, 0, "a close request ends the game normally"
                             + "\n" + harness.output(g)[1])

    def test_started_elsewhere_stops_at_first_picture(self):
        # No assets folder below this working directory, so the first picture cannot be found.
        with tempfile.TemporaryDirectory(prefix="kluckerhof-cwd-") as elsewhere:
            with harness.game(BINARY, cwd=elsewhere, wait_window=False) as g:
                status = harness.wait_exit(g)
                stderr = harness.output(g)[1]
        self.assertNotEqual(status, 0, "start-up without pictures must fail")
        self.assertGreater(status, 0, f"start-up must end on its own, not by signal {-status}")
        lines = [line for line in stderr.splitlines() if "BG.png" in line]
        self.assertTrue(lines, f"stderr should name assets/BG.png, the first picture; got:\n{stderr}")
        self.assertIn(os.path.realpath(elsewhere), lines[0], "the error should name the working directory")

    def test_without_a_display_it_refuses_to_run_unseen(self):
        # With neither DISPLAY nor a chosen driver, SDL would fall back to an invisible window.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env["SDL_AUDIODRIVER"] = "dummy"
        run = subprocess.run([BINARY], cwd=harness.PROJECT_ROOT, env=env, capture_output=True, text=True,
                             timeout=harness.EXIT_TIMEOUT)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn("DISPLAY", run.stderr)


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
