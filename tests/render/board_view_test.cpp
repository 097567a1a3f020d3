// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/board_view.hpp"

#include "render_fixture.hpp"

#include "game/screens.hpp"
#include "game/state.hpp"
#include "view/draw.hpp"
#include "view/palette.hpp"

#include <SDL2_rotozoom.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace {

constexpr Rgba EMPTY_CELL{60, 65, 80, 255};
constexpr SDL_Point AWAY{0, 0};  // a pointer that puts no ghost on the board
constexpr int INFO_PANEL_TOP = 466;

Pair horizontal(int first, int second) { return {{PairCell{0, 0, first}, PairCell{1, 0, second}}, 'h'}; }
Pair vertical(int first, int second) { return {{PairCell{0, 0, first}, PairCell{0, 1, second}}, 'v'}; }

SDL_Point cell_origin(int x, int y) { return {20 + 72 * x, 20 + 72 * y}; }

// An image laid onto the screen with an overall opacity and maybe a tint.
struct Layer {
    SDL_Surface* image;
    SDL_Point at;
    int opacity;
    std::optional<SDL_Color> tint;

    bool covers(int x, int y) const { return x >= at.x && x < at.x + image->w && y >= at.y && y < at.y + image->h; }
};

Layer layer(SDL_Surface* image, SDL_Point at, int opacity = 255, std::optional<SDL_Color> tint = std::nullopt)
{
    return {image, at, opacity, tint};
}

// The pixel the layer should leave over `below`, worked out in real numbers: a tint multiplies every
// channel, alpha included (taking the opacity as the layer's alpha); the overall opacity then scales
// alpha once more.
Rgba composite(const Layer& layer, int x, int y, Rgba below)
{
    const Rgba s = pixel_at(layer.image, x - layer.at.x, y - layer.at.y);
    double r = s.r, g = s.g, b = s.b, a = s.a / 255.0;
    if (layer.tint) {
        r *= layer.tint->r / 255.0;
        g *= layer.tint->g / 255.0;
        b *= layer.tint->b / 255.0;
        a *= layer.opacity / 255.0;
    }
    a *= layer.opacity / 255.0;
    const auto mix = [a](double top, int bottom) { return static_cast<int>(std::lround(top * a + bottom * (1 - a))); };
    return {mix(r, below.r), mix(g, below.g), mix(b, below.b), 255};
}

// SDL's own blending is up to 3 steps off the exact value, and the rounded tint adds at most one more;
// every fault looked for here is far larger.
constexpr int TOLERANCE = 4;

bool near(Rgba a, Rgba b)
{
    return std::abs(a.r - b.r) <= TOLERANCE && std::abs(a.g - b.g) <= TOLERANCE && std::abs(a.b - b.b) <= TOLERANCE;
}

// Compares every pixel of `region` (clipped to the screen) with the expected one.
::testing::AssertionResult region_matches(SDL_Surface* screen, SDL_Rect region,
                                          const std::function<Rgba(int, int)>& expected)
{
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&region, &whole, &clipped)) return ::testing::AssertionSuccess();
    int wrong = 0;
    std::ostringstream first;
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y)
        for (int x = clipped.x; x < clipped.x + clipped.w; ++x) {
            const Rgba want = expected(x, y);
            const Rgba got = pixel_at(screen, x, y);
            if (near(got, want)) continue;
            if (wrong++ == 0) first << "first at (" << x << ", " << y << "): got " << got << ", want " << want;
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; " << first.str();
}

class BoardViewTest : public RenderTest {
protected:
    GameState gs;

    void SetUp() override
    {
        RenderTest::SetUp();
        gs.state = ScreenState::playing;
        gs.current_pair = horizontal(0, 1);
        gs.next_pair = vertical(2, 3);
    }

    // One frame of the board view as the game draws it: the animations move on first.
    void draw(SDL_Point pointer, int dt = 0, std::optional<bool> music_on = std::nullopt)
    {
        advance_pop_effects(gs.pop_effects, dt);
        BoardScene scene = board_scene(gs, pointer);
        scene.music_on = music_on;
        show(paint_play(assets(), scene));
    }
    SurfacePtr snapshot() { return SurfacePtr(SDL_DuplicateSurface(screen())); }
    SDL_Surface* tile(int chicken) { return assets().chicken_images[chicken].get(); }
    SDL_Rect whole_screen() { return {0, 0, SCREEN_W, SCREEN_H}; }

    // The screen must equal `before` except where the layers lie (and no cover hides them),
    // and there it must show the layers over `before`.
    ::testing::AssertionResult only_layers_added(SDL_Surface* before, const std::vector<Layer>& layers,
                                                 std::optional<SDL_Rect> cover = std::nullopt)
    {
        return region_matches(screen(), whole_screen(), [&](int x, int y) {
            Rgba want = pixel_at(before, x, y);
            if (cover && rect_contains(*cover, x, y)) return want;
            for (const Layer& layer : layers)
                if (layer.covers(x, y)) want = composite(layer, x, y, want);
            return want;
        });
    }

    // The layer alone over one flat colour, within the layer's box.
    ::testing::AssertionResult layer_over(const Layer& layer, SDL_Color below)
    {
        const SDL_Rect box{layer.at.x, layer.at.y, layer.image->w, layer.image->h};
        return region_matches(screen(), box, [&](int x, int y) { return composite(layer, x, y, rgb(below)); });
    }
};

TEST_F(BoardViewTest, BackgroundPanelsAndEmptyCells)
{
    draw(AWAY);
    struct Case {
        const char* where;
        SDL_Point at;
        Rgba colour;
    };
    const Case cases[] = {
        {"window's top-left corner", {0, 0}, rgb(BG)},
        {"window's bottom-right corner", {711, 571}, rgb(BG)},
        {"right of the board, under the preview", {600, 400}, rgb(BG)},
        {"board panel's rounded corner", {14, 14}, rgb(BG)},
        {"board panel's bottom-right corner", {457, 457}, rgb(BG)},
        {"board panel margin, left", {15, 200}, rgb(PANEL)},
        {"board panel margin, top", {200, 15}, rgb(PANEL)},
        {"board panel margin, right", {457, 200}, rgb(PANEL)},
        {"gap between two columns", {89, 200}, rgb(PANEL)},
        {"empty cell's rounded corner", {20, 20}, rgb(PANEL)},
        {"empty cell's left edge, halfway down", {20, 54}, EMPTY_CELL},
        {"between the two panels", {200, 461}, rgb(BG)},
        {"info panel", {400, 540}, rgb(PANEL)},
        {"info panel's rounded corner", {14, 565}, rgb(BG)},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.at.x, c.at.y), c.colour) << c.where;

    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) {
            const SDL_Point o = cell_origin(x, y);
            EXPECT_EQ(at(o.x + 34, o.y + 34), EMPTY_CELL) << "cell " << x << ", " << y;
        }
}

TEST_F(BoardViewTest, TilesAreTheirPicturesAtFullOpacity)
{
    gs.grid[1][2] = 3;
    gs.grid[5][5] = 0;
    draw(AWAY);

    struct Case {
        const char* what;
        SDL_Point at;
        int chicken;
        SDL_Color below;
    };
    const Case cases[] = {
        {"board tile", cell_origin(1, 2), 3, PANEL},
        {"board tile in the last cell", cell_origin(5, 5), 0, PANEL},
        {"preview anchor", {492, 60}, 2, BG},
        {"preview second cell", {492, 132}, 3, BG},
    };
    for (const Case& c : cases) {
        EXPECT_NE(at(c.at.x + 34, c.at.y + 34), EMPTY_CELL) << c.what;
        EXPECT_TRUE(layer_over(layer(tile(c.chicken), c.at), c.below)) << c.what;
    }
}

TEST_F(BoardViewTest, CountersAndLabels)
{
    gs.rescued = 7;
    gs.GOAL_CHICKENS = 128;
    gs.moves = 12;
    struct Case {
        const char* text;
        SDL_Color colour;
        SDL_Point at;
        SDL_Color below;
        std::optional<bool> music_on;  // the music line is drawn after the board view, in play only
    };
    const Case cases[] = {
        {"Nächstes Paar:", WHITE, {492, 30}, BG, std::nullopt},
        {"Gerettet: 7/128", ACCENT, {30, 482}, PANEL, std::nullopt},
        {"Züge: 12", WHITE, {30, 512}, PANEL, std::nullopt},
        {"Musik: AN  (Taste M)", GREY, {492, 215}, BG, true},
        {"Musik: AUS  (Taste M)", GREY, {492, 215}, BG, false},
    };
    for (const Case& c : cases) {
        draw(AWAY, 0, c.music_on);
        const SurfacePtr text = render_text(assets().font.get(), c.text, c.colour);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(layer_over(layer(text.get(), c.at), c.below)) << c.text;
    }
}

TEST_F(BoardViewTest, GhostFollowsThePointerOnlyOverTheBoard)
{
    draw(AWAY);
    const SurfacePtr without = snapshot();
    struct Case {
        const char* where;
        SDL_Point pointer;
        std::optional<SDL_Point> cell;
    };
    const Case cases[] = {
        {"window corner", {5, 5}, std::nullopt},
        {"board margin", {15, 15}, std::nullopt},
        {"just left of column 0", {19, 100}, std::nullopt},
        {"just above row 0", {100, 19}, std::nullopt},
        {"just right of column 5", {452, 100}, std::nullopt},
        {"just below row 5", {100, 452}, std::nullopt},
        {"right-hand column", {600, 100}, std::nullopt},
        {"first pixel of a cell", {20, 20}, SDL_Point{0, 0}},
        {"gap right of a tile", {20 + 68 + 1, 30}, SDL_Point{0, 0}},
        {"gap below a tile", {30, 20 + 68 + 1}, SDL_Point{0, 0}},
        {"last pixel of both gaps", {91, 91}, SDL_Point{0, 0}},
        {"middle of the board", {20 + 72 * 3 + 34, 20 + 72 * 4 + 34}, SDL_Point{3, 4}},
    };
    for (const Case& c : cases) {
        draw(c.pointer);
        std::vector<Layer> ghost;
        if (c.cell) {
            // A pair that fits is see-through at 140 and keeps its colours.
            ghost.push_back(layer(tile(0), cell_origin(c.cell->x, c.cell->y), 140));
            ghost.push_back(layer(tile(1), cell_origin(c.cell->x + 1, c.cell->y), 140));
        }
        EXPECT_TRUE(only_layers_added(without.get(), ghost)) << c.where;
    }
    draw({20 + 68 + 1, 30});
}

TEST_F(BoardViewTest, GhostOfAMisfitIsRedAndScaledTwice)
{
    std::vector<Uint8> shared_pixels(static_cast<const Uint8*>(tile(0)->pixels),
                                     static_cast<const Uint8*>(tile(0)->pixels) + tile(0)->pitch * tile(0)->h);
    struct Case {
        const char* what;
        Pair pair;
        BoardCell cell;
        std::optional<BoardCell> taken;
        std::optional<SDL_Rect> cover;
    };
    const Case cases[] = {
        // The right cell hangs over the panel's edge and the background right of the board.
        {"horizontal pair over column 5", horizontal(0, 1), {5, 4}, std::nullopt, std::nullopt},
        // The lower cell hangs below the board, where the info panel is painted over it.
        {"vertical pair over row 5",
         vertical(0, 1),
         {2, 5},
         std::nullopt,
         SDL_Rect{0, INFO_PANEL_TOP, SCREEN_W, SCREEN_H - INFO_PANEL_TOP}},
        // The ghost goes over the tile in the way.
        {"neighbour taken", horizontal(0, 1), {2, 1}, BoardCell{3, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        gs.grid = empty_grid();
        if (c.taken) gs.grid[c.taken->x][c.taken->y] = 2;
        gs.current_pair = c.pair;
        draw(AWAY);
        const SurfacePtr without = snapshot();

        const SDL_Point pointer = cell_origin(c.cell.x, c.cell.y);
        draw({pointer.x + 30, pointer.y + 30});
        std::vector<Layer> ghost;
        for (const PairCell& p : c.pair.cells)
            ghost.push_back(layer(tile(p.type), cell_origin(c.cell.x + p.ox, c.cell.y + p.oy), 180, RED));
        EXPECT_TRUE(only_layers_added(without.get(), ghost, c.cover)) << c.what;
    }

    // The horizontal case once more, to look at and to see the off-board cell is really there.
    gs.grid = empty_grid();
    gs.current_pair = horizontal(0, 1);
    draw({20 + 72 * 5 + 30, 20 + 72 * 4 + 30});
    int painted_off_board = 0;
    for (int y = 308; y < 308 + 68; ++y)
        for (int x = 458; x < 452 + 68; ++x) painted_off_board += at(x, y) != rgb(BG);
    EXPECT_GT(painted_off_board, 100);

    // Tinting works on a copy: the shared picture is as it was.
    EXPECT_EQ(std::memcmp(shared_pixels.data(), tile(0)->pixels, shared_pixels.size()), 0);
    Uint8 alpha_mod = 0;
    SDL_GetSurfaceAlphaMod(tile(0), &alpha_mod);
    EXPECT_EQ(alpha_mod, 255);
}

TEST_F(BoardViewTest, PopEffectsAdvanceAndFinishedOnesGo)
{
    draw(AWAY);
    const SurfacePtr without = snapshot();
    struct Case {
        const char* what;
        std::vector<double> t_before;
        int dt;
        std::vector<double> t_after;
    };
    const Case cases[] = {
        {"220 ms end a fresh pop", {0.0}, 220, {}},
        {"a long frame ends them all", {0.0, 0.5, 0.95}, 1000, {}},
        {"only those that reach 1 go, the rest keep their order", {0.0, 0.5, 0.2}, 110, {0.5, 0.7}},
        {"a frame of no time changes nothing", {0.3}, 0, {0.3}},
    };
    for (const Case& c : cases) {
        gs.pop_effects.clear();
        for (std::size_t i = 0; i < c.t_before.size(); ++i)
            gs.pop_effects.push_back({static_cast<int>(i), 2, static_cast<int>(i), c.t_before[i]});
        draw(AWAY, c.dt);
        ASSERT_EQ(gs.pop_effects.size(), c.t_after.size()) << c.what;
        for (std::size_t i = 0; i < c.t_after.size(); ++i)
            EXPECT_NEAR(gs.pop_effects[i].t, c.t_after[i], 1e-9) << c.what;
        // A pop that finishes this frame is not drawn at all.
        if (c.t_after.empty()) {
            EXPECT_TRUE(only_layers_added(without.get(), {})) << c.what;
        }
    }
}

TEST_F(BoardViewTest, PopIsRotatedGrownAndFadedAroundItsCell)
{
    draw(AWAY);
    const SurfacePtr without = snapshot();

    gs.pop_effects = {{2, 3, 1, 0.0}};
    draw(AWAY, 22);
    ASSERT_EQ(gs.pop_effects.size(), 1u);
    EXPECT_NEAR(gs.pop_effects[0].t, 0.1, 1e-9);

    // At t = 0.1: rotated -9.5 degrees (clockwise), 1.225 times the size, opacity 229, centred on
    // (20 + 144 + 36, 20 + 216 + 36), which is 2 pixels right of and below the tile's middle.
    const SurfacePtr rotated(rotozoomSurface(tile(1), -9.5, 1.225, SMOOTHING_ON));
    ASSERT_NE(rotated, nullptr);
    const Layer pop = layer(rotated.get(), {200 - rotated->w / 2, 272 - rotated->h / 2}, 229);
    EXPECT_TRUE(only_layers_added(without.get(), {pop}));
}

}  // namespace
