// The worst frame of every screen, drawn onto a window-sized surface in the window's format, as a
// ratio to one full-window opaque blit measured in the same run. The machine is shared and noisy,
// so every figure is a median over interleaved repetitions and only ratios are compared.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/layout.hpp"
#include "view/view_cache.hpp"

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

Bench* bench = nullptr;

void blit_full_window(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_BlitSurface(bench->opaque.get(), nullptr, bench->screen.get(), nullptr);
        benchmark::ClobberMemory();
    }
}

// Draws the screen of `gs` every iteration; `reset` puts back what the painter advanced.
void frame(benchmark::State& state, GameState gs, const std::function<void(GameState&)>& reset)
{
    Io io;
    io.scores = {bench->score_dir, bench->score_dir / "highscores.json", nullptr};
    io.pointer = [] { return SDL_Point{20 + 72 * 3 + 30, 20 + 72 * 2 + 30}; };
    FrameInput input;
    input.dt = FRAME_MS;
    input.mouse_pos = {btn_mid.x + 10, btn_mid.y + 10};  // one button lit
    for (auto _ : state) {
        if (reset) reset(gs);
        draw_screen(bench->screen.get(), bench->assets, bench->cache, gs, io, input);
        benchmark::ClobberMemory();
    }
}

void reset_pops(GameState& gs) { gs.pop_effects = live_pops(); }

void play(benchmark::State& s) { frame(s, board_state(ScreenState::playing), reset_pops); }
void gameover(benchmark::State& s) { frame(s, board_state(ScreenState::gameover), reset_pops); }
void victory(benchmark::State& s) { frame(s, board_state(ScreenState::victory), reset_pops); }
void enter_name(benchmark::State& s) { frame(s, board_state(ScreenState::enter_name), reset_pops); }

// Not worst cases: the same screens once the animations are over and the pointer rests, as when
// the game idles there.
void play_idle(benchmark::State& s) { frame(s, board_state(ScreenState::playing), {}); }
void enter_name_idle(benchmark::State& s) { frame(s, board_state(ScreenState::enter_name), {}); }

void title_menu(benchmark::State& s)
{
    GameState gs;
    gs.state = ScreenState::menu;
    frame(s, gs, {});  // the animation runs on: every frame turns the icons anew
}

void intro(benchmark::State& s)
{
    GameState gs;
    gs.state = ScreenState::intro;
    // Lines 0 to 10 in view: six texts, the most any window-high stretch of the story holds.
    frame(s, gs, [](GameState& g) { g.intro_y = 100; });
}

void highscore(benchmark::State& s)
{
    GameState gs;
    gs.state = ScreenState::highscore;
    frame(s, gs, {});
}

void about(benchmark::State& s)
{
    GameState gs;
    gs.state = ScreenState::about;
    frame(s, gs, {});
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
    const ScoreStore store{b.score_dir, b.score_dir / "highscores.json", nullptr};
    std::vector<ScoreEntry> entries;
    for (int i = 0; i < 10; ++i) entries.push_back({std::string("Hühnerretterin ").substr(0, 4 + i), 512 - 10 * i});
    save_scores(store, entries);
    return load_scores(store).size() == 10;
}

}  // namespace

int main(int argc, char** argv)
{
    Bench b;
    bench = &b;
    if (!set_up(b)) {
        std::fprintf(stderr, "frame_bench: set-up failed: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<std::pair<std::string, void (*)(benchmark::State&)>> frames = {
        {"blit_full_window", blit_full_window}, {"play", play}, {"title_menu", title_menu},
        {"intro", intro}, {"gameover", gameover}, {"victory", victory}, {"enter_name", enter_name},
        {"highscore", highscore}, {"about", about}, {"play_idle", play_idle}, {"enter_name_idle", enter_name_idle}};
    for (const auto& [name, fn] : frames)
        benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMicrosecond)->MinTime(0.05);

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

    const double blit = reporter.median_us["blit_full_window"];
    std::printf("\n%-18s %12s %10s\n", "frame", "median us", "blits");
    for (const auto& [name, fn] : frames) {
        if (!reporter.median_us.count(name)) continue;  // filtered out
        std::printf("%-18s %12.1f %10.2f\n", name.c_str(), reporter.median_us[name],
                    blit > 0 ? reporter.median_us[name] / blit : 0.0);
    }
    std::filesystem::remove_all(b.score_dir);
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
