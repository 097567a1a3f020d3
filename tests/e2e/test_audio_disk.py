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
LOUD = 300  # peak sample value that counts as heard; silence is exactly 0


def peak(path, start, end):
    """The largest sample magnitude in bytes [start, end) of the raw output."""
    with open(path, "rb") as f:
        f.seek(start - start % 4)  # whole frames
        samples = array.array("h", f.read(end - start))
    if sys.byteorder == "big":
        samples.byteswap()
    return max((abs(s) for s in samples), default=0)


class DiskAudioTest(unittest.TestCase):
    def test_a_placement_is_heard(self):
        with tempfile.TemporaryDirectory(prefix="kluckerhof-audio-") as tmp:
            raw = os.path.join(tmp, "out.raw")
            with harness.game(BINARY, env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw}) as g:
                self.assertNotIn("Mixer konnte nicht", harness.output(g)[0], "the disk driver opens")
                # The intro has its cue and the menu and play have the music; M in play turns the
                # music off, so that after it only what play itself starts can sound.
                harness.start_game(g, "e")
                music_from = os.path.getsize(raw)
                time.sleep(0.5)
                music_to = os.path.getsize(raw)
                harness.key(g, "m")
                time.sleep(0.5)  # what was mixed before M has been written by now

                quiet_from = os.path.getsize(raw)
                time.sleep(0.5)
                clicked_at = os.path.getsize(raw)
                harness.click(g, *harness.cell_middle(2, 2))
                harness.move(g, *harness.OFF_BOARD)  # no ghost in the screenshot below
                time.sleep(0.5)
                heard_to = os.path.getsize(raw)
                time.sleep(1.0)  # the place cue lasts 0.12 s
                later_from = os.path.getsize(raw)
                time.sleep(0.5)
                later_to = os.path.getsize(raw)

                shot = harness.screenshot(g, "audio-placed")
                self.assertEqual(len(harness.filled_cells(shot)), 2, "the click placed a pair")
                harness.close_window(g)
                self.assertEqual(harness.wait_exit(g), 0, harness.output(g)[1])

            # Real time, roughly: otherwise the stretches below would not match the moments.
            rate = (later_to - quiet_from) / 3.0
            self.assertTrue(0.5 * BYTES_PER_SECOND < rate < 1.5 * BYTES_PER_SECOND,
                            f"the output grows at {rate:.0f} bytes/s, not about {BYTES_PER_SECOND}")
            music = peak(raw, music_from, music_to)
            self.assertGreater(music, LOUD, f"the music in play, before M (peak {music})")
            self.assertEqual(peak(raw, quiet_from, clicked_at), 0, "silence with the music off, before the click")
            heard = peak(raw, clicked_at, heard_to)
            self.assertGreater(heard, LOUD, f"the place cue in the half second after the click (peak {heard})")
            self.assertEqual(peak(raw, later_from, later_to), 0,
                             "silence again once the cue is over: the placement started no music")


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
