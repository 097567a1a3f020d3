# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The real game under faults: a full and a read-only data folder while a win is recorded, no
home directory, a broken or missing picture, a missing sound or music track, no audio device.

Run: /usr/bin/python3 tests/e2e/test_faults.py path/to/kluckerhof path/to/kluckerhof_near_goal
"""

import contextlib
import errno
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
NEAR_GOAL = None
ASSETS = os.path.join(harness.PROJECT_ROOT, "assets")
MIXER_WARNING = "Warnung: Mixer konnte nicht initialisiert werden (kein Sound)."
MUSIC_FAILED = "Konnte Musik nicht abspielen: "
# The table that was there before, in the file's exact format.
PREVIOUS = ("[\n" + ",\n".join(f'    {{\n        "name": "Henne {i}",\n        "score": {900 - i}\n    }}'
                               for i in range(10)) + "\n]").encode()


def quit_from_highscores(test, g):
    harness.key(g, "q")
    harness.wait_for(g, harness.on_menu, "title menu after Q")
    harness.key(g, "Escape")
    test.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])
    test.assertEqual(harness.output(g), ("", ""), "no message on stdout or stderr")


@contextlib.contextmanager
def data_folder_on_tmpfs():
    """A fresh HOME whose data folder is a 16 KiB tmpfs holding PREVIOUS; gives (home, folder)."""
    home = tempfile.mkdtemp(prefix="kluckerhof-fault-home-")
    folder = os.path.join(home, ".local", "share", "Kluckerhof")
    os.makedirs(folder)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16k,mode=0700", "tmpfs", folder],
                             capture_output=True, text=True)
    try:
        if mounted.returncode != 0:
            # FailedWriteStepLeavesTheOldFileAndNoTemporaryFile covers this through the store's seam.
            raise unittest.SkipTest(f"no tmpfs here ({mounted.stderr.strip()}); the unit tests "
                                    "fail the store's writes with ENOSPC instead")
        with open(os.path.join(folder, "highscores.json"), "wb") as f:
            f.write(PREVIOUS)
        yield home, folder
    finally:
        if mounted.returncode == 0:
            subprocess.run(["umount", folder], check=True)
        shutil.rmtree(home, ignore_errors=True)


def fill(folder):
    fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT)
    try:
        while True:
            os.write(fd, b"\0" * 512)
    except OSError as e:
        if e.errno != errno.ENOSPC:
            raise
    finally:
        os.close(fd)


def remount_read_only(folder):
    subprocess.run(["mount", "-o", "remount,ro", folder], check=True)


class DataFolderTest(unittest.TestCase):
    def test_a_win_recorded_onto_a_folder_that_takes_no_writes(self):
        for label, make_unwritable, other_files in [("full disk", fill, {"filler", "highscores.lock"}),
                                                    ("read-only folder", remount_read_only, set())]:
            with self.subTest(label), data_folder_on_tmpfs() as (home, folder):
                make_unwritable(folder)
                with harness.game(NEAR_GOAL, env={"HOME": home}) as g:
                    harness.record_a_win(g, "Voll")
                    quit_from_highscores(self, g)
                with open(os.path.join(folder, "highscores.json"), "rb") as f:
                    self.assertEqual(f.read(), PREVIOUS, "the previous table, byte for byte")
                self.assertEqual(set(os.listdir(folder)), {"highscores.json"} | other_files,
                                 "no temporary file is left")

    def test_no_home_directory(self):
        # HOME unset or empty: the store takes the home of the password database. Run as nobody,
        # whose home does not exist and cannot be made, so that nothing lands in a real home.
        # Nobody may not reach the checkout, so the game runs from copies in a folder anyone reads.
        if os.geteuid() != 0:
            self.fail("needs root to run the game as a user without a home")
        with tempfile.TemporaryDirectory(prefix="kluckerhof-nobody-") as folder:
            os.chmod(folder, 0o755)
            shutil.copy(NEAR_GOAL, folder)
            shutil.copytree(ASSETS, os.path.join(folder, "assets"), ignore=shutil.ignore_patterns("src"))
            wrapper = os.path.join(folder, "as-nobody")
            with open(wrapper, "w") as f:
                f.write(f"#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "
                        f"{os.path.join(folder, os.path.basename(NEAR_GOAL))}\n")
            os.chmod(wrapper, 0o755)
            for label, home in [("HOME unset", None), ("HOME empty", "")]:
                with self.subTest(label), harness.game(wrapper, cwd=folder, env={"HOME": home}) as g:
                    harness.record_a_win(g, "Ohne Heim")
                    quit_from_highscores(self, g)


@contextlib.contextmanager
def assets_with(name, change):
    """A working directory whose assets are the real ones but for `name`, made by change(path)."""
    with tempfile.TemporaryDirectory(prefix="kluckerhof-assets-") as cwd:
        os.mkdir(os.path.join(cwd, "assets"))
        for file in os.listdir(ASSETS):
            if file != name and os.path.isfile(os.path.join(ASSETS, file)):
                os.symlink(os.path.join(ASSETS, file), os.path.join(cwd, "assets", file))
        if name:
            change(os.path.join(cwd, "assets", name))
        yield cwd


def truncated(path):
    with open(os.path.join(ASSETS, os.path.basename(path)), "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[:len(data) // 2])


def scrambled(path):
    # The signature stays, the header chunk after it is garbage.
    with open(os.path.join(ASSETS, os.path.basename(path)), "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[:8] + bytes(range(200, 248)) + data[56:])


def missing(path):
    pass


def play_a_little(test, g):
    """Intro, menu, one placement, back to the menu, quit: the game runs on."""
    harness.start_game(g, "e")
    board = harness.place(g, (2, 2))
    test.assertIn(harness.filled_cells(board), [{(2, 2), (3, 2)}, {(2, 2), (2, 3)}], "the pair on the board")
    harness.key(g, "Escape")
    harness.wait_for(g, harness.on_menu, "title menu after Escape in play")
    harness.key(g, "Escape")
    test.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])
    return harness.output(g)


class AssetsTest(unittest.TestCase):
    def test_a_broken_picture_stops_start_up_naming_it(self):
        for name, change in [("chicken2.png", truncated), ("BG.png", scrambled), ("WinScreen.png", missing)]:
            with self.subTest(f"{change.__name__} {name}"), assets_with(name, change) as cwd:
                with harness.game(BINARY, cwd=cwd, wait_window=False) as g:
                    status = harness.wait_exit(g)
                    stderr = harness.output(g)[1]
                self.assertGreater(status, 0, f"start-up must fail on its own, not by a signal:\n{stderr}")
                self.assertIn(f"assets/{name}", stderr)

    def test_sound_faults_leave_the_game_running(self):
        def stdout_is_empty(out):
            self.assertEqual(out, "")

        def music_failure_on_every_menu_frame(out):
            lines = out.splitlines()
            self.assertGreater(len(lines), 5, f"one report per menu frame:\n{out}")
            self.assertTrue(all(line.startswith(MUSIC_FAILED) and len(line) > len(MUSIC_FAILED) for line in lines),
                            out)

        def mixer_warning_once(out):
            self.assertEqual(out, MIXER_WARNING + "\n")

        for label, name, audio_driver, check in [
                ("missing sound", "match.wav", "dummy", stdout_is_empty),
                ("missing music", "music.wav", "dummy", music_failure_on_every_menu_frame),
                ("no audio device", None, "nonexistent", mixer_warning_once)]:
            with self.subTest(label), assets_with(name, missing) as cwd:
                with harness.game(BINARY, cwd=cwd, env={"SDL_AUDIODRIVER": audio_driver}) as g:
                    out, err = play_a_little(self, g)
                check(out)
                self.assertEqual(err, "")


if __name__ == "__main__":
    BINARY, NEAR_GOAL = harness.binaries_from_argv(sys.argv)[:2]
    unittest.main(verbosity=2)
