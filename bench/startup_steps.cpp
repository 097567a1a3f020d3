// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Start-up step by step: runs the game's own loading functions one at a time, in the game's order,
// and prints how long each took, up to the first frame shown, which the game shows once
// everything is loaded.
// bench/measure_binary.py runs this in the same private X server as the game and prints the
// medians beside the game's start-up.
//
// Output on stdout, one step a line: "<step>\t<wall ms>\t<cpu ms>\t<peak RSS MB>", the CPU time
// being the main thread's (on a shared machine it varies far less than the wall time) and the peak
// resident memory the process's so far. The first line, "main\t<s>\t<cpu ms>\t<peak RSS MB>", gives the CLOCK_MONOTONIC
// reading on entering main, so that the caller can tell the time from its launch to main (loading and linking the
// libraries), and the CPU time the process had used by then.

#include "game/assets.hpp"
#include "game/audio.hpp"
#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/canvas.hpp"
#include "view/draw.hpp"
#include "view/layout.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

namespace {

double ms_of(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// VmHWM from /proc/self/status.
double peak_rss_mb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0.0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return static_cast<double>(kb) / 1024.0;
}

struct Steps {
    double wall_ms = ms_of(CLOCK_MONOTONIC);
    double cpu_ms = ms_of(CLOCK_THREAD_CPUTIME_ID);
};

void step(Steps& steps, const std::string& name)
{
    const Steps now;
    std::printf("%s\t%.3f\t%.3f\t%.1f\n", name.c_str(), now.wall_ms - steps.wall_ms, now.cpu_ms - steps.cpu_ms,
                peak_rss_mb());
    steps = now;
}

int fail(const std::string& error)
{
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int, char**)
{
    Steps steps;
    std::printf("main\t%.6f\t%.3f\t%.1f\n", steps.wall_ms * 1e-3, ms_of(CLOCK_PROCESS_CPUTIME_ID), peak_rss_mb());

    Io io;
    io.scores = open_store();
    step(steps, "score store");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return fail(SDL_GetError());
    step(steps, "SDL video");
    if (TTF_Init() != 0) return fail(TTF_GetError());
    step(steps, "TTF");
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return fail(IMG_GetError());
    step(steps, "IMG");
    std::shared_ptr<Audio> audio = open_audio();
    io.sound = sound_of(audio);
    step(steps, "audio device");
    SDL_Window* window =
        SDL_CreateWindow("steps", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_W, SCREEN_H, SDL_WINDOW_SHOWN);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) return fail(SDL_GetError());
    step(steps, "window");

    // fontconfig reads its configuration on its first use; timed apart from the first font.
    FcInit();
    step(steps, "fontconfig set-up");
    Assets assets;
    FontLookups font_lookups;
    for (const auto& [font, size] : {std::pair{&assets.font, FONT_SIZE}, std::pair{&assets.font_big, FONT_BIG_SIZE},
                                     std::pair{&assets.font_title, FONT_TITLE_SIZE}}) {
        font->reset(load_font(size, font_lookups));
        if (!*font) return fail(TTF_GetError());
        step(steps, "font " + std::to_string(size));
    }
    if (audio) load_cues(*audio);
    step(steps, "cues");
    GameState gs;

    // The pictures one at a time, as load_images loads them. The menu's picture is window-sized,
    // so it is only converted to the window's format.
    std::string error;
    assets.menu_bg = load_picture("assets/BG.png", error, screen->format->format);
    if (!assets.menu_bg) return fail(error);
    step(steps, "picture BG.png");
    for (auto [picture, file] :
         {std::pair{&assets.gameover_bg, "GameOverScreen"}, std::pair{&assets.victory_bg, "WinScreen"},
          std::pair{&assets.chicken_icon_custom_right, "chickensleep"},
          std::pair{&assets.chicken_icon_custom_left, "chickensleep1"}}) {
        *picture = load_picture(std::string("assets/") + file + ".png", error);
        if (!*picture) return fail(error);
        step(steps, std::string("picture ") + file + ".png");
    }
    assets.intro_bg = assets.gameover_bg.get();
    for (int i = 0; i < CHICKEN_TYPES; ++i) {
        const SurfacePtr tile = load_picture("assets/chicken" + std::to_string(i) + ".png", error);
        if (!tile) return fail(error);
        assets.chicken_images[i] = scale_smooth(tile.get(), TILE_PAINTED, TILE_PAINTED);
        step(steps, "picture chicken" + std::to_string(i) + ".png");
    }

    Canvas canvas;
    canvas.target = screen;
    draw_frame(canvas, draw_screen(assets, gs, io, FrameInput{}));
    SDL_UpdateWindowSurface(window);
    step(steps, "first frame shown");

    canvas = Canvas{};
    assets = Assets{};
    io.sound = Sound{};
    audio.reset();
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
