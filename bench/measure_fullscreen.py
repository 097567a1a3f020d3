#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT
"""The real game on a 3840 x 2160 screen (a private Xvfb with openbox): its share of one core on
the title menu in its 712 x 572 window and fullscreen, and on the still screens fullscreen (the
high-score table, the about panel), beside the bare 60 frames a second loop on the same screen
(BUILD/bench/bare_loop). The game and the bare loop are launched in turn, --runs times each, so
that both see the same load on the (shared) machine; each figure is the median.

    python3 bench/measure_fullscreen.py BUILD/kluckerhof [--runs 3]

The shares count every thread of the program (the loop and SDL's audio thread, which mixes even
silence; the bare loop has none), as bench/measure_binary.py does.
"""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure_binary  # noqa: E402
from measure_binary import harness  # noqa: E402

SCREEN = (3840, 2160, 24)
SECONDS = 4.0
FRAME_W, FRAME_H = 712, 572
# Fullscreen on 16:9: the picture's height is the screen's, its width 2689, centred.
PICTURE = (575, 0, 2689, 2160)
MENU_TARGET = 3.0   # fullscreen menu over the menu in the window
STILL_TARGET = 1.5  # still screens fullscreen over the bare loop


def to_screen(x, y):
    px, py, pw, ph = PICTURE
    return px + int((x + 0.5) * pw / FRAME_W), py + int((y + 0.5) * ph / FRAME_H)


def share(pid):
    parts = measure_binary.cpu_share(pid, SECONDS, pid)
    return sum(parts[part] for part in measure_binary.THREAD_PARTS)


def wait_fullscreen(g):
    deadline = time.monotonic() + harness.SCREEN_TIMEOUT
    while harness.geometry(g)[2:] != SCREEN[:2]:
        if time.monotonic() > deadline:
            raise harness.HarnessError(f"no fullscreen after F11: the window is {harness.geometry(g)[2:]}")
        time.sleep(0.05)


def game_run(binary):
    shares = {}
    with harness.game(binary, window_manager=["openbox"], screen=SCREEN) as g:
        harness.move(g, 5, 5)  # on no button
        harness.key(g, "space")
        harness.wait_for(g, harness.on_menu, "the title menu")
        shares["menu, window"] = share(g.proc.pid)
        harness.key(g, "F11")
        wait_fullscreen(g)
        harness.move(g, 5, 5)  # in the margin
        shares["menu, fullscreen"] = share(g.proc.pid)
        harness.key(g, "s")
        shares["high scores, fullscreen"] = share(g.proc.pid)
        harness.key(g, "q")
        harness.click(g, *to_screen(592 + 50, 20 + 20))  # the about button
        shares["about, fullscreen"] = share(g.proc.pid)
    return shares


def bare_run(binary):
    with harness.game(binary, window_manager=["openbox"], screen=SCREEN) as g:
        return {"bare loop": share(g.proc.pid)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--bare-loop")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    bare_loop = args.bare_loop or os.path.join(os.path.dirname(os.path.abspath(args.binary)), "bench", "bare_loop")
    runs = {}
    for _ in range(args.runs):
        for figures in (game_run(args.binary), bare_run(bare_loop)):
            for name, value in figures.items():
                runs.setdefault(name, []).append(value)
    median = {name: statistics.median(values) for name, values in runs.items()}
    for name, value in median.items():
        print(f"{name:26} {value * 100:5.1f} % of a core")
    menu = median["menu, fullscreen"] / median["menu, window"]
    print(f"menu fullscreen / window: {menu:.2f} (target <= {MENU_TARGET})")
    for name in ("high scores, fullscreen", "about, fullscreen"):
        ratio = median[name] / median["bare loop"]
        print(f"{name} / bare loop: {ratio:.2f} (target <= {STILL_TARGET})")


if __name__ == "__main__":
    main()
