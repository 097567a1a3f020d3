# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""Sound from the real program: with SDL's disk audio driver the mixed output goes to a file of
raw samples, written at the pace it would be played, so a stretch of the file is a stretch of
time: the music must be heard while a game runs, and a placement in the stretch right after the
click.

Run: /usr/bin/python3 tests/e2e/test_audio_disk.py path/to/kluckerhof [path/to/kluckerhof_near_goal]
"""

import array
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
# SDL2_mixer's default format, which the game opens the mixer with and the disk driver writes as it
# is: 44100 frames a second, signed 16-bit, two channels.
BYTES_PER_SECOND = 44100 * 2 * 2
HALF_SECOND = BYTES_PER_SECOND // 2
# What may still be on its way to the file when the game has handled an input: the buffer of 2048
# frames being mixed then. Half a second of output is ten of them.
IN_FLIGHT = HALF_SECOND
LOUD = 300  # peak sample value that counts as heard; silence is exactly 0


def peak(path, start, end):
    """The largest sample magnitude in bytes [start, end) of the raw output."""
    with open(path, "rb") as f:
        f.seek(start - start % 4)  # whole frames
        samples = array.array("h", f.read(end - start))
    if sys.byteorder == "big":
        samples.byteswap()
    return max((abs(s) for s in samples), default=0)


def wait_written(g, path, size):
    """Wait until the output holds `size` bytes. The driver writes at the pace the sound would be
    played, so the file is a clock of played sound: its positions stand for moments of it whatever
    the machine's speed. Gives the size then."""
    deadline = time.monotonic() + harness.SCREEN_TIMEOUT
    while os.path.getsize(path) < size:
        if g.proc.poll() is not None or time.monotonic() > deadline:
            raise harness.HarnessError(f"the output stays at {os.path.getsize(path)} bytes, not {size}"
                                       + "\n" + "\n".join(harness.output(g)))
        time.sleep(0.05)
    return os.path.getsize(path)


class DiskAudioTest(unittest.TestCase):
    def test_a_placement_is_heard(self):
        with tempfile.TemporaryDirectory(prefix="kluckerhof-audio-") as tmp:
            raw = os.path.join(tmp, "out.raw")
            with harness.game(BINARY, env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw}) as g:
                self.assertNotIn("Mixer konnte nicht", harness.output(g)[0], "the disk driver opens")
                # The intro has its cue and the menu and play have the music; M in play turns the
                # music off, so that after it only what play itself starts can sound.
                board = harness.start_game(g, "e")
                # Half a second of output mixed while the game runs, before M.
                music_from = os.path.getsize(raw) + IN_FLIGHT
                music_to = wait_written(g, raw, music_from + HALF_SECOND)
                harness.key(g, "m")
                harness.wait_for(g, lambda s: harness.music_line(s) != harness.music_line(board),
                                 "the music line after M")
                quiet_from = os.path.getsize(raw) + IN_FLIGHT

                # Everything written before the click was sent was mixed before it.
                clicked_at = wait_written(g, raw, quiet_from + HALF_SECOND)
                harness.click(g, *harness.cell_middle(2, 2))
                # The pointer stays on the cell until the placement shows, as in harness.place,
                # whose sync by the music key would sound here.
                harness.wait_for(g, lambda s: harness.moves_line(s) != harness.moves_line(board),
                                 "the moves line after the click")
                heard_to = wait_written(g, raw, os.path.getsize(raw) + IN_FLIGHT)
                later_from = heard_to + 2 * HALF_SECOND  # the place cue lasts 0.12 s
                later_to = wait_written(g, raw, later_from + HALF_SECOND)

                harness.move(g, *harness.OFF_BOARD)
                harness.wait_for(g, lambda s: len(harness.filled_cells(s)) == 2, "the pair placed", "audio-placed")
                harness.close_window(g)
                self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])

            music = peak(raw, music_from, music_to)
            self.assertGreater(music, LOUD, f"the music in play, before M (peak {music})")
            self.assertEqual(peak(raw, quiet_from, clicked_at), 0, "silence with the music off, before the click")
            heard = peak(raw, clicked_at, heard_to)
            self.assertGreater(heard, LOUD, f"the place cue between the click and half a second of output after the "
                                            f"placement showed (peak {heard})")
            self.assertEqual(peak(raw, later_from, later_to), 0,
                             "silence again once the cue is over: the placement started no music")


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
