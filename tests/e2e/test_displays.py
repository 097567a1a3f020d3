# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The game on unusual screens: a deep-colour (30-bit) display.

Run: /usr/bin/python3 tests/e2e/test_displays.py path/to/kluckerhof
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
FRAME_W, FRAME_H = 712, 572


def rows_differing(shot, reference, rows):
    row = FRAME_W * 3
    return [y for y in range(rows) if shot.rgb[y * row:(y + 1) * row] != reference.rgb[y * row:(y + 1) * row]]


class DeepColourTest(unittest.TestCase):
    def test_starts_on_a_30_bit_display_with_exact_colours(self):
        intro = harness.picture("GameOverScreen.png")
        with harness.game(BINARY, screen=(1024, 768, 30)) as g:
            depth = g.x.screen().root_depth
            self.assertEqual(depth, 30, "Xvfb gave no deep-colour screen")
            self.assertEqual(harness.geometry(g)[2:], (FRAME_W, FRAME_H))
            # The story's picture above its rising lines, read back to 8 bits a channel.
            harness.wait_for(g, lambda s: not rows_differing(s, intro, 200), "the intro's picture, exact",
                             "deep-colour-1-intro")
            harness.key(g, "space")
            harness.wait_for(g, harness.on_menu, "the title menu, its buttons in their exact colour",
                             "deep-colour-2-menu")
            harness.key(g, "e")
            harness.move(g, *harness.OFF_BOARD)
            harness.wait_for(g, lambda s: harness.on_board(s) and not harness.filled_cells(s),
                             "the empty board in its exact colours", "deep-colour-3-board")
            harness.close_window(g)
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
