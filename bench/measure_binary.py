#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT
"""The real game in a real X window (a private Xvfb): start-up to the first presented frame, peak
memory, and the share of one core it uses while idling on each screen at 60 frames a second.

Run from anywhere (each figure is the median of the runs):

    python3 bench/measure_binary.py BUILD/kluckerhof BUILD/tests/kluckerhof_near_goal [--runs 5]

Start-up is the time from launching the program until its window shows the first frame: the
centre of the window holds the story screen's picture (assets/GameOverScreen.png, drawn at its
own size) for the first time. It includes loading the libraries, the fonts and the pictures, and
is measured by polling the window's pixels about every two milliseconds.

Peak memory is "Maximum resident set size" from /usr/bin/time -v over the whole run, which visits
the story, the menu, the high-score table, the about panel, play and the lost game.

CPU is utime + stime of the game process from /proc/PID/stat over a few seconds on a screen,
after a settling second, divided by the wall time. Sound goes to SDL's dummy driver, which mixes
as a real device would. The won game and the name entry are reached with the near-goal build,
whose first placement wins; it is the same program otherwise.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

from Xlib import X  # noqa: E402

BG = (30, 30, 40)
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def patch(window, x, y, w, h):
    """The raw bytes of a w x h patch of the window, or None while it cannot be read."""
    try:
        return window.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
    except Exception:  # noqa: BLE001 - a window that is not yet viewable cannot be read
        return None


def pixel(window, x, y):
    data = patch(window, x, y, 1, 1)
    return None if data is None else (data[2], data[1], data[0])  # 32-bit little-endian BGRX


def picture_patch(picture, x, y, w, h):
    """The same patch of a picture, in the window's byte layout."""
    out = bytearray()
    for row in range(y, y + h):
        for col in range(x, x + w):
            r, g, b = picture.pixel(col, row)
            out += bytes((b, g, r))
    return bytes(out)


def game_pid(time_pid, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with open(f"/proc/{time_pid}/task/{time_pid}/children") as f:
                children = f.read().split()
            if children:
                return int(children[0])
        except OSError:
            pass
        time.sleep(0.001)
    raise harness.HarnessError("the game process did not start")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def cpu_share(pid, seconds):
    time.sleep(1.0)  # the screen's first frames and the input that led there
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


class Run:
    """One launch of a binary under /usr/bin/time -v on a fresh Xvfb, with its window found."""

    def __init__(self, binary):
        self.xvfb, self.display_name = harness.start_xvfb()
        self.home = tempfile.mkdtemp(prefix="kluckerhof-bench-home-")
        self.time_file = tempfile.NamedTemporaryFile(prefix="kluckerhof-time-", delete=False).name
        env = dict(os.environ, DISPLAY=self.display_name, SDL_AUDIODRIVER="dummy", HOME=self.home)
        env.pop("SDL_VIDEODRIVER", None)
        self.x = harness.xdisplay.Display(self.display_name)
        picture = harness.read_png(os.path.join(harness.PROJECT_ROOT, "assets", "GameOverScreen.png"))
        expected = picture_patch(picture, 352, 282, 8, 8)  # read before the launch: decoding takes a while
        started = time.monotonic()
        proc = subprocess.Popen(["/usr/bin/time", "-v", "-o", self.time_file, os.path.abspath(binary)],
                                cwd=harness.PROJECT_ROOT, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = game_pid(proc.pid)
        self.g = harness.Game(proc, self.display_name, self.x, started, None, None, self.home)
        self.first_frame = self._wait_first_frame(expected) - started
        self.g.window_seconds = time.monotonic() - started

    def _wait_first_frame(self, expected, timeout=20.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.g.window is None:
                found = list(harness._windows_of(self.x, self.pid))
                self.g.window = found[0] if found else None
            if self.g.window is not None:
                data = patch(self.g.window, 352, 282, 8, 8)
                if data is not None and b"".join(data[i:i + 3] for i in range(0, len(data), 4)) == expected:
                    return time.monotonic()
            time.sleep(0.002)
        raise harness.HarnessError("the window never showed the first frame")

    def finish(self):
        """Quits with Escape (from a screen outside play); gives the peak RSS in MB."""
        harness.key(self.g, "Escape")
        self.g.proc.wait(10)
        with open(self.time_file) as f:
            lines = [line for line in f if "Maximum resident set size" in line]
        self.close()
        return int(lines[0].rsplit(":", 1)[1]) / 1024

    def close(self):
        if self.g.proc.poll() is None:
            self.g.proc.kill()
            self.g.proc.wait()
        self.x.close()
        harness._stop(self.xvfb)
        os.unlink(self.time_file)


def cell_centre(x, y):
    return 20 + 72 * x + 34, 20 + 72 * y + 34


def play_until_lost(run, max_clicks=600):
    """Clicks the cells in turn until the game ends; true when it was lost, false when won."""
    win_corner = harness.read_png(os.path.join(harness.PROJECT_ROOT, "assets", "WinScreen.png")).pixel(2, 2)
    for i in range(max_clicks):
        harness.click(run.g, *cell_centre(i % 6, (i // 6) % 6))
        time.sleep(0.12)  # placements are taken more than 100 ms apart
        corner = pixel(run.g.window, 2, 2)
        if corner not in (None, BG):
            return corner != win_corner
    raise harness.HarnessError(f"the game did not end after {max_clicks} clicks")


def measure_main(binary, seconds):
    run = Run(binary)
    cpu = {}
    try:
        cpu["intro"] = cpu_share(run.pid, seconds)
        harness.key(run.g, "space")
        cpu["menu"] = cpu_share(run.pid, seconds)
        harness.key(run.g, "s")
        cpu["highscore"] = cpu_share(run.pid, seconds)
        harness.key(run.g, "q")
        harness.click(run.g, 592 + 50, 20 + 20)
        cpu["about"] = cpu_share(run.pid, seconds)
        harness.key(run.g, "q")
        harness.key(run.g, "e")
        harness.move(run.g, *cell_centre(2, 2))  # the ghost follows the pointer
        cpu["playing"] = cpu_share(run.pid, seconds)
        if play_until_lost(run):
            cpu["gameover"] = cpu_share(run.pid, seconds)
        harness.key(run.g, "r")  # back to the menu, won or lost
        rss = run.finish()
    except BaseException:
        run.close()
        raise
    return run.first_frame, rss, cpu


def measure_win(binary, seconds):
    run = Run(binary)
    cpu = {}
    try:
        harness.key(run.g, "space")
        harness.key(run.g, "e")
        if play_until_lost(run):  # the near-goal build wins with the first placement
            raise harness.HarnessError("the near-goal build lost instead of winning")
        cpu["victory"] = cpu_share(run.pid, seconds)
        harness.key(run.g, "Return")
        harness.type_text(run.g, "Anna")
        cpu["enter_name"] = cpu_share(run.pid, seconds)
        run.finish()
    except BaseException:
        run.close()
        raise
    return cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("near_goal_binary")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=3.0, help="measuring time per screen")
    args = parser.parse_args()

    starts, peaks, shares = [], [], {}
    for i in range(args.runs):
        first_frame, rss, cpu = measure_main(args.binary, args.seconds)
        cpu.update(measure_win(args.near_goal_binary, args.seconds))
        starts.append(first_frame)
        peaks.append(rss)
        for screen, share in cpu.items():
            shares.setdefault(screen, []).append(share)
        print(f"run {i + 1}: first frame {first_frame * 1000:.0f} ms, peak RSS {rss:.1f} MB, CPU "
              + ", ".join(f"{s} {v * 100:.1f} %" for s, v in cpu.items()), file=sys.stderr)

    print(f"start-up to first frame  {statistics.median(starts) * 1000:7.0f} ms   (median of {args.runs})")
    print(f"peak RSS                 {statistics.median(peaks):7.1f} MB")
    for screen, values in shares.items():
        print(f"CPU {screen:<20} {statistics.median(values) * 100:7.1f} %    of one core ({len(values)} runs)")


if __name__ == "__main__":
    main()
