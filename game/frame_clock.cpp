// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/frame_clock.hpp"

int tick(FrameClock& clock)
{
    const Uint64 per_second = SDL_GetPerformanceFrequency();
    const Uint64 period = per_second / FPS;
    Uint64 now = SDL_GetPerformanceCounter();
    if (clock.last == 0) {
        // The first frame has no frame before it to keep its distance from: it goes up at once.
        clock.last = now;
        return 0;
    }
    if (now - clock.last < period) {
        // Rounded up to whole ms, so that frames never come more than FPS times a second; sleeping
        // rather than spinning keeps an idle game cheap.
        const Uint64 remaining = period - (now - clock.last);
        SDL_Delay(static_cast<Uint32>((remaining * 1000 + per_second - 1) / per_second));
        now = SDL_GetPerformanceCounter();
    }
    const int dt = static_cast<int>((now - clock.last) * 1000 / per_second);
    clock.last = now;
    return dt;
}

void restart(FrameClock& clock) { clock.last = 0; }
