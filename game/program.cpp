// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Start-up in order, the main loop, shutdown.

#include "game/program.hpp"

#include "board/board.hpp"
#include "game/assets.hpp"
#include "game/audio.hpp"
#include "game/frame_clock.hpp"
#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/layout.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

constexpr const char* CAPTION = "Kluckerhof! \xF0\x9F\x90\x94";

int fail(const std::string& message)
{
    std::fprintf(stderr, "Kluckerhof!: %s\n", message.c_str());
    return 1;
}

// Without a display and without an explicit driver choice SDL quietly falls back to an invisible
// offscreen window, and the game would run unseen until killed.
bool has_visible_video_driver()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

Rng seeded_rng()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return Rng(seed);
}

// The loop's samples for one frame, taken after pacing it.
FrameInput next_frame(FrameClock& clock)
{
    FrameInput frame;
    frame.dt = tick(clock);
    const Uint32 buttons = SDL_GetMouseState(&frame.mouse_pos.x, &frame.mouse_pos.y);
    frame.mouse_pressed = (buttons & SDL_BUTTON_LMASK) != 0;
    return frame;
}

void show_frame(SDL_Window* window, SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs,
                Io& io, const FrameInput& frame)
{
    draw_screen(screen, assets, cache, gs, io, frame);
    SDL_UpdateWindowSurface(window);
}

int run(const FrameHook& after_events)
{
    Io io;
    io.scores = open_store();

    // The story's font and picture are loaded while SDL opens the display and the window: they
    // touch neither, and SDL_ttf is used by no other thread until the join.
    if (TTF_Init() != 0) return fail(std::string("SDL konnte nicht gestartet werden: ") + SDL_GetError());
    Assets assets;
    std::string error;
    bool first_screen_loaded = false;
    std::jthread first_screen([&assets, &error, &first_screen_loaded] {
        if (!load_first_screen_font(assets))
            error = std::string("Keine Schrift gefunden: ") + TTF_GetError();  // the error is this thread's
        else
            first_screen_loaded = load_first_screen_images(assets, error);
        SDL_TLSCleanup();  // SDL frees a thread's error text itself only for the threads it made
    });

    // The window surface is handed to X11 directly; the texture path costs several blits a frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return fail(std::string("SDL konnte nicht gestartet werden: ") + SDL_GetError());
    if (!has_visible_video_driver()) return fail("Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt).");

    io.sound = open_audio();

    const WindowPtr window(SDL_CreateWindow(CAPTION, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_W,
                                            SCREEN_H, SDL_WINDOW_SHOWN));
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window.get()) : nullptr;
    if (!screen) return fail(std::string("Fenster konnte nicht geöffnet werden: ") + SDL_GetError());

    first_screen.join();
    if (!first_screen_loaded) return fail(error);
    FrameClock clock;
    GameState gs;
    ViewCache cache;  // what the painters keep between frames; dropped before the assets it was made from

    // The story's first frame goes up before everything else is loaded. Its events wait for the
    // loop, so that a file failing to load below still ends start-up before any input is taken.
    show_frame(window.get(), screen, assets, cache, gs, io, next_frame(clock));

    if (!load_other_fonts(assets)) return fail(std::string("Keine Schrift gefunden: ") + TTF_GetError());
    load_cues(io.sound);
    if (!load_other_images(assets, screen->format, error)) return fail(error);

    io.rng = seeded_rng();
    gs.current_pair = new_pair(io.rng);
    io.ticks_ms = [] { return SDL_GetTicks(); };
    io.pointer = [] {
        SDL_Point p{};
        SDL_GetMouseState(&p.x, &p.y);
        return p;
    };

    while (gs.running) {
        const FrameInput frame = next_frame(clock);
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle_loop_event(gs, io, frame, event);
        if (after_events) after_events(gs);
        show_frame(window.get(), screen, assets, cache, gs, io, frame);
    }
    return 0;
}

}  // namespace

void handle_loop_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event)
{
    // A close request ends the loop after this frame; the frame's later events still count.
    if (event.type == SDL_QUIT) gs.running = false;
    handle_event(gs, io, frame, event);
}

int run_program(const FrameHook& after_events)
{
    const int status = run(after_events);
    close_audio();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
