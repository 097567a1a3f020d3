// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The idle baseline: the bare window of bench/bare_window.cpp, kept running the way the game's
// loop runs on a screen that stands still: paced by the game's own frame clock to 60 frames a
// second, its events polled on every frame, nothing drawn after the first frame. What it costs is
// what any such loop costs on the machine; the game's figure above it is the game's own.

#include "game/frame_clock.hpp"

#include <SDL.h>

constexpr int WIDTH_PX = 712;
constexpr int HEIGHT_PX = 572;

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH_PX,
                                          HEIGHT_PX, SDL_WINDOW_SHOWN);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) return 1;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 120, 40));
    SDL_UpdateWindowSurface(window);
    FrameClock clock;
    for (bool running = true; running;) {
        tick(clock);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) running = false;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
