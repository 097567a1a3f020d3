# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The game under real window managers, started here from the Debian packages of the set-up list:
i3 (tiling), openbox (stacking) on Xvfb, and sway (a Wayland compositor, headless) with SDL's
Wayland driver. Tiled, fullscreen or floating, the picture is scaled into the window it gets and
the pointer lands where the picture shows; the window manager's own close ends the game.

Run: /usr/bin/python3 tests/e2e/test_window_managers.py path/to/kluckerhof
"""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

from Xlib import X  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402

BINARY = None
CAPTION = "Kluckerhof! \N{CHICKEN}"
FRAME_W, FRAME_H = 712, 572
MARGIN = (0, 0, 0)
# No bar and no borders, so that the tiled window gets the whole 1024 x 768 screen.
I3_CONFIG = "default_border none\ndefault_floating_border none\nfocus_follows_mouse no\n"
SWAY_CONFIG = "output HEADLESS-1 mode 1024x768\ndefault_border none\ndefault_floating_border none\n"
NOBODY = 65534


def fit_picture(w, h):
    """Where the game puts its frame in a w x h window: aspect kept, centred."""
    if w * FRAME_H > h * FRAME_W:
        pw, ph = (h * FRAME_W + FRAME_H // 2) // FRAME_H, h
    else:
        pw, ph = w, (w * FRAME_H + FRAME_W // 2) // FRAME_W
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def to_window(picture, x, y):
    """The window position showing the middle of game pixel (x, y)."""
    px, py, pw, ph = picture
    return px + int((x + 0.5) * pw / FRAME_W), py + int((y + 0.5) * ph / FRAME_H)


def near(a, b, tolerance=3):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def scaled_board(picture):
    """A test of a screenshot: the fresh board view, scaled into the picture, black margins."""
    def test(shot):
        px, _, pw, _ = picture
        margins_black = px == 0 or (shot.pixel(px // 2, shot.height // 2) == MARGIN
                                    and shot.pixel(px + pw + px // 2, shot.height // 2) == MARGIN)
        return (margins_black and near(shot.pixel(*to_window(picture, 4, 4)), harness.BG)
                and near(shot.pixel(*to_window(picture, 16, 240)), harness.PANEL))
    return test


def filled_cells(shot, picture):
    return {(x, y) for x in range(6) for y in range(6)
            if not near(shot.pixel(*to_window(picture, *harness.cell_middle(x, y))), harness.EMPTY_CELL)}


def scaled_region(shot, picture, left, top, width, height):
    """The window pixels that show the middles of the game pixels of this rectangle."""
    return [shot.pixel(*to_window(picture, x, y)) for y in range(top, top + height) for x in range(left, left + width)]


def rows_equal(shot, reference, rows):
    return [y for y in range(rows)
            if shot.rgb[y * shot.width * 3:(y + 1) * shot.width * 3]
            != reference.rgb[y * reference.width * 3:(y + 1) * reference.width * 3]]


def intro_picture():
    return harness.read_png(os.path.join(harness.PROJECT_ROOT, "assets", "GameOverScreen.png"))


def wait_geometry(g, test, what):
    """Wait until the window's size passes test((w, h)); gives the size."""
    deadline = time.monotonic() + harness.SCREEN_TIMEOUT
    while not test(harness.geometry(g)[2:]):
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: the window is {harness.geometry(g)[2:]}")
        time.sleep(0.05)
    return harness.geometry(g)[2:]


def at_frame_size(size):
    return size == (FRAME_W, FRAME_H)


def run_as(env, *args, user=None, check=True):
    command = list(args) if user is None else ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups",
                                               *args]
    return subprocess.run(command, env=env, check=check, capture_output=True, text=True,
                          timeout=harness.EXIT_TIMEOUT)


class I3Test(unittest.TestCase):
    def test_tiled_scaled_click_floating_kill(self):
        with tempfile.TemporaryDirectory(prefix="kluckerhof-i3-") as folder:
            config = os.path.join(folder, "config")
            with open(config, "w") as f:
                f.write(I3_CONFIG)
            # The screen the float comes back to, from a run without a window manager.
            with harness.game(BINARY) as plain:
                harness.key(plain, "space")
                harness.wait_for(plain, harness.on_menu, "title menu")
                harness.key(plain, "s")
                bare = harness.wait_for(plain, harness.on_highscores, "high scores without a window manager")

            with harness.game(BINARY, window_manager=["i3", "-c", config]) as g:
                env = {**os.environ, "DISPLAY": g.display_name}
                self.assertEqual(harness.caption(g), CAPTION)
                wait_geometry(g, at_frame_size, "i3 floats the fixed-size window at its size")
                harness.screenshot(g, "i3-1-floating")

                run_as(env, "i3-msg", '[class="kluckerhof"] floating disable')
                tiled = wait_geometry(g, lambda size: size[0] > FRAME_W, "tiled")
                picture = fit_picture(*tiled)
                print(f"tiled at {tiled}, picture {picture}", file=sys.stderr)
                harness.key(g, "space")
                harness.wait_for(g, lambda s: near(s.pixel(*to_window(picture, *harness.MENU_SPOT)), harness.BTN_BG),
                                 "the title menu, scaled", "i3-2-tiled-menu")
                harness.key(g, "e")
                harness.move(g, *to_window(picture, *harness.OFF_BOARD))
                board = harness.wait_for(g, lambda s: scaled_board(picture)(s) and not filled_cells(s, picture),
                                         "the empty board, scaled into the tiled window", "i3-3-tiled-board")
                # As harness.place does: the pointer stays on the cell until the moves line shows the
                # placement, since the game places at the pointer as it is when it handles the click.
                def moves_line(shot):
                    return scaled_region(shot, picture, 30, 512, 200, 30)
                harness.click(g, *to_window(picture, *harness.cell_middle(3, 1)))
                harness.wait_for(g, lambda s: moves_line(s) != moves_line(board), "the moves line after a click")
                harness.move(g, *to_window(picture, *harness.OFF_BOARD))
                shot = harness.wait_for(g, lambda s: filled_cells(s, picture) in ({(3, 1), (4, 1)}, {(3, 1), (3, 2)}),
                                        "the pair on the clicked cell (3, 1)", "i3-4-tiled-placed")
                # A click in the margin is outside the picture: nothing is placed. M, sent after
                # it, shows in the music line once the click has been handled.
                def music_line(shot):
                    return scaled_region(shot, picture, 492, 205, 220, 24)
                harness.click(g, picture[0] // 2, tiled[1] // 2)
                harness.key(g, "m")
                after = harness.wait_for(g, lambda s: music_line(s) != music_line(shot), "the music line after M")
                self.assertEqual(filled_cells(after, picture), filled_cells(shot, picture))

                harness.key(g, "Escape")
                harness.key(g, "s")
                run_as(env, "i3-msg", '[class="kluckerhof"] floating enable')
                wait_geometry(g, at_frame_size, "floating again")
                # The first frames may still be the tiled picture, cut; the next one is the float's.
                harness.wait_for(g, lambda s: (s.width, s.height) == (bare.width, bare.height)
                                 and not rows_equal(s, bare, FRAME_H),
                                 "the floating window's high scores, pixel for pixel as without a window manager",
                                 "i3-5-floating-again")

                run_as(env, "i3-msg", "kill")
                self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


class OpenboxTest(unittest.TestCase):
    def test_fullscreen_letterboxed_and_back_then_closed(self):
        with harness.game(BINARY, window_manager=["openbox"]) as g:
            self.assertEqual(harness.caption(g), CAPTION)
            wait_geometry(g, at_frame_size, "the window at its size")
            # F11 is a key like any other: it also leaves the story for the title menu.
            harness.key(g, "F11")
            wait_geometry(g, lambda size: size == (1024, 768), "fullscreen after F11")
            picture = fit_picture(1024, 768)
            self.assertEqual(picture[1:], (0, 956, 768), "the picture fills the screen's height")

            def letterboxed(shot):
                px, _, pw, _ = picture
                return (all(shot.pixel(x, y) == MARGIN for x in (0, px - 1, px + pw, 1023) for y in (0, 384, 767))
                        and near(shot.pixel(*to_window(picture, *harness.MENU_SPOT)), harness.BTN_BG, 24))
            harness.wait_for(g, letterboxed, "the title menu letterboxed in fullscreen", "openbox-1-fullscreen")

            harness.key(g, "F11")
            wait_geometry(g, at_frame_size, "the window again after a second F11")
            # Off the buttons, which light up under the pointer. Openbox may still be moving the
            # window back into place when the pointer is first put there, so it is put there again
            # until the menu shows no lit button.
            def menu_unlit(shot):
                if harness.on_menu(shot):
                    return True
                harness.move(g, 5, 5)
                return False
            harness.wait_for(g, menu_unlit, "the title menu 1:1 again", "openbox-2-window-again")

            # The window manager's own close: asked for through the root window, as a taskbar does.
            close = g.x.intern_atom("_NET_CLOSE_WINDOW")
            root = g.x.screen().root
            root.send_event(xevent.ClientMessage(window=g.window, client_type=close,
                                                 data=(32, [X.CurrentTime, 2, 0, 0, 0])),
                            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            g.x.flush()
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])


def read_ppm(data):
    """grim's PPM (P6, 8 bits) as a harness Shot."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise AssertionError(f"unexpected picture from grim: {fields}")
    w, h = int(fields[1]), int(fields[2])
    return harness.Shot(w, h, data[pos + 1:pos + 1 + w * h * 3])


class SwayTest(unittest.TestCase):
    """sway refuses to run as root, so it and the game run as nobody, on copies in a world-readable folder."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kluckerhof-sway-")
        os.chmod(self.folder, 0o755)
        self.game_dir = os.path.join(self.folder, "game")
        os.mkdir(self.game_dir)
        shutil.copy(BINARY, self.game_dir)
        shutil.copytree(os.path.join(harness.PROJECT_ROOT, "assets"), os.path.join(self.game_dir, "assets"),
                        ignore=shutil.ignore_patterns("src"))
        self.runtime = os.path.join(self.folder, "run")
        self.home = os.path.join(self.folder, "home")
        for path in (self.runtime, self.home):
            os.mkdir(path, 0o700)
            os.chown(path, NOBODY, NOBODY)
        config = os.path.join(self.folder, "config")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG)
        os.chmod(config, 0o644)
        self.env = {"PATH": os.environ["PATH"], "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                    "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        self.log = tempfile.TemporaryFile()
        self.sway = subprocess.Popen(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups",
                                      "sway", "-c", config], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=self.log)
        self.game = None
        deadline = time.monotonic() + harness.WINDOW_TIMEOUT
        while not (glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
                   and glob.glob(os.path.join(self.runtime, "wayland-*.lock"))):
            if self.sway.poll() is not None or time.monotonic() > deadline:
                self.fail(f"sway did not start (status {self.sway.poll()}):\n{self.sway_log()}")
            time.sleep(0.05)
        self.env["SWAYSOCK"] = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))[0]
        self.env["WAYLAND_DISPLAY"] = os.path.basename(glob.glob(os.path.join(self.runtime, "wayland-*.lock"))[0])[:-5]

    def tearDown(self):
        for proc in (self.game, self.sway):
            if proc is not None:
                harness._stop(proc)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def sway_log(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")[-3000:]

    def swaymsg(self, *args):
        return run_as(self.env, "swaymsg", *args, user=NOBODY).stdout

    def game_node(self):
        def walk(node):
            if node.get("pid") == self.game.pid:  # setpriv execs the game, so the pid is the game's
                yield node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from walk(child)
        return next(walk(json.loads(self.swaymsg("-t", "get_tree"))), None)

    def wait_node(self, test, what):
        deadline = time.monotonic() + harness.SCREEN_TIMEOUT
        while True:
            node = self.game_node()
            if node and test(node):
                return node
            if self.game.poll() is not None:
                self.fail(f"game exited with {self.game.returncode} while waiting for {what}:\n{self.game_output()}")
            if time.monotonic() > deadline:
                self.fail(f"{what}: not seen; window {node and node['rect']}\n{self.game_output()}")
            time.sleep(0.05)

    def game_output(self):
        self.game_log.seek(0)
        return self.game_log.read().decode("utf-8", "replace")

    def grab(self, node):
        r = node["rect"]
        out = subprocess.run(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups",
                              "grim", "-t", "ppm", "-g", f"{r['x']},{r['y']} {r['width']}x{r['height']}", "-"],
                             env=self.env, check=True, capture_output=True, timeout=harness.EXIT_TIMEOUT).stdout
        return read_ppm(out)

    def wait_shot(self, node, test, what, name):
        deadline = time.monotonic() + harness.SCREEN_TIMEOUT
        while True:
            shot = self.grab(node)
            if test(shot) or time.monotonic() > deadline:
                shot.save_png(os.path.join(harness.SHOTS_DIR, f"{name}.png"))
                self.assertTrue(test(shot), f"{what} (see {name}.png in {harness.SHOTS_DIR})\n{self.game_output()}")
                return shot
            time.sleep(0.1)

    def test_wayland_tiled_floating_kill(self):
        self.game_log = tempfile.TemporaryFile()
        game_env = {**self.env, "SDL_VIDEODRIVER": "wayland", "SDL_AUDIODRIVER": "dummy"}
        self.game = subprocess.Popen(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups",
                                      os.path.join(self.game_dir, "kluckerhof")], cwd=self.game_dir, env=game_env,
                                     stdin=subprocess.DEVNULL, stdout=self.game_log, stderr=self.game_log)
        intro = intro_picture()
        node = self.wait_node(lambda n: n["rect"]["width"] > FRAME_W, "the game's window, tiled")
        picture = fit_picture(node["rect"]["width"], node["rect"]["height"])

        def scaled_intro(shot):
            px, py, pw, ph = picture
            return ((px == 0 or shot.pixel(px // 2, shot.height // 2) == MARGIN)
                    and near(shot.pixel(*to_window(picture, 356, 100)), intro.pixel(356, 100), 24)
                    and near(shot.pixel(*to_window(picture, 100, 300)), intro.pixel(100, 300), 24))
        self.wait_shot(node, scaled_intro, "the intro scaled into the tiled window", "sway-1-tiled-intro")

        self.swaymsg("[pid=%d] floating enable" % self.game.pid)
        node = self.wait_node(lambda n: (n["rect"]["width"], n["rect"]["height"]) == (FRAME_W, FRAME_H),
                              "the floating window at 712 x 572")
        shot = self.wait_shot(node, lambda s: not rows_equal(s, intro, 400), "the intro 1:1 in the floating window",
                              "sway-2-floating-intro")
        self.assertEqual(rows_equal(shot, intro, 400), [])

        self.swaymsg("[pid=%d] kill" % self.game.pid)
        try:
            status = self.game.wait(harness.EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("the game did not end on swaymsg kill\n" + self.game_output())
        self.assertEqual(status, 0, self.game_output())
        self.game_log.close()


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
