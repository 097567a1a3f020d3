// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Start-up in order, the main loop, shutdown.

#include "game/program.hpp"

#include "board/board.hpp"
#include "game/assets.hpp"
#include "game/audio.hpp"
#include "game/controllers.hpp"
#include "game/frame_clock.hpp"
#include "game/io.hpp"
#include "game/present.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/canvas.hpp"
#include "view/layout.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>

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

// SDL falls back to the invisible window both when DISPLAY is unset and when the display it names
// cannot be opened.
std::string no_display_message()
{
    const char* named = std::getenv("DISPLAY");
    if (!named || !*named) return "Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt).";
    return std::string("Kein Bildschirm gefunden: Die Anzeige \"") + named +
           "\" aus DISPLAY konnte nicht geöffnet werden.";
}

Rng seeded_rng()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return Rng(seed);
}

// The window with its surface got, shown, or nullptr (with SDL's error).
WindowPtr window_with_surface(Presenter& presenter)
{
    SDL_Rect usable{0, 0, SCREEN_W, SCREEN_H};
    SDL_GetDisplayUsableBounds(0, &usable);
    const SDL_Point place = window_place(usable);
    WindowPtr window(SDL_CreateWindow(CAPTION, place.x, place.y, SCREEN_W, SCREEN_H, SDL_WINDOW_HIDDEN));
    if (!window) return nullptr;
    if (follows_compositor_sizes(SDL_GetCurrentVideoDriver())) SDL_SetWindowResizable(window.get(), SDL_TRUE);
    presenter = Presenter{};
    presenter.window = window.get();
    if (!frame_target(presenter)) return nullptr;
    // Shown once it has a surface, so that a window given up for another framebuffer never shows.
    SDL_ShowWindow(window.get());
    return window;
}

// On X11 the window surface is best handed to the server as shared memory; the texture path costs
// several blits a frame. But that surface takes only the visuals SDL can describe as a pixel
// format, not a 30-bit deep-colour one. SDL picks its framebuffer once per video start and reads
// the hint then, so after a refusal the window goes, video starts again on SDL's own framebuffer
// (a texture, drawn by whatever renders there), and the window is made anew.
WindowPtr open_window(Presenter& presenter)
{
    if (!shared_memory_framebuffer(SDL_GetCurrentVideoDriver())) return window_with_surface(presenter);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (WindowPtr window = window_with_surface(presenter)) return window;
    std::fprintf(stderr, "Kluckerhof!: Fenster ohne gemeinsamen Speicher (%s), mit SDLs eigenem Bildspeicher.\n",
                 SDL_GetError());
    presenter = Presenter{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    return window_with_surface(presenter);
}

// The loop's samples for one frame, taken after pacing it; the pointer in game pixels.
FrameInput next_frame(FrameClock& clock, const Presenter& presenter)
{
    FrameInput frame;
    frame.dt = tick(clock);
    const Uint32 buttons = SDL_GetMouseState(&frame.mouse_pos.x, &frame.mouse_pos.y);
    frame.mouse_pos = window_to_game(presenter.picture, frame.mouse_pos);
    frame.mouse_pressed = (buttons & SDL_BUTTON_LMASK) != 0;
    return frame;
}

// A frame that cannot be shown is tried again on the next; a few in a row end the game rather
// than letting it run unseen (see the loop).
// Gives whether the frame changed anything in the window.
bool draw_and_show(Presenter& presenter, Canvas& canvas, const Assets& assets, GameState& gs, Io& io,
                   const FrameInput& frame)
{
    return !show_frame(presenter, canvas, draw_screen(assets, gs, io, frame)).empty();
}

// A frame that changed nothing on a screen where nothing moves by itself is followed by no other
// until an event comes (or the screen's own time to look again): the loop sleeps instead of pacing
// empty frames.
void rest(FrameClock& clock, const GameState& gs)
{
    const int timeout_ms = rest_ms(gs);
    if (timeout_ms == 0) return;
    SDL_WaitEventTimeout(nullptr, timeout_ms);
    restart(clock);
}

int run(const GameStartHook& game_started)
{
    Io io;
    io.scores = open_store();
    io.game_started = game_started;

    // Everything runs on this one thread, in this order: the media library, the sound, the window,
    // the frame clock, the fonts, the cues, the game state, the pictures; then the loop, whose
    // first frame is the first one shown.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0)
        return fail(std::string("SDL konnte nicht gestartet werden: ") + SDL_GetError());
    if (!has_visible_video_driver()) return fail(no_display_message());
    if (TTF_Init() != 0) return fail(std::string("SDL konnte nicht gestartet werden: ") + TTF_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        return fail(std::string("SDL konnte nicht gestartet werden: ") + IMG_GetError());
    const std::shared_ptr<Audio> audio = open_audio();
    io.sound = sound_of(audio);

    Presenter presenter;
    const WindowPtr window = open_window(presenter);
    if (!window) return fail(std::string("Fenster konnte nicht geöffnet werden: ") + SDL_GetError());
    const SDL_Surface* screen = presenter.window_surface;

    FrameClock clock;
    Assets assets;
    if (!load_fonts(assets)) return fail(std::string("Keine Schrift gefunden: ") + TTF_GetError());
    if (audio) load_cues(*audio);
    GameState gs;
    std::string error;
    if (!load_images(assets, screen->format, error)) return fail(error);
    Canvas canvas;  // its cache of pictures goes before the assets they were made from

    io.rng = seeded_rng();
    gs.current_pair = new_pair(io.rng);
    io.ticks_ms = [] { return SDL_GetTicks(); };
    io.pointer = [&presenter] {
        SDL_Point p{};
        SDL_GetMouseState(&p.x, &p.y);
        return window_to_game(presenter.picture, p);
    };

    CommandReader reader;
    Controllers controllers;  // SDL announces those plugged in before the run as added, too
    while (gs.running) {
        const FrameInput frame = next_frame(clock, presenter);
        reader.picture = presenter.picture;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            note_window_event(presenter, event);
            note_controller_event(controllers, event);
            handle_loop_event(gs, reader, io, frame, event);
        }
        if (gs.fullscreen != presenter.fullscreen) {
            set_fullscreen(presenter, gs.fullscreen);
            gs.fullscreen = presenter.fullscreen;
        }
        const bool changed = draw_and_show(presenter, canvas, assets, gs, io, frame);
        if (presenting_failed(presenter))
            return fail(std::string("Das Bild kann nicht gezeigt werden: ") + SDL_GetError());
        // A frame that could not be shown is tried again on the next, without a rest.
        if (!changed && presenter.failed_presents == 0 && gs.running) rest(clock, gs);
    }
    return 0;
}

}  // namespace

void handle_loop_event(GameState& gs, CommandReader& reader, Io& io, const FrameInput& frame, const SDL_Event& event)
{
    if (const std::optional<Command> command = read_command(reader, event)) handle_command(gs, io, frame, *command);
}

int run_program(const GameStartHook& game_started)
{
    const int status = run(game_started);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
