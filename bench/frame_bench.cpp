// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Every screen's frames as the game draws them onto a window-sized surface in the window's format:
// the moving screens (title menu, story, play with 3 and with 36 running clear animations) beside
// their floor, the rotations and blits of the frame's moving pictures alone, which any drawing of
// them costs; the still screens, and every screen's first frame drawn whole, beside one
// full-window opaque blit. The machine is shared and noisy, so every figure is a median over
// interleaved repetitions and only ratios are compared.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/canvas.hpp"
#include "view/draw.hpp"
#include "view/intro.hpp"
#include "view/layout.hpp"
#include "view/title_menu.hpp"

#include <SDL.h>
#include <SDL2_rotozoom.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int FRAME_MS = 16;  // dt of a frame at 60 FPS

struct Bench {
    Assets assets;
    Canvas canvas;  // kept across the frames, as the game keeps it across a run
    SurfacePtr screen;
    SurfacePtr opaque;  // the reference: a window-sized opaque picture in the window's format
    std::filesystem::path score_dir;
};

// Every cell taken, in a pattern without runs of three.
Grid full_board()
{
    Grid grid{};
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) grid[x][y] = (x + 2 * (y / 2) + y % 2 * 3) % CHICKEN_TYPES;
    return grid;
}

// Placements are more than 100 ms apart and a pop lasts 220 ms, so three generations can be
// alive at once; each generation shares one t. `phase` moves them all on, so that consecutive
// frames differ as in the game.
std::vector<PopEffect> live_pops(int count, double phase)
{
    constexpr double generation_t[] = {0.05, 0.05 + 101 / 220.0, 0.05 + 202 / 220.0};
    std::vector<PopEffect> pops;
    for (int i = 0; i < count; ++i)
        pops.push_back({i % GRID_W, i / GRID_W, i % CHICKEN_TYPES, generation_t[i / 12] + phase});
    return pops;
}

// Eight frames of 16 ms, then back: the pops stay alive and every frame differs from the last.
double phase_of(int frame) { return frame % 8 * 16 / 220.0 * 0.1; }

// Full board, the red ghost of a misfit under the pointer and the preview pair.
GameState board_state(ScreenState state)
{
    GameState gs;
    gs.state = state;
    gs.grid = full_board();
    gs.current_pair = {{PairCell{0, 0, 1}, PairCell{1, 0, 2}}, 'h'};
    gs.next_pair = {{PairCell{0, 0, 3}, PairCell{0, 1, 0}}, 'v'};
    gs.rescued = 255;
    gs.moves = 1234;
    gs.GOAL_CHICKENS = 512;
    gs.name_input = "Maximiliane Hühnerfreund";
    return gs;
}

void blit_full_window(benchmark::State& state, Bench& b)
{
    for (auto _ : state) {
        SDL_BlitSurface(b.opaque.get(), nullptr, b.screen.get(), nullptr);
        benchmark::ClobberMemory();
    }
}

// One screen's frames: the state it starts from, and what changes before every frame beside what
// the frame step itself moves on (the title's animation, the story's scroll, the pops' clocks).
struct Screen {
    std::string name;
    GameState start;
    std::function<void(GameState&, int frame)> change;
};

GameState on(ScreenState state)
{
    GameState gs;
    gs.state = state;
    return gs;
}

std::function<void(GameState&, int)> running_pops(int count)
{
    return [count](GameState& gs, int frame) { gs.pop_effects = live_pops(count, phase_of(frame)); };
}

std::vector<Screen> screens()
{
    return {
        {"title_menu", on(ScreenState::menu), {}},
        // Lines 0 to 10 in view: six texts, the most any window-high stretch of the story holds.
        {"intro", on(ScreenState::intro), [](GameState& g, int) { g.intro_y = g.intro_y < 60 ? 100 : g.intro_y; }},
        {"play_3_pops", board_state(ScreenState::playing), running_pops(3)},
        {"play_36_pops", board_state(ScreenState::playing), running_pops(36)},
        {"enter_name_36_pops", board_state(ScreenState::enter_name), running_pops(36)},
        // The still screens: after its first frame each shows what the window already holds.
        {"play_idle", board_state(ScreenState::playing), {}},
        {"gameover", board_state(ScreenState::gameover), {}},
        {"victory", board_state(ScreenState::victory), {}},
        {"enter_name", board_state(ScreenState::enter_name), {}},
        {"highscore", on(ScreenState::highscore), {}},
        {"about", on(ScreenState::about), {}},
    };
}

struct Frames {
    Io io;
    FrameInput input;
};

Frames frames_of(const Bench& b)
{
    Frames f;
    f.io.scores = {b.score_dir, b.score_dir / "highscores.json", nullptr};
    f.io.pointer = [] { return SDL_Point{20 + 72 * 3 + 30, 20 + 72 * 2 + 30}; };
    f.input.dt = FRAME_MS;
    f.input.mouse_pos = {btn_mid.x + 10, btn_mid.y + 10};  // one button lit
    return f;
}

// Runs the screen frame after frame as the game does. `first` forgets what the target shows and
// empties the cache before each frame, so that every frame is drawn whole as a screen's first is.
void frame(benchmark::State& state, Bench& b, const Screen& screen, bool first)
{
    GameState gs = screen.start;
    Frames f = frames_of(b);
    b.canvas.target = b.screen.get();
    forget_shown(b.canvas);
    int n = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            forget_shown(b.canvas);
            b.canvas.cache = {};
            state.ResumeTiming();
        }
        if (screen.change) screen.change(gs, n++);
        benchmark::DoNotOptimize(draw_frame(b.canvas, draw_screen(b.assets, gs, f.io, f.input)));
        benchmark::ClobberMemory();
    }
}

void blit_faded(SDL_Surface* screen, SDL_Surface* picture, SDL_Point at, Uint8 opacity)
{
    SDL_SetSurfaceAlphaMod(picture, opacity);
    SDL_Rect to{at.x, at.y, 0, 0};
    SDL_BlitSurface(picture, nullptr, screen, &to);
}

// The floors: only the moving pictures of each moving screen's frame, rotated and blitted.
void floor_title_menu(benchmark::State& state, Bench& b)
{
    double t = 0.0;
    for (auto _ : state) {
        t += FRAME_MS * title_menu_layout::ANIM_SPEED;
        const double angle = title_menu_layout::ICON_SWAY * std::sin(1.8 * t);
        for (SDL_Surface* icon : {b.assets.chicken_icon_custom_right.get(), b.assets.chicken_icon_custom_left.get()}) {
            const SurfacePtr rotated(rotozoomSurface(icon, angle, title_menu_layout::ICON_ZOOM, SMOOTHING_ON));
            blit_faded(b.screen.get(), rotated.get(), {100, 100}, SDL_ALPHA_OPAQUE);
        }
        benchmark::ClobberMemory();
    }
}

void floor_pops(benchmark::State& state, Bench& b, int count)
{
    int n = 0;
    for (auto _ : state) {
        for (const PopEffect& pop : live_pops(count, phase_of(n++))) {
            const SurfacePtr rotated(rotozoomSurface(b.assets.chicken_images[pop.img].get(), 25.0 * pop.t - 12.0,
                                                     1.0 + 0.25 * (1.0 - pop.t), SMOOTHING_ON));
            blit_faded(b.screen.get(), rotated.get(), {20 + 72 * pop.x, 20 + 72 * pop.y},
                       static_cast<Uint8>(255.0 * (1.0 - pop.t)));
        }
        benchmark::ClobberMemory();
    }
}

// The story's lines in view, each pass blitted from its rendered text.
void floor_intro(benchmark::State& state, Bench& b)
{
    std::vector<SurfacePtr> texts;
    for (int i = 0; i <= 10; ++i) {
        texts.push_back(render_text(b.assets.font.get(), intro_text[i], BLACK));
        texts.push_back(render_text(b.assets.font.get(), intro_text[i], WHITE));
    }
    for (auto _ : state) {
        for (int i = 0; i <= 10; ++i) {
            if (!texts[2 * i]) continue;
            for (const SDL_Point d : intro_layout::OUTLINE_OFFSETS)
                blit_faded(b.screen.get(), texts[2 * i].get(), {30 + d.x, 100 + 40 * i + d.y}, SDL_ALPHA_OPAQUE);
            blit_faded(b.screen.get(), texts[2 * i + 1].get(), {30, 100 + 40 * i}, SDL_ALPHA_OPAQUE);
        }
        benchmark::ClobberMemory();
    }
}

// Keeps the median of every benchmark while the console shows the usual lines.
struct MedianReporter : benchmark::ConsoleReporter {
    std::map<std::string, double> median_us;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            median_us[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

bool set_up(Bench& b)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return false;
    std::filesystem::current_path(BENCH_PROJECT_ROOT);
    b.screen.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
    b.opaque.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
    if (!b.screen || !b.opaque) return false;
    SDL_FillRect(b.opaque.get(), nullptr, SDL_MapRGB(b.opaque->format, 90, 120, 60));
    SDL_SetSurfaceBlendMode(b.opaque.get(), SDL_BLENDMODE_NONE);
    std::string error;
    if (!load_fonts(b.assets) || !load_images(b.assets, b.screen->format, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // Ten entries with names of every length, as the store keeps them.
    b.score_dir = std::filesystem::temp_directory_path() / ("kluckerhof-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(b.score_dir);
    ScoreStore store{b.score_dir, b.score_dir / "highscores.json", nullptr};
    std::vector<ScoreEntry> entries;
    for (int i = 0; i < 10; ++i) entries.push_back({std::string("Hühnerretterin ").substr(0, 4 + i), 512 - 10 * i});
    save_scores(store, entries);
    return load_scores(store).size() == 10;
}

}  // namespace

int main(int argc, char** argv)
{
    Bench b;
    if (!set_up(b)) {
        std::fprintf(stderr, "frame_bench: set-up failed: %s\n", SDL_GetError());
        return 1;
    }
    const auto each = [](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMicrosecond)->MinTime(0.05); };
    each(benchmark::RegisterBenchmark("blit_full_window", [&b](benchmark::State& s) { blit_full_window(s, b); }));
    each(benchmark::RegisterBenchmark("floor_title_menu", [&b](benchmark::State& s) { floor_title_menu(s, b); }));
    each(benchmark::RegisterBenchmark("floor_intro", [&b](benchmark::State& s) { floor_intro(s, b); }));
    each(benchmark::RegisterBenchmark("floor_play_3_pops", [&b](benchmark::State& s) { floor_pops(s, b, 3); }));
    each(benchmark::RegisterBenchmark("floor_play_36_pops", [&b](benchmark::State& s) { floor_pops(s, b, 36); }));
    each(benchmark::RegisterBenchmark("floor_enter_name_36_pops", [&b](benchmark::State& s) { floor_pops(s, b, 36); }));
    const std::vector<Screen> all = screens();
    for (const Screen& screen : all) {
        each(benchmark::RegisterBenchmark(screen.name.c_str(),
                                          [&b, &screen](benchmark::State& s) { frame(s, b, screen, false); }));
        each(benchmark::RegisterBenchmark((screen.name + ".first").c_str(),
                                          [&b, &screen](benchmark::State& s) { frame(s, b, screen, true); }));
    }

    // Defaults the command line may override: interleaved repetitions, medians only.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=15";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {reps.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto median = [&](const std::string& name) {
        const auto found = reporter.median_us.find(name);
        return found == reporter.median_us.end() ? -1.0 : found->second;
    };
    const double blit = median("blit_full_window");
    std::printf("\nfull-window blit: %.1f us (median); at 60 frames a second 1 ms a frame is 6 %% of a core\n", blit);
    std::printf("%-20s %10s %10s %8s %14s\n", "screen", "frame us", "floor us", "/floor", "first (blits)");
    for (const Screen& screen : all) {
        const double us = median(screen.name);
        const double floor = median("floor_" + screen.name);
        const double first = median(screen.name + ".first");
        if (floor > 0)
            std::printf("%-20s %10.1f %10.1f %8.2f %14.2f\n", screen.name.c_str(), us, floor, us / floor, first / blit);
        else
            std::printf("%-20s %10.1f %10s %8s %14.2f\n", screen.name.c_str(), us, "-", "-", first / blit);
    }
    std::filesystem::remove_all(b.score_dir);
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
