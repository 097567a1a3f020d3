# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The game on unusual screens: a deep-colour (30-bit) display; fullscreen and back without a
window manager, on a screen larger and one smaller than the window; fullscreen on a 4K screen.

Run: /usr/bin/python3 tests/e2e/test_displays.py path/to/kluckerhof
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_window_managers import fit_picture, near, to_window, wait_geometry  # noqa: E402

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


def letterboxed_menu(picture, screen_w, screen_h):
    """A test of a screenshot: the title menu scaled into the picture, black margins round it."""
    px, py, pw, ph = picture

    def test(shot):
        if (shot.width, shot.height) != (screen_w, screen_h):
            return False
        margins = [(x, y) for x in (0, px - 1, px + pw, screen_w - 1) for y in (0, screen_h // 2, screen_h - 1)
                   if not px <= x < px + pw]
        margins += [(x, y) for y in (py - 1, py + ph) for x in (0, screen_w // 2) if 0 <= y < screen_h and
                    not py <= y < py + ph]
        return (all(shot.pixel(x, y) == (0, 0, 0) for x, y in margins)
                and near(shot.pixel(*to_window(picture, *harness.MENU_SPOT)), harness.BTN_BG, 24))
    return test


class NoWindowManagerTest(unittest.TestCase):
    def test_f11_fills_the_screen_and_f11_again_gives_the_window_back(self):
        # Larger than the window: centred; smaller: at the top-left corner, as far within as it goes.
        for (screen_w, screen_h), place in (((1024, 768), (156, 98)), ((640, 480), (0, 0))):
            with self.subTest(screen=(screen_w, screen_h)), \
                    harness.game(BINARY, screen=(screen_w, screen_h, 24)) as g:
                name = f"bare-{screen_w}x{screen_h}"
                self.assertEqual(harness.geometry(g), (*place, FRAME_W, FRAME_H))
                harness.move(g, 5, 5)  # on no button
                harness.key(g, "space")
                menu = harness.wait_for(g, harness.on_menu, "the title menu", f"{name}-1-window")
                harness.key(g, "F11")
                wait_geometry(g, lambda size: size == (screen_w, screen_h), "the window over the screen after F11")
                self.assertEqual(harness.geometry(g)[:2], (0, 0))
                picture = fit_picture(screen_w, screen_h)
                harness.wait_for(g, letterboxed_menu(picture, screen_w, screen_h),
                                 "the title menu letterboxed over the screen", f"{name}-2-fullscreen")
                harness.key(g, "F11")
                wait_geometry(g, at_frame_size, "the window again after a second F11")
                self.assertEqual(harness.geometry(g)[:2], place)
                harness.move(g, 5, 5)
                # Below the title's bobbing chickens the menu stands still: 1:1 as before.
                row = FRAME_W * 3
                harness.wait_for(g, lambda s: s.rgb[200 * row:] == menu.rgb[200 * row:],
                                 "the title menu 1:1 again, as before F11", f"{name}-3-window-again")
                harness.close_window(g)
                self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


# A 4K screenshot is 33 MB through the X protocol, a second or more each on a busy machine.
BIG_SCREEN_TIMEOUT = 3 * harness.SCREEN_TIMEOUT


class BigScreenTest(unittest.TestCase):
    def test_fullscreen_on_a_4k_screen_places_a_click_on_its_cell(self):
        screen_w, screen_h = 3840, 2160
        with harness.game(BINARY, window_manager=["openbox"], screen=(screen_w, screen_h, 24)) as g:
            wait_geometry(g, at_frame_size, "the window at its size")
            harness.key(g, "F11")
            wait_geometry(g, lambda size: size == (screen_w, screen_h), "fullscreen after F11")
            picture = fit_picture(screen_w, screen_h)
            self.assertEqual(picture, (575, 0, 2689, 2160))
            harness.move(g, 5, 5)  # in the margin: the screen's middle, where the pointer starts, lights a button
            harness.wait_for(g, letterboxed_menu(picture, screen_w, screen_h), "the title menu letterboxed in 4K",
                             "4k-1-menu", BIG_SCREEN_TIMEOUT)
            harness.key(g, "e")
            harness.move(g, *to_window(picture, *harness.OFF_BOARD))
            harness.wait_for(g, lambda s: board_cells(s, picture) == set(), "the empty board in 4K", "4k-2-board",
                             BIG_SCREEN_TIMEOUT)
            harness.click(g, *to_window(picture, *harness.cell_middle(3, 1)))
            harness.move(g, *to_window(picture, *harness.OFF_BOARD))
            harness.wait_for(g, lambda s: board_cells(s, picture) in ({(3, 1), (4, 1)}, {(3, 1), (3, 2)}),
                             "the pair on the clicked cell (3, 1)", "4k-3-placed",
                             BIG_SCREEN_TIMEOUT)
            harness.close_window(g)
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


def at_frame_size(size):
    return size == (FRAME_W, FRAME_H)


def board_cells(shot, picture):
    """The filled cells of the scaled board, or None when the board is not on screen."""
    if not near(shot.pixel(*to_window(picture, 16, 240)), harness.PANEL):
        return None
    return {(x, y) for x in range(6) for y in range(6)
            if not near(shot.pixel(*to_window(picture, *harness.cell_middle(x, y))), harness.EMPTY_CELL)}


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
