#include "game/frame_clock.hpp"

int tick(FrameClock& clock)
{
    const Uint64 per_second = SDL_GetPerformanceFrequency();
    const Uint64 period = per_second / FPS;
    Uint64 now = SDL_GetPerformanceCounter();
    if (clock.last == 0) clock.last = now;
    if (now - clock.last < period) {
        const Uint64 wait_ms = (period - (now - clock.last)) * 1000 / per_second;
        if (wait_ms > 0) SDL_Delay(static_cast<Uint32>(wait_ms));
        // SDL_Delay sleeps in whole ms; spin out the rest so frames stay at most FPS a second.
        while ((now = SDL_GetPerformanceCounter()) - clock.last < period) {
        }
    }
    const int dt = static_cast<int>((now - clock.last) * 1000 / per_second);
    clock.last = now;
    return dt;
}
