// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The worst frame of every screen, drawn onto a window-sized surface in the window's format, as a
// ratio to one full-window opaque blit measured in the same run. The machine is shared and noisy,
// so every figure is a median over interleaved repetitions and only ratios are compared.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/fast_canvas.hpp"
#include "view/layout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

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
    ViewCache cache;  // kept across the frames, as the game keeps it across a run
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
// alive at once; each generation shares one t.
std::vector<PopEffect> live_pops()
{
    constexpr double generation_t[] = {0.05, 0.05 + 101 / 220.0, 0.05 + 202 / 220.0};
    std::vector<PopEffect> pops;
    for (int i = 0; i < GRID_W * GRID_H; ++i)
        pops.push_back({i % GRID_W, i / GRID_W, i % CHICKEN_TYPES, generation_t[i / 12]});
    return pops;
}

// Full board, 36 pops, the red ghost of a misfit under the pointer and the preview pair.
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

// One screen's frame: the state it starts from, and what to put back before every frame (what the
// painter advanced), or nothing where the frame runs on as in the game. A shown screen's frames
// each reach the window, as in the game, so that a moving frame draws only where it moved.
struct Screen {
    std::string name;
    GameState start;
    std::function<void(GameState&)> reset;
    bool shown = false;
};

GameState on(ScreenState state)
{
    GameState gs;
    gs.state = state;
    return gs;
}

void reset_pops(GameState& gs) { gs.pop_effects = live_pops(); }

std::vector<Screen> screens()
{
    return {
        {"play", board_state(ScreenState::playing), reset_pops},
        {"title_menu", on(ScreenState::menu), {}},  // every frame turns the icons anew
        // Lines 0 to 10 in view: six texts, the most any window-high stretch of the story holds.
        {"intro", on(ScreenState::intro), [](GameState& g) { g.intro_y = 100; }},
        {"gameover", board_state(ScreenState::gameover), reset_pops},
        {"victory", board_state(ScreenState::victory), reset_pops},
        {"enter_name", board_state(ScreenState::enter_name), reset_pops},
        {"highscore", on(ScreenState::highscore), {}},
        {"about", on(ScreenState::about), {}},
        // Not worst cases: the board screens once the animations are over and the pointer rests,
        // as when the game idles there.
        {"play_idle", board_state(ScreenState::playing), {}},
        {"enter_name_idle", board_state(ScreenState::enter_name), {}},
        // Nor these: the moving screens running on in the game, every frame shown.
        {"title_menu_shown", on(ScreenState::menu), {}, true},
        {"intro_shown", on(ScreenState::intro), [](GameState& g) { g.intro_y = g.intro_y < -300 ? 100 : g.intro_y; },
         true},
        {"enter_name_shown", board_state(ScreenState::enter_name), reset_pops, true},
    };
}

// Draws the screen every iteration. `first` empties the cache before each frame, as on the first
// frame of a screen; otherwise the cache is kept across the frames, as the game keeps it.
void frame(benchmark::State& state, Bench& b, const Screen& screen, bool first)
{
    GameState gs = screen.start;
    Io io;
    io.scores = {b.score_dir, b.score_dir / "highscores.json", nullptr};
    io.pointer = [] { return SDL_Point{20 + 72 * 3 + 30, 20 + 72 * 2 + 30}; };
    FrameInput input;
    input.dt = FRAME_MS;
    input.mouse_pos = {btn_mid.x + 10, btn_mid.y + 10};  // one button lit
    const Canvas canvas = fast_canvas(b.screen.get(), b.cache);
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            b.cache = {};
            state.ResumeTiming();
        }
        if (screen.reset) screen.reset(gs);
        draw_screen(canvas, b.assets, gs, io, input);
        if (screen.shown && !frame_unchanged(b.cache)) frame_presented(b.cache, true);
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

    // In full-window blits: every frame as the game draws it, and the first frame of the screen.
    const double blit = reporter.median_us["blit_full_window"];
    const auto ratio = [&](const std::string& name) {
        const auto found = reporter.median_us.find(name);
        return found == reporter.median_us.end() || blit <= 0 ? -1.0 : found->second / blit;
    };
    std::printf("\nfull-window blit: %.1f us (median)\n%-18s %12s %12s\n", blit, "frame", "blits", "first frame");
    for (const Screen& screen : all)
        if (ratio(screen.name) >= 0)
            std::printf("%-18s %12.2f %12.2f\n", screen.name.c_str(), ratio(screen.name),
                        ratio(screen.name + ".first"));
    std::filesystem::remove_all(b.score_dir);
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
