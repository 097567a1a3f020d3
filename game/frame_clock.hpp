// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Paces the loop to at most FPS frames a second and measures each frame's length.

#include <SDL.h>

inline constexpr int FPS = 60;

struct FrameClock {
    Uint64 last = 0;  // performance-counter reading at the previous frame
};

// Waits until at least 1/FPS s has passed since the previous frame; gives that time in whole ms.
// The first frame waits for nothing and is 0 ms long.
int tick(FrameClock& clock);
// After the loop slept: the next frame is a first frame again, measured from the wake-up, so that
// an animation the waking event starts plays from its beginning.
void restart(FrameClock& clock);
