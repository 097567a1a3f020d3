// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Every screen drawn frame after frame from the same state twice: by the game's canvas, which
// redraws only the dirty rectangles, and by a canvas that draws every frame whole. Both frames
// must agree in every pixel, and so must a window that got only the dirty rectangles of each
// frame copied into it, as the game presents them.

#include "render_fixture.hpp"

#include "../unit/fake_io.hpp"

#include "game/screens.hpp"
#include "highscore/store.hpp"
#include "view/draw.hpp"
#include "view/intro.hpp"
#include "view/message.hpp"
#include "view/palette.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

bool same_pops(const std::vector<PopEffect>& a, const std::vector<PopEffect>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].img != b[i].img || a[i].t != b[i].t) return false;
    return true;
}

Grid full_board()
{
    Grid grid{};
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) grid[x][y] = (x + 2 * (y / 2) + y % 2 * 3) % CHICKEN_TYPES;
    return grid;
}

Grid half_board()
{
    Grid grid = full_board();
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y)
            if ((x + y) % 2 == 0) grid[x][y] = EMPTY;
    return grid;
}

// Three placements' worth of pops, each placement's sharing one t, on every tile image.
std::vector<PopEffect> three_generations()
{
    std::vector<PopEffect> pops;
    const double t[] = {0.0, 0.46, 0.92};
    for (int i = 0; i < 36; ++i) pops.push_back({i % 6, i / 6, (i + i / 12) % CHICKEN_TYPES, t[i / 12]});
    return pops;
}

SDL_Point cell_point(int x, int y) { return {20 + 72 * x + 30, 20 + 72 * y + 30}; }
Pair h_pair(int a, int b) { return {{PairCell{0, 0, a}, PairCell{1, 0, b}}, 'h'}; }
Pair v_pair(int a, int b) { return {{PairCell{0, 0, a}, PairCell{0, 1, b}}, 'v'}; }

// One frame: what changes before it (in both states alike), the pointer and the loop's samples.
struct Step {
    std::function<void(GameState&)> change;
    SDL_Point pointer{0, 0};
    int dt = 16;
    SDL_Point mouse_pos{0, 0};
};

Step to(ScreenState state)
{
    return {[state](GameState& g) { g.state = state; }};
}

class DirtyRectangles : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        reference_screen_.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
        window_.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_NE(reference_screen_, nullptr);
        ASSERT_NE(window_, nullptr);
        whole_.target = reference_screen_.get();
        dir_ = std::filesystem::temp_directory_path() / ("kh-identity-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        for (FakeIo* fake : {&game_io_, &reference_io_}) fake->io.scores = ScoreStore{dir_, dir_ / "highscores.json"};
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void write_scores(const std::string& json)
    {
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "highscores.json") << json;
    }

    // One frame's list on both canvases: the game's, presented by its dirty rectangles into the
    // window, and the whole redraw.
    void compare(const DrawList& list)
    {
        for (SDL_Rect r : show(list)) SDL_BlitSurface(screen(), &r, window_.get(), &r);
        forget_shown(whole_);
        draw_frame(whole_, list);
        ASSERT_TRUE(same_pixels(screen(), reference_screen_.get()));
        ASSERT_TRUE(same_pixels(window_.get(), reference_screen_.get())) << "in the window";
    }

    // Runs the steps from the same start through the frame step in two states, comparing the
    // frames, the states and the sound calls they leave.
    void run(const std::string& name, GameState start, const std::vector<Step>& steps)
    {
        GameState game = start;
        GameState reference = start;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(name + ", frame " + std::to_string(i));
            const Step& step = steps[i];
            if (step.change) {
                step.change(game);
                step.change(reference);
            }
            game_io_.pointer = reference_io_.pointer = step.pointer;
            const FrameInput frame{step.dt, step.mouse_pos, false};
            const DrawList list = draw_screen(assets(), game, game_io_.io, frame);
            ASSERT_TRUE(list == draw_screen(assets(), reference, reference_io_.io, frame));
            compare(list);
            ASSERT_TRUE(same_pops(game.pop_effects, reference.pop_effects));
            ASSERT_EQ(game.title_anim_time, reference.title_anim_time);
            ASSERT_EQ(game.intro_y, reference.intro_y);
            ASSERT_EQ(game_io_.calls, reference_io_.calls);
        }
    }

    SurfacePtr reference_screen_;
    SurfacePtr window_;
    Canvas whole_;
    std::filesystem::path dir_;
    FakeIo game_io_;
    FakeIo reference_io_;
};

GameState playing_on(const Grid& grid, Pair hand = h_pair(0, 1), Pair next = v_pair(2, 3))
{
    GameState gs;
    gs.state = ScreenState::playing;
    gs.grid = grid;
    gs.current_pair = hand;
    gs.next_pair = next;
    gs.rescued = 37;
    gs.GOAL_CHICKENS = 128;
    gs.moves = 21;
    return gs;
}

}  // namespace

TEST_F(DirtyRectangles, PlayWithGhostsPreviewAndCounters)
{
    const auto hand = [](Pair p) { return [p](GameState& g) { g.current_pair = p; }; };
    run("play", playing_on(half_board()),
        {
            {{}, {5, 5}},                                              // no ghost
            {{}, cell_point(1, 1)},                                    // a pair that fits, see-through
            {{}, {cell_point(1, 1).x + 30, cell_point(1, 1).y - 25}},  // elsewhere over the same cell
            {{}, {5, 5}},
            {hand(h_pair(2, 3)), cell_point(0, 0)},            // over a taken cell: red
            {hand(h_pair(3, 2)), cell_point(5, 3)},            // hanging right of the board, red
            {hand(v_pair(1, 0)), cell_point(3, 5)},            // hanging below the board under the panel
            {hand(v_pair(2, 2)), {20 + 68 + 1, 20 + 68 + 1}},  // in the gap right of and below a tile
            {[](GameState& g) { g.grid = full_board(); }, cell_point(2, 2)},
            {[](GameState& g) { g.grid[2][2] = EMPTY; }, cell_point(2, 2)},
            {[](GameState& g) { g.grid = empty_grid(); }, cell_point(4, 1)},
            {[](GameState& g) { g.music_on = false; }, cell_point(4, 1)},
            {[](GameState& g) { g.music_on = true; }, cell_point(4, 1)},
            {[](GameState& g) {
                 g.rescued = 128;
                 g.moves = 1000;
                 g.music_on = false;
                 g.next_pair = h_pair(1, 1);
             },
             cell_point(4, 4)},
        });
}

TEST_F(DirtyRectangles, PopEffectsOfSeveralPlacementsAcrossFrames)
{
    GameState start = playing_on(full_board());
    start.pop_effects = three_generations();
    std::vector<Step> steps;
    for (int dt : {0, 16, 17, 16, 33, 16, 1, 16, 16, 16, 50}) steps.push_back({{}, cell_point(2, 3), dt});
    // A new placement's pops join the ones still running.
    steps.push_back({[](GameState& g) {
                         for (int x = 0; x < 6; ++x) g.pop_effects.push_back({x, 4, x % 4, 0.0});
                     },
                     cell_point(2, 3), 16});
    for (int dt : {16, 16, 250, 16}) steps.push_back({{}, cell_point(2, 3), dt});
    run("pops", start, steps);
}

TEST_F(DirtyRectangles, TitleMenuAnimatesAndLightsTheButtonUnderThePointer)
{
    GameState start;
    start.state = ScreenState::menu;
    std::vector<Step> steps;
    const SDL_Point hovers[] = {{0, 0}, {200, 230}, {300, 300}, {500, 400}, {210, 470}, {600, 30}, {700, 70}};
    const int dts[] = {16, 17, 0, 16, 100, 16, 1000};
    // Each hover held for a few frames of the animation, and changed in the middle of it.
    for (int i = 0; i < 42; ++i) steps.push_back({{}, {}, dts[i % 7], hovers[i / 3 % 7]});
    run("menu", start, steps);
}

TEST_F(DirtyRectangles, IntroOverItsWholeScroll)
{
    GameState start;
    std::vector<Step> steps;
    for (double y : {572.0, 300.0, 100.0, -20.25, -640.0, -1400.0}) {
        steps.push_back({[y](GameState& g) { g.intro_y = y; }});
        for (int i = 0; i < 3; ++i) steps.push_back({});  // consecutive frames, half a pixel apart
    }
    run("intro", start, steps);
}

TEST_F(DirtyRectangles, EndScreensOverTheBoardWhilePopsRunOut)
{
    GameState start = playing_on(full_board());
    start.pop_effects = three_generations();
    const auto name = [](const char* n) { return [n](GameState& g) { g.name_input = n; }; };
    run("end screens", start,
        {
            {[](GameState& g) { g.state = ScreenState::gameover; }, cell_point(1, 1)},
            {{}, cell_point(1, 1)},
            {{}, cell_point(2, 2), 40},
            {[](GameState& g) { g.state = ScreenState::victory; }, cell_point(3, 3)},
            {{}, cell_point(3, 3), 33},
            {[](GameState& g) { g.state = ScreenState::enter_name; }, cell_point(0, 5)},
            {name("J"), cell_point(5, 0), 16},
            {name("Jö"), {600, 300}, 16},
            {name("Jörg, der Hühnerretter mit dem viel zu langen Namen"), cell_point(2, 2), 16},
            {name(""), cell_point(2, 2), 300},
            {[](GameState& g) { g.state = ScreenState::gameover; }, cell_point(1, 1)},
            {[](GameState& g) { g.pop_effects = three_generations(); }, cell_point(1, 1), 16},
            {[](GameState& g) { g.state = ScreenState::enter_name; }, cell_point(1, 1), 16},
        });
}

// Every typed name is a new text; one no longer drawn is not kept.
TEST_F(DirtyRectangles, TypedNamesComeAndGo)
{
    GameState start = playing_on(empty_grid());
    start.state = ScreenState::enter_name;
    std::vector<Step> steps;
    for (int i = 0; i < 30; ++i)
        steps.push_back({[i](GameState& g) { g.name_input = "Name " + std::to_string(i % 20); }, cell_point(2, 2)});
    run("names", start, steps);
    const auto kept_line = [this](const std::string& name) {
        const Uint32 white = 240u << 24 | 240u << 16 | 240u << 8 | 255u;
        return canvas().cache.texts.count({assets().font.get(), white, "Name: " + name}) == 1;
    };
    EXPECT_TRUE(kept_line("Name 9"));   // the last frame's
    EXPECT_FALSE(kept_line("Name 5"));  // four frames before
}

TEST_F(DirtyRectangles, HighScoreFileChangedBetweenFramesShowsOnTheNext)
{
    GameState start;
    start.state = ScreenState::highscore;
    const auto file = [this](std::string json) { return [this, json](GameState&) { write_scores(json); }; };
    std::string ten = "[";
    for (int i = 0; i < 10; ++i)
        ten += (i ? "," : "") + std::string("{\"name\":\"Spieler ") + std::to_string(i) +
               "\",\"score\":" + std::to_string(500 - i) + "}";
    ten += "]";
    run("high scores", start,
        {
            {},  // no file yet
            {file(R"([{"name":"Anna","score":128}])")},
            {},
            {file(R"([{"name":"Anna","score":128},{"name":"Bert","score":64}])")},
            {file(R"([{"name":"Anna","score":129},{"name":"Bert","score":64}])")},
            {file(ten)},
            {},
            {file("kaputt")},
            {file(ten)},
            {[this](GameState&) { std::filesystem::remove(dir_ / "highscores.json"); }},
        });
}

TEST_F(DirtyRectangles, JourneyThroughEveryScreen)
{
    GameState start = playing_on(half_board());
    start.state = ScreenState::intro;
    start.pop_effects = three_generations();
    write_scores(R"([{"name":"Anna","score":128}])");
    run("journey", start,
        {
            {},
            {},
            to(ScreenState::menu),
            {},
            to(ScreenState::about),
            {},
            to(ScreenState::highscore),
            {},
            to(ScreenState::about),
            {},
            to(ScreenState::playing),
            {{}, cell_point(1, 2)},
            to(ScreenState::victory),
            {},
            to(ScreenState::enter_name),
            {},
            to(ScreenState::highscore),
            to(ScreenState::gameover),
            {},
            to(ScreenState::menu),
            to(ScreenState::about),
        });
}

// The game's own pictures are opaque; a picture with see-through pixels, or one of another size,
// is scaled and blended over the board, which shows through it. An opaque one hides the board,
// pops and all.
TEST_F(DirtyRectangles, OverlayOverPicturesOfAnyKind)
{
    SurfacePtr see_through = make_alpha_layer(200, 150);
    SDL_FillRect(see_through.get(), nullptr, SDL_MapRGBA(see_through->format, 200, 100, 0, 128));
    const SDL_Rect hole{50, 40, 60, 30};
    SDL_FillRect(see_through.get(), &hole, SDL_MapRGBA(see_through->format, 0, 0, 0, 0));
    SurfacePtr small_opaque = make_alpha_layer(90, 70);
    SDL_FillRect(small_opaque.get(), nullptr, SDL_MapRGBA(small_opaque->format, 20, 140, 90, 255));

    GameState game = playing_on(full_board());
    game.pop_effects = three_generations();
    for (SDL_Surface* picture : {see_through.get(), small_opaque.get(), see_through.get()}) {
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(std::string(picture == small_opaque.get() ? "opaque" : "see-through") + ", frame " +
                         std::to_string(frame));
            advance_pop_effects(game.pop_effects, 16);
            const MessageScene scene{board_scene(game, cell_point(1, 1)), picture, "Titel", "Untertitel", RED};
            compare(paint_message(assets(), scene));
        }
        // Through the hole, scaled 3.56 times to (178, 142) and beyond, the board shows unveiled.
        const Rgba through = at(200, 160);
        EXPECT_EQ(through == rgb(SDL_Color{20, 140, 90, 255}), picture == small_opaque.get());
    }
}

// A story picture that does not hide the window is blended onto the frame before it, every frame
// anew, around the lines as much as under them.
TEST_F(DirtyRectangles, StoryOverASeeThroughPicture)
{
    SurfacePtr see_through = make_alpha_layer(SCREEN_W, SCREEN_H);
    SDL_FillRect(see_through.get(), nullptr, SDL_MapRGBA(see_through->format, 90, 30, 160, 40));
    SurfacePtr small_opaque = make_alpha_layer(300, 200);
    SDL_FillRect(small_opaque.get(), nullptr, SDL_MapRGBA(small_opaque->format, 20, 140, 90, 255));
    for (SDL_Surface* picture : {see_through.get(), small_opaque.get()}) {
        SDL_FillRect(screen(), nullptr, 0);
        SDL_FillRect(reference_screen_.get(), nullptr, 0);
        SDL_FillRect(window_.get(), nullptr, 0);
        forget_shown(canvas());
        IntroScene story{300.0};
        for (int frame = 0; frame < 8; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            DrawList list = paint_intro(assets(), story);
            ASSERT_TRUE(std::holds_alternative<PictureStep>(list.at(0).kind));
            list[0] = {PictureStep{picture, {0, 0}}, {0, 0, picture->w, picture->h}};
            compare(list);
            story.y -= intro_layout::SCROLL_PER_FRAME;
        }
        // Forty of 255 eight times over: the colour has built up far from every line.
        if (picture == see_through.get()) {
            EXPECT_GT(at(700, 560).b, 90);
        }
    }
}

// The name entry while pops of several placements start and end, some of them under the panel,
// with names typed and the pointer moved in between, and once the window's pixels lost.
TEST_F(DirtyRectangles, NameEntryWhilePopsStartAndEnd)
{
    GameState start = playing_on(full_board());
    start.state = ScreenState::enter_name;
    start.name_input = "Jö";
    const auto placement = [](std::vector<PopEffect> pops) {
        return [pops](GameState& g) { g.pop_effects.insert(g.pop_effects.end(), pops.begin(), pops.end()); };
    };
    const auto type = [](const char* text) { return [text](GameState& g) { g.name_input += text; }; };
    // A run across row 3, through the panel and its frame, a column at the right edge, a corner.
    const auto row_3 = placement({{1, 3, 0, 0.0}, {2, 3, 0, 0.0}, {3, 3, 0, 0.0}, {4, 3, 0, 0.0}});
    const auto column_5 = placement({{5, 0, 2, 0.0}, {5, 1, 2, 0.0}, {5, 2, 2, 0.0}});
    const auto corner = placement({{0, 0, 3, 0.0}, {1, 0, 3, 0.0}, {0, 1, 3, 0.0}});
    const auto lost = [this](GameState&) {
        forget_shown(canvas());
        SDL_FillRect(screen(), nullptr, SDL_MapRGB(screen()->format, 255, 0, 255));
    };
    const SDL_Point below = cell_point(2, 5);
    const SDL_Point beside = cell_point(4, 1);
    run("name entry", start,
        {
            {row_3, below},
            {{}, below},
            {column_5, below},  // joins while the first still runs
            {{}, below},
            {type("r"), below},
            {{}, below, 33},
            {corner, below},
            {{}, beside},
            {lost, beside},
            {{}, beside},
            {row_3, beside},  // the same cells pop again as their last pops end
            {{}, beside, 50},
            {{}, beside, 100},
            {{}, beside, 100},
            {{}, beside, 100},
        });
}
