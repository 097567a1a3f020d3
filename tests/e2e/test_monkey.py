# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""A monkey at the real window: thousands of random clicks, drags, pointer moves and key presses,
in bursts far faster than the 100 ms placement guard, Escape left out; then Escape until the
game ends. It must never crash, the high-score file must parse whenever it is looked at, and the
end must be a normal one (status 0).

The normal game meets the game-over screen; the near-goal build wins every game at its first
placement, so the name entry and the high-score file see the monkey too.

Run: /usr/bin/python3 tests/e2e/test_monkey.py path/to/kluckerhof path/to/kluckerhof_near_goal
"""

import collections
import json
import os
import random
import sys
import time
import unittest

from Xlib import X, XK
from Xlib.ext import xtest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
NEAR_GOAL = None
INPUTS_PER_BUILD = 6000
CHECK_EVERY = 250
SEED = int(os.environ.get("MONKEY_SEED", "20261216"))
SECOND_PRESS_DELAY_MS = 50  # far above the 2 ms within which a second press is taken for a repeat

GAME_KEYS = ["e", "m", "h", "s", "r", "q", "Return", "BackSpace", "space"]
TYPED = [chr(c) for c in range(ord("a"), ord("z") + 1)] + [str(d) for d in range(10)]
UMLAUTS = "äöüÄÖÜß"


def keycode(g, name):
    return g.x.keysym_to_keycode(XK.string_to_keysym(name))


def other_keys(g):
    """Every key on the map except those that give Escape or could stop the X server."""
    first = g.x.display.info.min_keycode
    keymap = g.x.get_keyboard_mapping(first, g.x.display.info.max_keycode - first + 1)
    banned = {XK.XK_Escape, XK.string_to_keysym("Terminate_Server")}
    return [first + i for i, syms in enumerate(keymap) if any(syms) and not banned & set(syms)]


def screen_kind(shot):
    if harness.on_menu(shot):
        return "menu"
    if harness.on_highscores(shot):
        return "high scores"
    if harness.on_board(shot):
        return "board"
    return "other"


def check_score_file(test, path):
    """The file, when there is one, is a table: at most ten {name, score} entries, best first."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        table = json.loads(f.read().decode("utf-8"))
    test.assertIsInstance(table, list)
    test.assertLessEqual(len(table), 10)
    for entry in table:
        test.assertEqual(list(entry), ["name", "score"])
        test.assertIsInstance(entry["name"], str)
        test.assertIsInstance(entry["score"], int)
    test.assertEqual([e["score"] for e in table], sorted((e["score"] for e in table), reverse=True))
    return table


class Monkey:
    def __init__(self, g, rng):
        self.g, self.rng = g, rng
        self.left, self.top, self.width, self.height = harness.geometry(g)
        self.game_keys = [keycode(g, k) for k in GAME_KEYS + TYPED]
        harness.bind_spare_keys(g, UMLAUTS)  # the game takes the new map in before the inputs that follow
        self.spare = list(g.spare_keys.values())
        self.others = [k for k in other_keys(g) if k not in self.spare]
        self.shift = keycode(g, "Shift_L")
        self.held_button = None

    def spot(self):
        return self.left + self.rng.randrange(self.width), self.top + self.rng.randrange(self.height)

    def motion(self):
        x, y = self.spot()
        xtest.fake_input(self.g.x, X.MotionNotify, x=x, y=y)

    def tap(self, code, shifted=False):
        if shifted:
            xtest.fake_input(self.g.x, X.KeyPress, self.shift)
        xtest.fake_input(self.g.x, X.KeyPress, code)
        xtest.fake_input(self.g.x, X.KeyRelease, code)
        if shifted:
            xtest.fake_input(self.g.x, X.KeyRelease, self.shift)

    def one_input(self):
        r = self.rng.random()
        if r < 0.30:
            self.motion()
        elif r < 0.65:
            # Mostly the left button; the others and the wheel (4, 5) now and then.
            button = 1 if self.rng.random() < 0.8 else self.rng.choice([2, 3, 4, 5])
            self.motion()
            xtest.fake_input(self.g.x, X.ButtonPress, button)
            xtest.fake_input(self.g.x, X.ButtonRelease, button)
        elif r < 0.70:
            # Press here, release after the next inputs: drags across the board.
            if self.held_button:
                xtest.fake_input(self.g.x, X.ButtonRelease, 1)
            else:
                xtest.fake_input(self.g.x, X.ButtonPress, 1)
            self.held_button = not self.held_button
        elif r < 0.85:
            self.tap(self.rng.choice(self.game_keys), shifted=self.rng.random() < 0.1)
        elif r < 0.90:
            self.tap(self.rng.choice(self.spare))
        else:
            self.tap(self.rng.choice(self.others), shifted=self.rng.random() < 0.2)

    def run(self, inputs, between_checks):
        done = 0
        while done < inputs:
            # A burst of inputs with no pause at all, then a pause of up to one guard and a bit.
            for _ in range(min(self.rng.randint(1, 25), inputs - done)):
                self.one_input()
                done += 1
                if done % CHECK_EVERY == 0:
                    self.g.x.sync()
                    between_checks(done)
            self.g.x.flush()
            time.sleep(self.rng.choice([0, 0.01, 0.05, 0.11, 0.2]))
        if self.held_button:
            xtest.fake_input(self.g.x, X.ButtonRelease, 1)
        self.g.x.sync()


class MonkeyTest(unittest.TestCase):
    def test_random_input_then_escape(self):
        rng = random.Random(SEED)
        total = 0
        for label, binary in [("game", BINARY), ("near-goal build", NEAR_GOAL)]:
            with self.subTest(label), harness.game(binary) as g:
                harness.focus(g)
                path = harness.score_file(g)
                tables = []
                screens = collections.Counter()

                def between_checks(done):
                    self.assertIsNone(g.proc.poll(), f"the game ended after {done} inputs" + "\n"
                                      + "\n".join(harness.output(g)))
                    tables.append(check_score_file(self, path))
                    screens[screen_kind(harness.screenshot(g))] += 1

                started = time.monotonic()
                Monkey(g, rng).run(INPUTS_PER_BUILD, between_checks)
                seconds = time.monotonic() - started
                harness.screenshot(g)  # a frame drawn after the last input
                self.assertIsNone(g.proc.poll(), "the game survived every input")
                total += INPUTS_PER_BUILD

                # Escape in play goes to the menu first, everywhere else it ends the game, so two
                # end it from any screen. Both go after one focus: once the first has ended the
                # game, its window is gone while the process may still be ending. A key pressed
                # again within 2 ms of its release counts as held down (SDL's test for a repeat),
                # so the X server holds the second press back (XTEST's delay, in the server's time).
                escape = keycode(g, "Escape")
                harness.focus(g)
                xtest.fake_input(g.x, X.KeyPress, escape)
                xtest.fake_input(g.x, X.KeyRelease, escape)
                xtest.fake_input(g.x, X.KeyPress, escape, time=SECOND_PRESS_DELAY_MS)
                xtest.fake_input(g.x, X.KeyRelease, escape)
                g.x.sync()
                status = harness.wait_exit(g)
                out, err = harness.output(g)
                self.assertEqual(status, 0, err)
                self.assertEqual(err, "", "nothing on stderr")
                final = check_score_file(self, path)
                recorded = len({json.dumps(t) for t in tables if t})
                print(f"{label}: {INPUTS_PER_BUILD} inputs in {seconds:.1f} s, "
                      f"{recorded} distinct tables seen, {len(final or [])} entries at the end; screens at the checks: "
                      f"{dict(screens)}", file=sys.stderr)
        print(f"{total} inputs survived", file=sys.stderr)


if __name__ == "__main__":
    BINARY, NEAR_GOAL = harness.binaries_from_argv(sys.argv)[:2]
    unittest.main(verbosity=2)
