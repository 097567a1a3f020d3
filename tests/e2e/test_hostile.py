# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The real game among hostile files and surroundings: a FIFO and a very large file as the
high-score file, no usable font, a display that cannot be opened.

Run: /usr/bin/python3 tests/e2e/test_hostile.py path/to/kluckerhof [path/to/kluckerhof_near_goal]
"""

import contextlib
import os
import shutil
import stat
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
WHITE = (240, 240, 240)  # the text colour of the table


@contextlib.contextmanager
def home_with_score_file(make):
    """A fresh HOME whose high-score file is made by make(path); gives (home, path)."""
    home = tempfile.mkdtemp(prefix="kluckerhof-hostile-home-")
    folder = os.path.join(home, ".local", "share", "Kluckerhof")
    os.makedirs(folder)
    path = os.path.join(folder, "highscores.json")
    try:
        make(path)
        yield home, path
    finally:
        shutil.rmtree(home, ignore_errors=True)


def table_line_shown(shot, index):
    """Whether the table's line `index` (0 = first) shows white text."""
    return harness.shows_colour(shot, WHITE, 0, 150 + 30 * index - 8, 712, 16)


def to_highscores(g, test=lambda shot: True, timeout=None):
    harness.key(g, "s")
    return harness.wait_for(g, lambda shot: harness.on_highscores(shot) and test(shot),
                            "high-score screen", timeout=timeout)


def proc_field(pid, name, field):
    with open(f"/proc/{pid}/{name}") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key == field:
                return int(value.split()[0])
    raise AssertionError(f"no {field} in /proc/{pid}/{name}")


def big_table(path, entries):
    """A hand-made table of `entries` one-line entries, changed an hour ago."""
    with open(path, "w") as f:
        f.write("[\n")
        f.write(",\n".join(f'{{"name": "Henne {i}", "score": {i * 7 % 1000}}}' for i in range(entries)))
        f.write("\n]")
    an_hour_ago = time.time() - 3600
    os.utime(path, (an_hour_ago, an_hour_ago))


class HostileScoreFileTest(unittest.TestCase):
    def test_a_fifo_as_the_file_shows_an_empty_table_and_the_window_answers(self):
        with home_with_score_file(os.mkfifo) as (home, path), harness.game(BINARY, env={"HOME": home}) as g:
            harness.key(g, "space")
            harness.wait_for(g, harness.on_menu, "title menu")
            shot = to_highscores(g)
            self.assertFalse(any(table_line_shown(shot, i) for i in range(10)), "an empty table")
            harness.key(g, "q")
            harness.wait_for(g, harness.on_menu, "title menu after Q on the high-score screen")
            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])
            self.assertTrue(stat.S_ISFIFO(os.stat(path).st_mode), "the FIFO is left as it was")

    def test_a_big_file_is_read_once_in_little_memory_and_a_change_still_shows(self):
        entries = 1_000_000
        with home_with_score_file(lambda path: big_table(path, entries)) as (home, path), \
                harness.game(BINARY, env={"HOME": home}) as g:
            size = os.path.getsize(path)
            pid = g.proc.pid
            harness.key(g, "space")
            harness.wait_for(g, harness.on_menu, "title menu")
            peak_before = proc_field(pid, "status", "VmHWM") * 1024
            to_highscores(g, lambda shot: all(table_line_shown(shot, i) for i in range(12)),
                          timeout=3 * harness.SCREEN_TIMEOUT)
            peak_growth = proc_field(pid, "status", "VmHWM") * 1024 - peak_before
            read_before = proc_field(pid, "io", "rchar")
            # Back to the menu and the table again: every frame of the second visit finds the
            # file unchanged and does not read it.
            harness.key(g, "q")
            harness.wait_for(g, harness.on_menu, "title menu after Q")
            to_highscores(g, lambda shot: table_line_shown(shot, 11))
            read_again = proc_field(pid, "io", "rchar") - read_before
            # Another program writes a one-entry table: the screen shows it.
            with open(path + ".new", "w") as f:
                f.write('[{"name": "Neu", "score": 1}]')
            os.rename(path + ".new", path)
            harness.wait_for(g, lambda shot: table_line_shown(shot, 0) and not table_line_shown(shot, 1),
                             "the table another program wrote")
            harness.key(g, "Escape")
            self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])
        print(f"\n{size / 1e6:.0f} MB, {entries} entries: peak memory grew by {peak_growth / 1e6:.1f} MB "
              f"while the table was read; {read_again / 1e3:.0f} kB read on the second visit")
        self.assertLess(peak_growth, size / 4, "the table is read as a stream, not held whole")
        self.assertLess(read_again, size / 4, "an unchanged file is not read again")


class StartUpMessageTest(unittest.TestCase):
    def fails_saying(self, message, env):
        with harness.game(BINARY, env=env, wait_window=False) as g:
            status = harness.wait_exit(g)
            out, err = harness.output(g)
        self.assertGreater(status, 0, f"start-up must fail on its own, not by a signal:\n{err}")
        self.assertEqual(err.splitlines()[-1:], [f"Kluckerhof!: {message}"], err)

    def test_no_font_at_all(self):
        with tempfile.TemporaryDirectory(prefix="kluckerhof-nofont-") as config:
            conf = os.path.join(config, "fonts.conf")
            with open(conf, "w") as f:
                f.write('<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
            # Without a sound device the audio start leaves its own error behind, which must not
            # stand in for the font's.
            self.fails_saying("Keine Schrift gefunden: die Schriftsuche (fontconfig) fand keine einzige Schrift",
                              {"FONTCONFIG_FILE": conf, "SDL_AUDIODRIVER": None})

    def test_a_display_that_cannot_be_opened(self):
        self.fails_saying('Kein Bildschirm gefunden: Die Anzeige ":4242" aus DISPLAY konnte nicht geöffnet werden.',
                          {"DISPLAY": ":4242"})
        self.fails_saying("Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt).", {"DISPLAY": None})


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
