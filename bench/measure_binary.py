#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT
"""The real game in a real X window (a private Xvfb), against a bare window and the libraries' floor
timed in the same run: start-up to the first presented frame, start-up step by step, peak memory,
and the share of one core it uses while idling on each screen at 60 frames a second.

Run from anywhere (each figure is the median of its repetitions):

    python3 bench/measure_binary.py BUILD/kluckerhof BUILD/tests/kluckerhof_near_goal [--runs 5]

The baseline is BUILD/bench/bare_window (found beside the game's build; --bare to name another): a
bare SDL program that opens a window of the game's size and presents one filled frame the way the
game presents its frames. The game and the bare window are launched alternately, --launches times
each, so that both see the same load on the (shared) machine; only the ratio means much.

The libraries' floor is BUILD/bench/library_floor (--floor): the bare window that also opens
SDL2_mixer with the library's defaults, opens one font with SDL2_ttf and loads one picture with
SDL2_image before it presents the same filled frame; launched in turn with the two. The game's
start-up and peak memory are given beside it, as a ratio and as a difference.

Start-up is the time from launching a program until its window shows its first frame: the centre
of the game's window holds the story screen's picture (assets/GameOverScreen.png, drawn at its own
size), the bare window's and the floor's their fill colour. It is measured by polling the window's
pixels about every two milliseconds, so it includes loading the libraries, the fonts, the cues and
the pictures, all of which the game loads before its first frame.

The step breakdown comes from BUILD/bench/startup_steps, launched alternately with the two: it
runs the game's own loading functions one at a time, in the game's order, and reports each one's
wall and CPU time and the peak RSS after it; its first step, launch to main, is loading and
linking the libraries.

Peak memory is "Maximum resident set size" from /usr/bin/time -v: at start-up for every launch
(each program is quit with a key once its first frame is seen), for the bare window and the floor
that is their whole life; and for the game over a whole run, which visits the story, the menu, the
high-score table, the about panel, play and the lost game.

CPU is each thread's run time as the scheduler counts it (/proc/PID/task/*/schedstat, in
nanoseconds) over a few seconds on a screen, after a settling second, divided by the wall time,
summed over the program's threads and broken down by thread: main (the loop), audio (SDL's audio
thread, which mixes even silence) and other. Beside it: the private X server's share over the same
time (what the program's presents cost it), the bare window's while it waits, and the bare loop's
(BUILD/bench/bare_loop: the bare window paced by the game's frame clock with its events polled on
every frame, nothing drawn), which is what a 60 frames a second loop costs on the machine before
the game does anything. Sound goes to SDL's dummy driver, which mixes as a real device would. The
high-score screen shows a table of ten. The won game and the name entry are reached with the
near-goal build, whose first placement wins; it is the same program otherwise. --startup-only
skips the runs and measures the launches alone.
"""

import argparse
import functools
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

from Xlib import X  # noqa: E402

BG = (30, 30, 40)
BARE_FILL = (200, 120, 40)  # bench/bare_window.cpp and bench/library_floor.cpp
SETTLE_SECONDS = 1.0
# The threads of a program, as the CPU figures break them down.
THREAD_PARTS = ("main", "audio", "other")
MUSIC_OFF_SCREEN = "about, music off"
# The table the high-score screen shows: ten results, names short and long.
SCORES = [("Hühnerretterin Anna"[:4 + i], 512 - 10 * i) for i in range(10)]
XVFB_TIMEOUT = 10.0

# The targets, beside each figure.
STARTUP_RATIO_TARGET = 2.0
PEAK_RSS_TARGET_MB = 36.0
FLOOR_STARTUP_RATIO_TARGET = 1.3
FLOOR_RSS_MARGIN_TARGET_MB = 20.0
STILL_CPU_TARGET = 0.001  # the loop's, on a screen that sleeps until something happens
STILL_WAKEUPS_TARGET = 5.0  # the main thread's, a second
ANIMATED_CPU_TARGET = 0.02
# From the event to the changed window, on screens that sleep.
LATENCY_TARGETS = {"changed score file shown": 0.5, "click placed": 1 / 60}
ANIMATED_SCREENS = {"intro", "menu"}
FIRST_FRAME_STEP = "first frame shown"  # bench/startup_steps.cpp  # play is measured without running pops, so it stands still


def start_xvfb():
    """A private X server on a display it picks itself; gives (process, ":N")."""
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                             "-screen", "0", "1024x768x24"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + XVFB_TIMEOUT
    with os.fdopen(read_end, "rb", buffering=0) as f:
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = f.read(16)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        harness._stop(proc)
        raise harness.HarnessError("Xvfb did not report its display")
    return proc, ":" + number.decode().strip()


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
    raise harness.HarnessError("the program did not start")


def thread_seconds(pid):
    """{thread id: (its name, its run time in s)} for every thread of the process, from the
    scheduler's nanosecond count; a thread gone meanwhile is simply missing."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                times[int(tid)] = (name, int(f.read().split()[0]) / 1e9)
        except OSError:
            pass
    return times


def thread_part(pid, tid, name):
    """What a thread is, for the breakdown."""
    if tid == pid:
        return "main"
    if name.startswith("SDLAudio"):
        return "audio"
    return "other"


def main_thread_wakeups(pid):
    """How often the main thread has gone to sleep and been woken: its voluntary context switches."""
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def cpu_share(pid, seconds, x_server_pid):
    """{part: share of one core} over `seconds` on the screen, by THREAD_PARTS, "X server": the
    private Xvfb's share over the same time, which the program's presents cost it, and "wakeups":
    the main thread's wake-ups a second."""
    time.sleep(SETTLE_SECONDS)  # the screen's first frames and the input that led there
    start_threads, start_x, start = thread_seconds(pid), thread_seconds(x_server_pid), time.monotonic()
    start_wakeups = main_thread_wakeups(pid)
    time.sleep(seconds)
    end_threads, end_x = thread_seconds(pid), thread_seconds(x_server_pid)
    end_wakeups = main_thread_wakeups(pid)
    wall = time.monotonic() - start
    shares = dict.fromkeys(THREAD_PARTS, 0.0)
    for tid, (name, run) in end_threads.items():
        before = start_threads.get(tid, (name, 0.0))[1]  # a thread started meanwhile ran from zero
        shares[thread_part(pid, tid, name)] += (run - before) / wall
    shares["X server"] = sum(run - start_x.get(tid, (name, 0.0))[1] for tid, (name, run) in end_x.items()) / wall
    shares["wakeups"] = (end_wakeups - start_wakeups) / wall
    return shares


def seconds_until_changed(window, x, y, w, h, act, timeout=5.0):
    """Does `act`, then gives the seconds until the patch of the window differs from before."""
    before = patch(window, x, y, w, h)
    started = time.monotonic()
    act()
    while time.monotonic() - started < timeout:
        if patch(window, x, y, w, h) != before:
            return time.monotonic() - started
        time.sleep(0.0005)
    raise harness.HarnessError("the window did not change")


def write_scores(home, scores):
    folder = os.path.join(home, ".local", "share", "Kluckerhof")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "highscores.json"), "w") as f:
        json.dump([{"name": name, "score": score} for name, score in scores], f)


def click_now(g):
    """A click where the pointer is, sent straight through XTEST, without a helper program's start."""
    for kind in (X.ButtonPress, X.ButtonRelease):
        harness.xtest.fake_input(g.x, kind, 1)
    g.x.sync()


class Run:
    """One launch of a binary under /usr/bin/time -v on the private Xvfb, up to its first frame."""

    def __init__(self, binary, display_name, first_frame_patch, scores=None):
        self.home = tempfile.mkdtemp(prefix="kluckerhof-bench-home-")
        if scores is not None:
            write_scores(self.home, scores)
        self.time_file = tempfile.NamedTemporaryFile(prefix="kluckerhof-time-", delete=False).name
        env = dict(os.environ, DISPLAY=display_name, SDL_AUDIODRIVER="dummy", HOME=self.home)
        env.pop("SDL_VIDEODRIVER", None)
        self.x = harness.xdisplay.Display(display_name)
        started = time.monotonic()
        proc = subprocess.Popen(["/usr/bin/time", "-v", "-o", self.time_file, os.path.abspath(binary)],
                                cwd=harness.PROJECT_ROOT, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.g = harness.Game(proc, display_name, self.x, started, None, None, self.home)
        self.pid = None
        try:
            self.pid = game_pid(proc.pid)
            self.first_frame = self._wait_first_frame(first_frame_patch) - started
            # Seen already: the harness need not wait for a frame of more than one colour, which the
            # bare window never shows.
            self.g.drawn = True
        except BaseException:
            self.close()
            raise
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
            if self.g.proc.poll() is not None:
                raise harness.HarnessError(f"the program ended with status {self.g.proc.returncode} "
                                           "before its first frame")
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
            if self.pid is not None:
                os.kill(self.pid, signal.SIGKILL)  # /usr/bin/time then ends on its own
            else:
                self.g.proc.kill()
            self.g.proc.wait()
        self.x.close()
        os.unlink(self.time_file)
        shutil.rmtree(self.home, ignore_errors=True)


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


def measure_main(binary, display_name, intro_patch, meter):
    run = Run(binary, display_name, intro_patch, SCORES)
    cpu, latency = {}, {}
    try:
        cpu["intro"] = meter(run.pid)
        harness.key(run.g, "space")
        cpu["menu"] = meter(run.pid)
        harness.key(run.g, "s")
        cpu["highscore"] = meter(run.pid)
        # The first entry's line, while the screen sleeps: another program changes the table.
        changed = [("Bertha", 600)] + SCORES[:9]
        latency["changed score file shown"] = seconds_until_changed(
            run.g.window, 300, 140, 112, 20, lambda: write_scores(run.home, changed))
        harness.key(run.g, "q")
        harness.click(run.g, 592 + 50, 20 + 20)
        cpu["about"] = meter(run.pid)
        harness.key(run.g, "m")  # the menu's music, which goes on playing here, off
        cpu[MUSIC_OFF_SCREEN] = meter(run.pid)
        harness.key(run.g, "m")
        harness.key(run.g, "q")
        harness.key(run.g, "e")
        harness.move(run.g, *cell_centre(2, 2))  # the ghost follows the pointer
        cpu["playing"] = meter(run.pid)
        latency["click placed"] = seconds_until_changed(run.g.window, *cell_centre(2, 2), 4, 4,
                                                        lambda: click_now(run.g))
        if play_until_lost(run):
            cpu["gameover"] = meter(run.pid)
        harness.key(run.g, "r")  # back to the menu, won or lost
        rss = run.finish()
    except BaseException:
        run.close()
        raise
    return rss, cpu, latency


def measure_win(binary, display_name, intro_patch, meter):
    run = Run(binary, display_name, intro_patch)
    cpu = {}
    try:
        harness.key(run.g, "space")
        harness.key(run.g, "e")
        if play_until_lost(run):  # the near-goal build wins with the first placement
            raise harness.HarnessError("the near-goal build lost instead of winning")
        cpu["victory"] = meter(run.pid)
        harness.key(run.g, "Return")
        harness.type_text(run.g, "Anna")
        cpu["enter_name"] = meter(run.pid)
        run.finish()
    except BaseException:
        run.close()
        raise
    return cpu


def measure_bare(binary, display_name, bare_patch, meter):
    """A bare program's start-up, its share of a core (by part) while it runs, and its peak RSS."""
    run = Run(binary, display_name, bare_patch)
    try:
        return run.first_frame, meter(run.pid), run.finish()
    except BaseException:
        run.close()
        raise


def launch_to_first_frame(binary, display_name, first_frame_patch):
    """A program's start-up, and its peak RSS in MB when quit right after its first frame."""
    run = Run(binary, display_name, first_frame_patch)
    try:
        return run.first_frame, run.finish()
    except BaseException:
        run.close()
        raise


def startup_steps(binary, display_name):
    """One run of the step program: [(step, wall ms, cpu ms, peak RSS MB)], the first being launch to main."""
    home = tempfile.mkdtemp(prefix="kluckerhof-bench-home-")
    env = dict(os.environ, DISPLAY=display_name, SDL_AUDIODRIVER="dummy", HOME=home)
    env.pop("SDL_VIDEODRIVER", None)
    started = time.monotonic()
    done = subprocess.run([os.path.abspath(binary)], cwd=harness.PROJECT_ROOT, env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=60)
    shutil.rmtree(home, ignore_errors=True)
    if done.returncode != 0:
        raise harness.HarnessError(f"{binary} failed with status {done.returncode}:\n{done.stderr}")
    lines = [line.split("\t") for line in done.stdout.splitlines()]
    main_at, cpu, rss = map(float, lines[0][1:])
    steps = [("launch to main (libraries)", (main_at - started) * 1000, cpu, rss)]
    return steps + [(line[0], *map(float, line[1:])) for line in lines[1:]]


def median_ms(values):
    return statistics.median(values) * 1000


def verdict(met):
    return "met" if met else "NOT met"


def program_share(parts):
    """The program's whole share of a core: all its threads."""
    return sum(parts[part] for part in THREAD_PARTS)


def median_parts(runs):
    """The median of each part over the runs."""
    return {part: statistics.median(run[part] for run in runs) for part in runs[0]}


def print_cpu(shares, loop_cpu, bare_cpu, seconds):
    loop, bare = median_parts(loop_cpu), median_parts(bare_cpu)
    print(f"CPU, % of one core (medians of {len(loop_cpu)} runs of {seconds:.0f} s; the program's threads: "
          "main = the loop, audio = SDL's audio thread; the X server's share beside it; wake/s: the main "
          "thread's wake-ups a second; the still screens' targets hold for the loop, the moving ones' for "
          "the program)")
    print(f"  {'screen':<16} {'program':>8} {'main':>7} {'audio':>7} {'other':>7} {'X srv':>7} {'wake/s':>7}"
          f" {'bare loop':>10} {'bare win':>9}   target")
    for name, base in (("(bare loop)", loop), ("(bare window)", bare)):
        print(f"  {name:<16} {program_share(base) * 100:8.3f} {base['main'] * 100:7.3f} "
              f"{base['audio'] * 100:7.3f} {base['other'] * 100:7.3f} {base['X server'] * 100:7.3f} "
              f"{base['wakeups']:7.1f}")
    for screen, runs in shares.items():
        parts = median_parts(runs)
        share = statistics.median(program_share(run) for run in runs)
        row = (f"  {screen:<16} {share * 100:8.3f} {parts['main'] * 100:7.3f} {parts['audio'] * 100:7.3f} "
               f"{parts['other'] * 100:7.3f} {parts['X server'] * 100:7.3f} {parts['wakeups']:7.1f} "
               f"{program_share(loop) * 100:10.3f} {program_share(bare) * 100:9.3f}   ")
        if screen in ANIMATED_SCREENS:
            row += f"program <= {ANIMATED_CPU_TARGET * 100:.1f} %: {verdict(share <= ANIMATED_CPU_TARGET)}"
        else:
            row += (f"main <= {STILL_CPU_TARGET * 100:.1f} %: {verdict(parts['main'] <= STILL_CPU_TARGET)}, "
                    f"<= {STILL_WAKEUPS_TARGET:.0f} wake/s: {verdict(parts['wakeups'] <= STILL_WAKEUPS_TARGET)}")
        print(row)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("near_goal_binary")
    build = os.path.dirname(os.path.abspath(sys.argv[1])) if len(sys.argv) > 1 else "build"
    parser.add_argument("--bare", default=os.path.join(build, "bench", "bare_window"))
    parser.add_argument("--floor", default=os.path.join(build, "bench", "library_floor"))
    parser.add_argument("--bare-loop", default=os.path.join(build, "bench", "bare_loop"))
    parser.add_argument("--steps", default=os.path.join(build, "bench", "startup_steps"))
    parser.add_argument("--runs", type=int, default=5, help="whole runs for memory and CPU")
    parser.add_argument("--launches", type=int, default=15, help="start-ups of each program")
    parser.add_argument("--seconds", type=float, default=3.0, help="measuring time per screen")
    parser.add_argument("--startup-only", action="store_true")
    args = parser.parse_args()

    picture = harness.read_png(os.path.join(harness.PROJECT_ROOT, "assets", "GameOverScreen.png"))
    intro_patch = picture_patch(picture, 352, 282, 8, 8)
    bare_patch = bytes(reversed(BARE_FILL)) * 64
    xvfb, display_name = start_xvfb()
    try:
        starts, bare_starts, floor_starts, steps = [], [], [], {}
        start_peaks, bare_start_peaks, floor_peaks = [], [], []
        for i in range(args.launches):
            for binary, patch, times, peaks_of in [(args.bare, bare_patch, bare_starts, bare_start_peaks),
                                                   (args.floor, bare_patch, floor_starts, floor_peaks),
                                                   (args.binary, intro_patch, starts, start_peaks)]:
                first_frame, peak = launch_to_first_frame(binary, display_name, patch)
                times.append(first_frame)
                peaks_of.append(peak)
            for name, *figures in startup_steps(args.steps, display_name):
                steps.setdefault(name, []).append(figures)
            print(f"launch {i + 1}: game {starts[-1] * 1000:.0f} ms {start_peaks[-1]:.1f} MB, "
                  f"library floor {floor_starts[-1] * 1000:.0f} ms {floor_peaks[-1]:.1f} MB, "
                  f"bare window {bare_starts[-1] * 1000:.0f} ms {bare_start_peaks[-1]:.1f} MB", file=sys.stderr)

        meter = functools.partial(cpu_share, seconds=args.seconds, x_server_pid=xvfb.pid)
        peaks, bare_peaks, bare_cpu, loop_cpu, shares, latencies = [], [], [], [], {}, {}
        for i in range(0 if args.startup_only else args.runs):
            bare_start, idle, bare_rss = measure_bare(args.bare, display_name, bare_patch, meter)
            loop_cpu.append(measure_bare(args.bare_loop, display_name, bare_patch, meter)[1])
            rss, cpu, latency = measure_main(args.binary, display_name, intro_patch, meter)
            for what, seconds in latency.items():
                latencies.setdefault(what, []).append(seconds)
            cpu.update(measure_win(args.near_goal_binary, display_name, intro_patch, meter))
            bare_starts.append(bare_start)
            bare_cpu.append(idle)
            bare_peaks.append(bare_rss)
            peaks.append(rss)
            for screen, share in cpu.items():
                shares.setdefault(screen, []).append(share)
            print(f"run {i + 1}: peak RSS {rss:.1f} MB (bare window {bare_rss:.1f} MB), CPU "
                  + ", ".join(f"{s} {program_share(v) * 100:.3f} %" for s, v in cpu.items())
                  + f" (bare loop {program_share(loop_cpu[-1]) * 100:.3f} %, "
                  f"bare window {program_share(idle) * 100:.3f} %)", file=sys.stderr)
    finally:
        harness._stop(xvfb)

    print(f"load average while measuring: {os.getloadavg()[0]:.1f} over the last minute, "
          f"{os.getloadavg()[2]:.1f} over 15 ({os.cpu_count()} cores)")
    game_ms, bare_ms, floor_ms = median_ms(starts), median_ms(bare_starts), median_ms(floor_starts)
    ratio, floor_ratio = game_ms / bare_ms, game_ms / floor_ms
    print(f"start-up to first frame   game {game_ms:6.0f} ms   library floor {floor_ms:6.0f} ms   "
          f"ratio {floor_ratio:4.2f} x   target <= {FLOOR_STARTUP_RATIO_TARGET:.1f} x: "
          f"{verdict(floor_ratio <= FLOOR_STARTUP_RATIO_TARGET)}   (medians of {len(starts)} launches each)")
    print(f"                          game {game_ms:6.0f} ms   bare window   {bare_ms:6.0f} ms   "
          f"ratio {ratio:4.2f} x   target <= {STARTUP_RATIO_TARGET:.0f} x: {verdict(ratio <= STARTUP_RATIO_TARGET)}"
          f"   ({len(bare_starts)} launches of the bare window)")
    start_rss, floor_rss = statistics.median(start_peaks), statistics.median(floor_peaks)
    print(f"peak RSS at start-up      game {start_rss:6.1f} MB   library floor {floor_rss:6.1f} MB   "
          f"ratio {start_rss / floor_rss:4.2f} x   floor + {start_rss - floor_rss:4.1f} MB   "
          f"target <= floor + {FLOOR_RSS_MARGIN_TARGET_MB:.0f} MB: "
          f"{verdict(start_rss - floor_rss <= FLOOR_RSS_MARGIN_TARGET_MB)}   "
          f"(bare window {statistics.median(bare_start_peaks):.1f} MB)")
    if peaks:
        rss, bare_rss = statistics.median(peaks), statistics.median(bare_peaks)
        print(f"peak RSS over a run       game {rss:6.1f} MB   library floor {floor_rss:6.1f} MB   "
              f"ratio {rss / floor_rss:4.2f} x   floor + {rss - floor_rss:4.1f} MB   "
              f"target <= floor + {FLOOR_RSS_MARGIN_TARGET_MB:.0f} MB: "
              f"{verdict(rss - floor_rss <= FLOOR_RSS_MARGIN_TARGET_MB)}")
        print(f"                          game {rss:6.1f} MB   bare window   {bare_rss:6.1f} MB   "
              f"ratio {rss / bare_rss:4.2f} x   target <= {PEAK_RSS_TARGET_MB:.0f} MB: "
              f"{verdict(rss <= PEAK_RSS_TARGET_MB)}")
        print_cpu(shares, loop_cpu, bare_cpu, args.seconds)
        for what, values in latencies.items():
            target = LATENCY_TARGETS[what]
            print(f"  {what:<26} {median_ms(values):6.1f} ms (median of {len(values)}, worst {max(values) * 1000:.1f} ms)"
                  f"   target <= {target * 1000:.1f} ms: {verdict(statistics.median(values) <= target)}")

    print(f"start-up step by step (medians of {args.launches} runs of {os.path.basename(args.steps)}; "
          "CPU: its main thread's; peak RSS after the step)")
    print(f"  {'step':<34} {'wall ms':>8} {'CPU ms':>8} {'RSS MB':>8}")
    walls, cpus = 0.0, 0.0
    for name, values in steps.items():
        wall, cpu, rss = (statistics.median(v[i] for v in values) for i in range(3))
        walls, cpus = walls + wall, cpus + cpu
        print(f"  {name:<34} {wall:8.1f} {cpu:8.1f} {rss:8.1f}")
        if name == FIRST_FRAME_STEP:
            print(f"  {'  sum up to the first frame':<34} {walls:8.1f} {cpus:8.1f}")
    print(f"  {'  sum of all':<34} {walls:8.1f} {cpus:8.1f}")


if __name__ == "__main__":
    main()
