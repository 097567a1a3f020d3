# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""End-to-end harness: the real game binary in a real X window on a private Xvfb.

Typical use:

    with harness.game(binary) as g:
        assert harness.caption(g) == "Kluckerhof! \N{CHICKEN}"
        shot = harness.screenshot(g)
        harness.click(g, 100, 100)
        harness.close_window(g)
        assert harness.wait_exit(g) == 0

Every session gets its own Xvfb display and its own empty HOME, so scripts can run
in parallel and never touch the developer's high-score file. Xvfb and the game are
always stopped when the `with` block ends, whatever happened inside it.
"""

import contextlib
import dataclasses
import functools
import os
import select
import shutil
import struct
import subprocess
import tempfile
import time
import zlib

from Xlib import X, Xatom, Xutil, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

PROJECT_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHOTS_DIR = os.environ.get("E2E_SHOTS", "/tmp/kluckerhof-e2e")

# One factor for slow builds: the sanitizer build sets KLUCKERHOF_E2E_TIME_FACTOR.
TIME_FACTOR = float(os.environ.get("KLUCKERHOF_E2E_TIME_FACTOR", "1"))
# Ceilings, not delays: every wait ends as soon as what it waits for is on screen. They only end
# a hang, so they are far above what a step takes: on two cores shared with other work, a start-up
# that fails in 0.6 s on its own took more than 10 s.
WINDOW_TIMEOUT = 60.0 * TIME_FACTOR
EXIT_TIMEOUT = 30.0 * TIME_FACTOR
SCREEN_TIMEOUT = 30.0 * TIME_FACTOR


class HarnessError(AssertionError):
    """A failure of the game under test, reported as a test failure with a clear message."""


def binaries_from_argv(argv):
    """Take the program paths ctest passes first off argv (in place), leaving unittest's options."""
    paths = []
    while len(argv) > 1 and not argv[1].startswith("-"):
        paths.append(argv.pop(1))
    if not paths:
        raise SystemExit(f"usage: {os.path.basename(argv[0])} path/to/kluckerhof [more programs] [unittest options]")
    return paths


# --- Xvfb ---------------------------------------------------------------------------------

def start_xvfb(width=1024, height=768, timeout=None, depth=24):
    """Start Xvfb on a display it picks itself; gives (process, ":N"). depth: bits per pixel of
    the screen's visual (24 true colour, 30 deep colour with 10 bits a channel, 16, 8).

    -noreset: without it the server resets whenever its last client leaves and drops the
    connections made meanwhile (a game that finds no display, a close request unanswered).
    """
    timeout = timeout or WINDOW_TIMEOUT
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", f"{width}x{height}x{depth}",
         "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + timeout
    try:
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                _stop(proc)
                raise HarnessError(f"Xvfb named no display within {timeout:.0f} s (status {proc.poll()})")
            number += chunk
    finally:
        os.close(read_end)
    return proc, f":{int(number)}"


def _stop(proc, grace=3.0):
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


# --- The game session ---------------------------------------------------------------------

@dataclasses.dataclass
class Game:
    proc: subprocess.Popen
    display_name: str
    x: xdisplay.Display
    started: float           # time.monotonic() at launch
    stdout_file: object
    stderr_file: object
    home: str                # HOME as the game saw it
    window: object = None    # the game's top-level Xlib window, once found
    window_seconds: float = None  # launch to mapped window
    drawn: bool = False      # the first frame has been seen in the window
    status: int = None
    spare_keys: dict = dataclasses.field(default_factory=dict)  # character -> keycode, see bind_spare_keys
    placed_seen: float = None  # time.monotonic() when the last placement of place() showed


@contextlib.contextmanager
def game(binary, cwd=PROJECT_ROOT, env=None, wait_window=True, window_manager=None, screen=(1024, 768, 24)):
    """Run `binary` on a fresh Xvfb; yields a Game. Stops everything on the way out.

    screen: the Xvfb screen's width, height and depth.

    window_manager: a command line started on the display before the game, its start awaited;
    one that cannot start fails the test.

    env entries are added to (or, with value None, removed from) the environment; by
    default SDL_AUDIODRIVER=dummy, DISPLAY is ours, HOME is a fresh empty directory and
    SDL_VIDEODRIVER is unset so that SDL picks X11 as it would for a player.
    """
    xvfb, display_name = start_xvfb(*screen[:2], depth=screen[2])
    home = tempfile.mkdtemp(prefix="kluckerhof-home-")
    out, err, wm_log = tempfile.TemporaryFile(), tempfile.TemporaryFile(), tempfile.TemporaryFile()
    proc = None
    wm = None
    g = None
    try:
        if window_manager:
            wm = _start_window_manager(window_manager, display_name, home, wm_log)
        run_env = dict(os.environ)
        run_env.pop("SDL_VIDEODRIVER", None)
        run_env.update({"DISPLAY": display_name, "SDL_AUDIODRIVER": "dummy", "HOME": home})
        for key, value in (env or {}).items():
            if value is None:
                run_env.pop(key, None)
            else:
                run_env[key] = value
        x = xdisplay.Display(display_name)
        proc = subprocess.Popen([os.path.abspath(binary)], cwd=cwd, env=run_env,
                                stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        g = Game(proc, display_name, x, time.monotonic(), out, err, run_env.get("HOME", ""))
        if wait_window:
            wait_for_window(g)
        yield g
    finally:
        if proc is not None:
            _stop(proc)
        if g is not None:
            g.x.close()
        if wm is not None:
            _stop(wm)
        _stop(xvfb)
        out.close()
        err.close()
        wm_log.close()
        shutil.rmtree(home, ignore_errors=True)


def _start_window_manager(command, display_name, home, log):
    """Start a window manager and wait until it announces itself on the root window (EWMH).
    Its messages go to log, shown when it fails to start."""
    wm = subprocess.Popen(command, env={**os.environ, "DISPLAY": display_name, "HOME": home},
                          stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    x = xdisplay.Display(display_name)
    check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    deadline = time.monotonic() + WINDOW_TIMEOUT
    try:
        while x.screen().root.get_full_property(check, Xatom.WINDOW) is None:
            if wm.poll() is not None or time.monotonic() > deadline:
                _stop(wm)
                log.seek(0)
                raise HarnessError(f"window manager {command[0]} did not start (status {wm.poll()}):\n"
                                   + log.read().decode("utf-8", "replace"))
            time.sleep(0.05)
    finally:
        x.close()
    return wm


def output(g):
    """The game's stdout and stderr so far, as text."""
    texts = []
    for f in (g.stdout_file, g.stderr_file):
        f.seek(0)
        texts.append(f.read().decode("utf-8", "replace"))
    return texts[0], texts[1]


def _describe(g):
    out, err = output(g)
    return f"\n--- stdout ---\n{out}--- stderr ---\n{err}"


def _windows_of(x, pid, parent=None, depth=3):
    # Without a window manager top-level windows are children of the root; a window manager
    # puts them into frames of its own, a level or two further down.
    pid_atom = x.intern_atom("_NET_WM_PID")
    try:
        children = (parent or x.screen().root).query_tree().children
    except xerror.BadWindow:
        return
    for w in children:
        try:
            prop = w.get_full_property(pid_atom, Xatom.CARDINAL)
            if prop and prop.value[0] == pid:
                if w.get_attributes().map_state == X.IsViewable:
                    yield w
            elif depth > 1:
                yield from _windows_of(x, pid, w, depth - 1)
        except xerror.BadWindow:
            continue  # vanished while we looked


def wait_for_window(g, timeout=WINDOW_TIMEOUT):
    """Wait until the game has a mapped top-level window; gives it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if g.proc.poll() is not None:
            raise HarnessError(f"game exited with status {g.proc.returncode} before showing a window"
                               + _describe(g))
        found = list(_windows_of(g.x, g.proc.pid))
        if found:
            g.window = found[0]
            g.window_seconds = time.monotonic() - g.started
            return g.window
        time.sleep(0.05)
    raise HarnessError(f"no game window after {timeout:.0f} s" + _describe(g))


def _settle(g):
    """Wait for the game's first frame in the window: by then SDL has set the window up for input."""
    if g.drawn:
        return
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while True:
        shot = _capture(g)
        # The window starts out one colour; every screen of the game has more than one.
        if len(set(shot.rgb[i:i + 3] for i in range(0, len(shot.rgb), 3 * 997))) > 1:
            g.drawn = True
            return
        if g.proc.poll() is not None or time.monotonic() > deadline:
            raise HarnessError("the game drew no frame into its window" + _describe(g))
        time.sleep(0.05)


# --- Window properties --------------------------------------------------------------------

def caption(g):
    """The caption as the window manager would show it: _NET_WM_NAME in UTF-8."""
    prop = g.window.get_full_property(g.x.intern_atom("_NET_WM_NAME"), g.x.intern_atom("UTF8_STRING"))
    if prop is None:
        raise HarnessError("window has no _NET_WM_NAME")
    value = prop.value
    return value.decode("utf-8") if isinstance(value, bytes) else value


def geometry(g):
    """(x, y, width, height) of the window's inside, x and y relative to the screen."""
    geo = g.window.get_geometry()
    pos = g.window.translate_coords(g.x.screen().root, 0, 0)
    return -pos.x, -pos.y, geo.width, geo.height


def size_hints(g):
    """(min_w, min_h, max_w, max_h) from WM_NORMAL_HINTS; None where a bound is not set."""
    hints = g.window.get_wm_normal_hints()
    if hints is None:
        return None, None, None, None
    has_min = hints.flags & Xutil.PMinSize
    has_max = hints.flags & Xutil.PMaxSize
    return (hints.min_width if has_min else None, hints.min_height if has_min else None,
            hints.max_width if has_max else None, hints.max_height if has_max else None)


# --- Screenshots --------------------------------------------------------------------------

@dataclasses.dataclass
class Shot:
    width: int
    height: int
    rgb: bytes  # width * height * 3, rows top to bottom

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def save_png(self, path):
        rows = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                        for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB or RGBA picture as a Shot (alpha dropped), to compare the window with a picture."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise HarnessError(f"{path} is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise HarnessError(f"{path}: only 8-bit, non-interlaced RGB or RGBA pictures are read")
    raw, stride = zlib.decompress(idat), w * channels
    rgb, prev = bytearray(), bytearray(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        for x in range(w):
            rgb += line[x * channels:x * channels + 3]
        prev = line
    return Shot(w, h, bytes(rgb))


def _mask_shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def screenshot(g, name=None):
    """The window's pixels. With a name, also saved as SHOTS_DIR/name.png for a human to look at."""
    _settle(g)
    shot = _capture(g)
    if name:
        shot.save_png(os.path.join(SHOTS_DIR, f"{name}.png"))
    return shot


def _capture(g):
    # The window may change size between asking for its size and its pixels (F11 without a window
    # manager): then the X server refuses the pixels, and they are asked for again.
    for _ in range(CAPTURE_ATTEMPTS - 1):
        try:
            return _capture_once(g)
        except xerror.BadMatch:
            pass
    return _capture_once(g)


CAPTURE_ATTEMPTS = 5


def _capture_once(g):
    x, y, w, h = geometry(g)
    # The X server gives only what lies on the screen: a window hanging off its right or bottom
    # edge is taken as far as it shows.
    screen = g.x.screen()
    w, h = min(w, screen.width_in_pixels - max(x, 0)), min(h, screen.height_in_pixels - max(y, 0))
    # In strips of about 2 MB: python-xlib takes tens of seconds over one reply of a 4K screen's 33 MB.
    strip = max(1, (2 << 20) // (4 * w))
    images = [g.window.get_image(0, y, w, min(strip, h - y), X.ZPixmap, 0xFFFFFFFF) for y in range(0, h, strip)]
    image = images[0]
    data = b"".join(part.data for part in images)
    visual_id = g.window.get_attributes().visual
    visual = next(v for d in g.x.screen().allowed_depths for v in d.visuals if v.visual_id == visual_id)
    bpp = next(f.bits_per_pixel for f in g.x.display.info.pixmap_formats if f.depth == image.depth)
    if bpp != 32:
        raise HarnessError(f"unsupported screenshot format: depth {image.depth}, {bpp} bits per pixel")
    data = data[:w * h * 4]  # 32 bpp rows need no padding
    masks = (visual.red_mask, visual.green_mask, visual.blue_mask)
    lsb_first = g.x.display.info.image_byte_order == X.LSBFirst
    rgb = bytearray(w * h * 3)
    if all(m == 0xFF << _mask_shift(m) and _mask_shift(m) % 8 == 0 for m in masks):
        # Each channel is one byte of the pixel, so it is copied a byte in four at once: a loop over
        # the pixels took a sixth of a second a picture, which a busy machine stretched much further.
        for channel, mask in enumerate(masks):
            byte = _mask_shift(mask) // 8 if lsb_first else 3 - _mask_shift(mask) // 8
            rgb[channel::3] = data[byte::4]
        return Shot(w, h, bytes(rgb))
    values = struct.unpack(f"{'<' if lsb_first else '>'}{w * h}I", data)
    # Each channel's top 8 bits: a deep-colour visual has 10 a channel, and 8-bit colours widened
    # to 10 by repeating their top bits read back unchanged.
    shifts = [_mask_shift(m) + max(0, bin(m).count("1") - 8) for m in masks]
    for i, v in enumerate(values):
        rgb[3 * i] = (v >> shifts[0]) & 0xFF
        rgb[3 * i + 1] = (v >> shifts[1]) & 0xFF
        rgb[3 * i + 2] = (v >> shifts[2]) & 0xFF
    return Shot(w, h, bytes(rgb))


# --- Input --------------------------------------------------------------------------------

def xdotool(g, *args):
    subprocess.run(["xdotool", *map(str, args)], check=True, env={**os.environ, "DISPLAY": g.display_name},
                   stdout=subprocess.DEVNULL, timeout=EXIT_TIMEOUT)


def move(g, x, y):
    """Put the pointer at window pixel (x, y)."""
    _settle(g)
    xdotool(g, "mousemove", "--window", g.window.id, x, y)


def click(g, x, y, button=1):
    """Click at window pixel (x, y)."""
    _settle(g)
    xdotool(g, "mousemove", "--window", g.window.id, x, y, "click", button)


def focus(g):
    # windowactivate needs a window manager; plain input focus is enough without one.
    _settle(g)
    xdotool(g, "windowfocus", "--sync", g.window.id)


def key(g, *names):
    """Press and release keys by X keysym name, e.g. key(g, "Escape") or key(g, "m")."""
    focus(g)
    xdotool(g, "key", *names)


def _on_keyboard_map(g, ch):
    return ord(ch) < 0x100 and g.x.keysym_to_keycode(ord(ch))


def bind_spare_keys(g, text):
    """Give every character of text that is not on the keyboard map (ö on this map) a spare key of
    its own for the rest of the session (the display is ours), for type_text.

    xdotool binds a spare key just for one press and unbinds it right after; a game busy drawing
    a frame then looks the key up too late and the character is lost. The game takes a changed map
    in with its events, in the order they come, so bind before an input whose effect is waited for
    (a key on the intro, say): once that effect shows, the game knows the new keys.
    """
    first = g.x.display.info.min_keycode
    keymap = g.x.get_keyboard_mapping(first, g.x.display.info.max_keycode - first + 1)
    for ch in text:
        if _on_keyboard_map(g, ch) or ch in g.spare_keys:
            continue
        used = set(g.spare_keys.values())
        free = [first + i for i, syms in enumerate(keymap) if not any(syms) and first + i not in used]
        if not free:
            raise HarnessError(f"no spare key left to type {ch!r}")
        # Latin-1 keysyms are the code points; Xlib takes Unicode keysyms only above them.
        keysym = ord(ch) if ord(ch) < 0x100 else 0x01000000 | ord(ch)
        # The same with and without Shift.
        g.x.change_keyboard_mapping(free[0], [(keysym, keysym) + (X.NoSymbol,) * (len(keymap[0]) - 2)])
        g.spare_keys[ch] = free[0]
    g.x.sync()


def type_text(g, text):
    """Type text character by character, slowly enough that no key is lost. Characters on the
    keyboard map go through xdotool, the others through the spare keys bind_spare_keys gave them,
    pressed with XTEST."""
    missing = [ch for ch in text if not _on_keyboard_map(g, ch) and ch not in g.spare_keys]
    if missing:
        raise HarnessError(f"no key for {missing}: bind_spare_keys first, before an input that is waited for")
    focus(g)
    run = ""
    for ch in text:
        if _on_keyboard_map(g, ch):
            run += ch
            continue
        if run:
            xdotool(g, "type", "--delay", 50, run)
            run = ""
        _press_spare_key(g, ch)
    if run:
        xdotool(g, "type", "--delay", 50, run)


def _press_spare_key(g, ch):
    for kind in (X.KeyPress, X.KeyRelease):
        xtest.fake_input(g.x, kind, g.spare_keys[ch])
        g.x.sync()
        time.sleep(0.025)


def close_window(g):
    """Ask the game to close its window, as a window manager would on the close button."""
    _settle(g)
    protocols = g.x.intern_atom("WM_PROTOCOLS")
    delete = g.x.intern_atom("WM_DELETE_WINDOW")
    offered = g.window.get_wm_protocols() or []
    if delete not in offered:
        raise HarnessError("window does not take part in WM_DELETE_WINDOW")
    message = xevent.ClientMessage(window=g.window, client_type=protocols,
                                   data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    g.window.send_event(message, event_mask=X.NoEventMask)
    g.x.flush()


def wait_exit(g, timeout=EXIT_TIMEOUT):
    """Wait for the game to end; gives its exit status (negative: killed by that signal)."""
    try:
        g.status = g.proc.wait(timeout)
    except subprocess.TimeoutExpired:
        raise HarnessError(f"game still running {timeout:.0f} s after it should have ended"
                           + _describe(g)) from None
    return g.status


# --- Journeys through the screens ---------------------------------------------------------

BG = (30, 30, 40)
PANEL = (45, 50, 65)
BTN_BG = (22, 2, 22)
ACCENT = (255, 211, 126)
RED = (220, 60, 60)
EMPTY_CELL = (60, 65, 80)
# A spot of the Easy button clear of its label and its outline; BTN_BG only on the title menu.
MENU_SPOT = (206, 247)
# Beside the board, where no ghost of the pair in hand is drawn and no button lies.
OFF_BOARD = (600, 400)
ABOUT_PANEL_SPOT = (62, 286)  # inside the about panel's 4-pixel frame, left of every line
# The game drops a placement that comes 100 ms or less after the one before, counted in whole
# milliseconds; a millisecond more keeps the next click clear of the guard however they round.
PLACE_GUARD_SECONDS = 0.101


def wait_still(g, what):
    """On the play screen: wait until no animation runs (the pops of cleared tiles); gives the
    picture then.

    Two screenshots in a row alike are not enough: a game that drew no frame between them, on a
    busy machine, passes for still in the middle of a pop. So between the two compared, sync_play
    makes the game draw a frame after the first was taken; a pop would have moved on by then.
    """
    deadline = time.monotonic() + SCREEN_TIMEOUT
    last = screenshot(g)
    while True:
        sync_play(g)
        shot = screenshot(g)
        if shot.rgb == last.rgb:
            return shot
        if time.monotonic() > deadline:
            raise HarnessError(f"{what}: the picture did not come to rest" + _describe(g))
        last = shot


def music_line(shot):
    """The pixels of the play screen's "Musik: AN/AUS" line."""
    return region(shot, 492, 205, 220, 24)


def sync_play(g):
    """On the play screen: wait until the game has handled every input sent so far and drawn it.

    Input is handled in the order it is sent, so once M, sent last, shows on screen, so has
    everything before it (a click, the pointer moved away). A second M puts the music back.
    """
    for step in ("off", "on"):
        before = music_line(screenshot(g))
        key(g, "m")
        wait_for(g, lambda s: music_line(s) != before, f"the music line after M (music {step})")


def cell_middle(x, y):
    """The middle of board cell (x, y) in window pixels."""
    return 54 + 72 * x, 54 + 72 * y


def filled_cells(shot):
    """The board cells whose middle is not the empty cell's colour."""
    return {(x, y) for x in range(6) for y in range(6) if shot.pixel(*cell_middle(x, y)) != EMPTY_CELL}


def region(shot, left, top, width, height):
    return [shot.pixel(left + i, top + j) for j in range(height) for i in range(width)]


def moves_line(shot):
    """The pixels of the play screen's "Züge: n" line."""
    return region(shot, 30, 512, 200, 30)


def shows_colour(shot, colour, left, top, width, height):
    """Whether any pixel of the rectangle has exactly this colour (text glyphs have solid cores)."""
    return any(shot.pixel(x, y) == colour for y in range(top, top + height) for x in range(left, left + width))


def on_menu(shot):
    return shot.pixel(*MENU_SPOT) == BTN_BG


def on_highscores(shot):
    # No buttons, and the title "Highscores" about (356, 80), above where the menu's title bobs.
    return not on_menu(shot) and shows_colour(shot, ACCENT, 230, 62, 252, 30)


def on_about(shot):
    return not on_menu(shot) and shot.pixel(*ABOUT_PANEL_SPOT) == PANEL


def on_board(shot):
    # Window background in the corner and the board panel's margin left of column 0.
    return shot.pixel(2, 2) == BG and shot.pixel(16, 240) == PANEL


def wait_for(g, test, what, name=None, timeout=None):
    """Take screenshots until test(shot) holds and give that shot (saved as name, if given).

    Fails with `what` in the message; the last picture is saved then too, so a human can see why.
    """
    timeout = timeout or SCREEN_TIMEOUT
    deadline = time.monotonic() + timeout
    while True:
        shot = screenshot(g)
        if test(shot):
            break
        if g.proc.poll() is not None:
            raise HarnessError(f"game exited with status {g.proc.returncode} while waiting for {what}"
                               + _describe(g))
        if time.monotonic() > deadline:
            name = name or "wait-failed"
            shot.save_png(os.path.join(SHOTS_DIR, f"{name}.png"))
            raise HarnessError(f"{what}: not seen within {timeout:.0f} s (see {name}.png in {SHOTS_DIR})"
                               + _describe(g))
        time.sleep(0.05)
    if name:
        shot.save_png(os.path.join(SHOTS_DIR, f"{name}.png"))
    return shot


def start_game(g, key_name="e", prefix=None):
    """From launch: leave the intro with a key, start a game with its menu key, pointer beside
    the board. Gives the fresh board's screenshot (saved as prefix-menu and prefix-board)."""
    key(g, "space")
    wait_for(g, on_menu, "title menu after a key on the intro", prefix and f"{prefix}-menu")
    key(g, key_name)
    move(g, *OFF_BOARD)
    return wait_for(g, lambda s: on_board(s) and not filled_cells(s),
                    f"empty board after {key_name!r} on the menu", prefix and f"{prefix}-board")


def place(g, cell, name=None):
    """On the play screen: drop the pair in hand on board cell `cell`, where it must fit and must
    not end the game. Gives the board then shown, the pointer beside it (saved as name, if given).

    The game places the pair at the pointer as it is when it handles the click, and draws a ghost
    of the pair in hand under the pointer that the cells would show as filled. So the pointer stays
    on the cell until the moves line, which no ghost reaches, counts the placement; then it leaves
    the board, and the board is read in a frame drawn after that (sync_play). A click within the
    guard of the last placement would be dropped, so each waits for the guard to pass since the
    last was seen, which is no earlier than when the game made it.
    """
    if g.placed_seen is not None:
        time.sleep(max(0.0, g.placed_seen + PLACE_GUARD_SECONDS - time.monotonic()))
    before = moves_line(screenshot(g))
    click(g, *cell_middle(*cell))
    wait_for(g, lambda s: moves_line(s) != before, f"the moves line counting a pair placed at {cell}", name)
    g.placed_seen = time.monotonic()
    move(g, *OFF_BOARD)
    sync_play(g)
    return screenshot(g, name)


@functools.lru_cache(maxsize=None)
def picture(name):
    """One of the game's pictures from assets/, read once."""
    return read_png(os.path.join(PROJECT_ROOT, "assets", name))


# Window corners, clear of the message panel, where the overlay's picture shows unchanged.
OVERLAY_CORNERS = [(3, 3), (708, 3), (3, 568), (708, 568)]
TITLE_BAND = (60, 215, 592, 60)  # the message panel's first line, wherever its height puts it


def overlay_on(image, title_colour):
    """A test for the end-of-game message over its picture, its title in title_colour."""
    def test(shot):
        return (all(shot.pixel(*p) == image.pixel(*p) for p in OVERLAY_CORNERS)
                and shows_colour(shot, title_colour, *TITLE_BAND))
    return test


def on_victory(shot):
    return overlay_on(picture("WinScreen.png"), ACCENT)(shot)


def on_name_entry(shot):
    # The board under a black veil at alpha 180: BG (30, 30, 40) becomes about (9, 9, 12).
    veiled = all(abs(c - round(b * 75 / 255)) <= 2 for c, b in zip(shot.pixel(2, 2), BG))
    return veiled and shows_colour(shot, ACCENT, *TITLE_BAND)


def record_a_win(g, name, prefix=None):
    """With the near-goal build, from launch: win the first game with one placement, Return,
    type the name, Return. Gives the high-score screen that follows (saved as prefix-...)."""
    def shot_name(step):
        return prefix and f"{prefix}-{step}"
    bind_spare_keys(g, name)  # taken in by the game before start_game sees its first key handled
    start_game(g, "e", prefix=shot_name("1"))
    click(g, *cell_middle(2, 2))
    wait_for(g, on_victory, "victory overlay after the first placement", shot_name("2-victory"))
    key(g, "Return")
    wait_for(g, on_name_entry, "name entry after Return on the victory overlay", shot_name("3-name-empty"))
    type_text(g, name)
    key(g, "Return")
    return wait_for(g, on_highscores, "high-score screen after Return with a name", shot_name("4-highscores"))


def score_file(g):
    """The high-score file of this session's HOME; read it before the session ends."""
    return os.path.join(g.home, ".local", "share", "Kluckerhof", "highscores.json")
