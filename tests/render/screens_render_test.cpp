// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The title menu, the message overlay and the draw dispatch, read back pixel by pixel.

#include "render_fixture.hpp"

#include "../unit/fake_io.hpp"

#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/board_view.hpp"
#include "view/draw.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/message.hpp"
#include "view/palette.hpp"
#include "view/title_menu.hpp"

#include <SDL2_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include <unistd.h>

namespace {

// Half-open rectangle. An empty search leaves the default all-zero box, so two empty results
// compare equal, and a right edge above 0 means something was found.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom one past the last pixel
    bool operator==(const Box&) const = default;
};

// Printed as a half-open range, so gtest failures show the box readably.
std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << ")";
}

// The first pixel starts a one-pixel box; each later one widens it. Example: {3,4,5,6} grown by
// (7,2) gives {3,2,8,6}.
Box grow(Box b, int x, int y, bool first)
{
    if (first) return {x, y, x + 1, y + 1};
    return {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
}

// Where a text image is fully covered: those pixels land on the screen in the text's exact colour.
Box solid_box(SDL_Surface* text, int at_x, int at_y)
{
    // Counts only fully opaque text pixels, shifted by at_x and at_y into screen coordinates. Edge
    // pixels that are partly covered blend with what lies below, so they cannot be matched
    // exactly.
    Box b;
    bool first = true;
    for (int y = 0; y < text->h; ++y)
        for (int x = 0; x < text->w; ++x)
            if (pixel_at(text, x, y).a == 255) {
                b = grow(b, at_x + x, at_y + y, first);
                first = false;
            }
    return b;
}

// The pixels of exactly `color` inside `region`.
Box color_box(SDL_Surface* s, const SDL_Rect& region, SDL_Color color)
{
    Box b;
    bool first = true;
    // The region is clipped to the surface, so a region that runs past an edge is read only where
    // it overlaps the surface.
    for (int y = std::max(region.y, 0); y < std::min(region.y + region.h, s->h); ++y)
        for (int x = std::max(region.x, 0); x < std::min(region.x + region.w, s->w); ++x)
            if (pixel_at(s, x, y) == rgb(color)) {
                b = grow(b, x, y, first);
                first = false;
            }
    return b;
}

// src at `alpha` over an opaque dst, within the blitter's rounding of one step.
::testing::AssertionResult is_blend(Rgba got, SDL_Color src, int alpha, Rgba dst)
{
    // Integer blend per channel. Example: alpha 200, src 0, dst 255 gives (0 + 255 * 55) / 255 =
    // 55, and 54 to 56 are accepted.
    const auto mix = [alpha](int s, int d) { return (s * alpha + d * (255 - alpha)) / 255; };
    const Rgba want{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
    if (std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 && std::abs(got.b - want.b) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want;
}

// The exact colours the tests expect for the button outline and the panel frame.
constexpr SDL_Color BUTTON_OUTLINE{61, 32, 42, 255};
constexpr SDL_Color PANEL_FRAME{40, 40, 50, 255};
// With a panel 569 pixels wide centred at x 356, the left edge is 356 - 284 = 72 and the right
// edge is 72 + 569 = 641.
constexpr int PANEL_LEFT = 72;    // 356 - 569 / 2
constexpr int PANEL_RIGHT = 641;  // one past the frame's last column
// The row the message panel is centred on.
constexpr int PANEL_CY = 266;

class ScreensRender : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // The process id keeps parallel test runs from sharing a score directory; it is cleared
        // before use and again in TearDown.
        dir_ = std::filesystem::temp_directory_path() / ("kh-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        fake_.io.scores = ScoreStore{dir_, dir_ / "highscores.json"};
        // Draws start from the title menu unless a test sets another screen.
        gs_.state = ScreenState::menu;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Fills the whole screen with one colour, as a known background under the message.
    void fill(SDL_Color c) { SDL_FillRect(screen(), nullptr, SDL_MapRGB(screen()->format, c.r, c.g, c.b)); }
    SurfacePtr text(TTF_Font* font, const std::string& s, SDL_Color c) { return render_text(font, s, c); }
    // One frame of the current screen, as the loop draws it.
    void draw() { show(draw_screen(assets(), gs_, fake_.io, frame_)); }
    // The message alone over what the frame holds.
    void message(const std::string& title, const std::string& subtitle, SDL_Color color, SDL_Surface* picture = nullptr)
    {
        forget_shown(canvas());  // drawn onto what the frame holds, as no cover lies below it
        DrawList list;
        draw_message(list, assets(), {std::nullopt, picture, title, subtitle, color});
        show(list);
    }

    // The score directory, the fake I/O the screens report to, the game state being drawn and the
    // input of one frame.
    std::filesystem::path dir_;
    FakeIo fake_;
    GameState gs_;
    FrameInput frame_;
};

}  // namespace

TEST_F(ScreensRender, ButtonFillOutlineAndLabel)
{
    // The button is taken at its centre; fill pixels are read just inside the outline, 6 pixels in
    // from the left and 4 pixels down from the top.
    const SDL_Rect r = btn_easy;
    const int cx = r.x + r.w / 2;
    const int cy = r.y + r.h / 2;
    for (const bool hover : {false, true}) {
        SCOPED_TRACE(hover ? "hover" : "plain");
        DrawList list;
        draw_fill(list, BG);
        draw_button(list, assets(), r, "Easy — 128 Hühner", hover);
        show(list);
        const Rgba fill_colour = rgb(hover ? BTN_HOVER : BTN_BG);
        EXPECT_EQ(at(r.x + 6, cy), fill_colour);
        EXPECT_EQ(at(cx, r.y + 4), fill_colour);
        // The outline: two pixels inside each edge.
        for (const SDL_Point p : {SDL_Point{r.x, cy},
                                  {r.x + 1, cy},
                                  {r.x + r.w - 1, cy},
                                  {r.x + r.w - 2, cy},
                                  {cx, r.y},
                                  {cx, r.y + 1},
                                  {cx, r.y + r.h - 1},
                                  {cx, r.y + r.h - 2}})
            EXPECT_EQ(at(p.x, p.y), rgb(BUTTON_OUTLINE)) << p.x << ", " << p.y;
        // Two pixels in from the edge the fill shows again, so the outline is exactly two pixels
        // wide.
        EXPECT_EQ(at(r.x + 2, cy), fill_colour);
        EXPECT_EQ(at(r.x - 1, cy), rgb(BG));
        EXPECT_EQ(at(r.x, r.y), rgb(BG));  // rounded corner
        EXPECT_EQ(at(r.x + r.w - 1, r.y + r.h - 1), rgb(BG));
    }
    // The screen still holds the hover frame from the last loop pass. The label's white pixels
    // inside the button must match the opaque pixels of the label centred on (cx, cy).
    SurfacePtr label = text(assets().font.get(), "Easy — 128 Hühner", WHITE);
    EXPECT_EQ(color_box(screen(), r, WHITE), solid_box(label.get(), cx - label->w / 2, cy - label->h / 2));
}

TEST_F(ScreensRender, HoverFollowsTheFramesPointerSample)
{
    // The same order as the menu's buttons, so each button's fill can be checked against the
    // hovered one.
    const SDL_Rect* buttons[] = {&btn_easy, &btn_mid, &btn_hard, &btn_highscore, &btn_about};
    const struct {
        const char* what;
        SDL_Point mouse;
        const SDL_Rect* hovered;
    } cases[] = {
        {"nowhere", {5, 560}, nullptr},
        {"Easy", {btn_easy.x + 3, btn_easy.y + 3}, &btn_easy},
        {"Medium, last pixel", {btn_mid.x + btn_mid.w - 1, btn_mid.y + btn_mid.h - 1}, &btn_mid},
        {"just below Medium", {btn_mid.x + 10, btn_mid.y + btn_mid.h}, nullptr},
        {"Hardcore", {356, btn_hard.y + 10}, &btn_hard},
        {"Highscores", {356, btn_highscore.y + 10}, &btn_highscore},
        {"About", {btn_about.x + 50, btn_about.y + 20}, &btn_about},
    };
    // Each case must light exactly its button and no other. The last pixel inside Medium lights it
    // and the row just below does not, so button rectangles are half-open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame_.mouse_pos = c.mouse;
        fake_.pointer = {600, 500};  // the pointer read now is not the frame's sample
        draw();
        for (const SDL_Rect* b : buttons)
            EXPECT_EQ(at(b->x + 6, b->y + b->h / 2), rgb(b == c.hovered ? BTN_HOVER : BTN_BG));
    }
}

// The title is centred at x 356 and its vertical centre follows float_y. The cases fit 120 + 6 sin
// t: 120, 126 and 114, while asin(5.9/6) gives 125.9, which is cut to 125.
TEST_F(ScreensRender, TitleBobsAboutItsHeightAndTheKeyLineSitsBelow)
{
    SurfacePtr title = text(assets().font_title.get(), "Kluckerhof!", ACCENT);
    const int title_left = 356 - title->w / 2;
    // Rows 40 to 209 and 5 columns of margin on each side: room for the whole bob without reaching
    // the key line.
    const SDL_Rect title_area{title_left - 5, 40, title->w + 10, 170};
    const struct {
        double t;
        int float_y;
    } cases[] = {
        {0.0, 120},
        {std::numbers::pi / 2, 126},
        {3 * std::numbers::pi / 2, 114},
        {std::asin(5.9 / 6), 125},  // 125.9, cut toward zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        gs_.title_anim_time = c.t;
        draw();
        EXPECT_EQ(color_box(screen(), title_area, ACCENT),
                  solid_box(title.get(), title_left, c.float_y - title->h / 2));
    }

    // The key line is centred at (356, 520), below the lowest bob; rows 490 to 549 hold it.
    SurfacePtr keys = text(assets().font.get(), "Wähle per Klick oder Taste: E / M / H / S", WHITE);
    const SDL_Rect key_area{0, 490, SCREEN_W, 60};
    EXPECT_EQ(color_box(screen(), key_area, WHITE), solid_box(keys.get(), 356 - keys->w / 2, 520 - keys->h / 2));
}

TEST_F(ScreensRender, IconsSwayAndBobBesideTheTitle)
{
    SurfacePtr title = text(assets().font_title.get(), "Kluckerhof!", ACCENT);
    const int title_left = 356 - title->w / 2;
    const int title_right = title_left + title->w;
    for (const double t : {0.0, 1.0, 2.5}) {
        SCOPED_TRACE(t);
        gs_.title_anim_time = t;
        draw();
        // The icon angle and height are worked out here as the menu should draw them; the height
        // is cut to an int, then the icon is centred on it.
        const double angle = 4 * std::sin(1.8 * t);
        const int icon_y = static_cast<int>(120 + 6 * std::sin(t) + 4 * std::sin(1.4 * t));
        // The icons are rotated and scaled by 1.25 the same way as the menu draws them; the right
        // icon sits 20 pixels right of the title and the left one ends 20 pixels before it.
        SurfacePtr right =
            SurfacePtr(rotozoomSurface(assets().chicken_icon_custom_right.get(), angle, 1.25, SMOOTHING_ON));
        SurfacePtr left =
            SurfacePtr(rotozoomSurface(assets().chicken_icon_custom_left.get(), angle, 1.25, SMOOTHING_ON));
        const struct {
            SDL_Surface* icon;
            int x, y;
        } placed[] = {{right.get(), title_right + 20, icon_y - right->h / 2},
                      {left.get(), title_left - 20 - left->w, icon_y - left->h / 2}};
        // Every opaque pixel of the rotated icon lands unchanged where it belongs.
        for (const auto& p : placed) {
            int opaque = 0, wrong = 0;
            for (int y = 0; y < p.icon->h; ++y)
                for (int x = 0; x < p.icon->w; ++x) {
                    const Rgba want = pixel_at(p.icon, x, y);
                    if (want.a != 255) continue;
                    ++opaque;
                    wrong += at(p.x + x, p.y + y) != want;
                }
            // At least 1000 opaque pixels, so an icon that is missing or nearly empty cannot pass
            // with zero wrong pixels.
            EXPECT_GT(opaque, 1000);
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A dt of 100 moves the animation from 1.0 to 1.3. The second draw must not start the music again,
// and a pixel at (5, 560), clear of buttons and text, shows the menu background.
TEST_F(ScreensRender, TitleMenuAdvancesItsAnimationAndStartsTheMusic)
{
    gs_.title_anim_time = 1.0;
    frame_.dt = 100;
    draw();
    EXPECT_DOUBLE_EQ(gs_.title_anim_time, 1.3);
    EXPECT_EQ(fake_.calls, (std::vector<std::string>{"start music"}));
    draw();
    EXPECT_EQ(fake_.calls.size(), 1u);  // already playing
    EXPECT_EQ(at(5, 560), pixel_at(assets().menu_bg.get(), 5, 560));
}

// The picture is one flat colour, so however it is scaled it shows under everywhere outside the
// panel.
TEST_F(ScreensRender, OverlayPanelIsSeeThroughInsideAnOpaqueFrame)
{
    const SDL_Color under{200, 100, 0, 255};
    SurfacePtr picture = make_alpha_layer(100, 80);  // scaled up to the window
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, under.r, under.g, under.b, 255));
    fill(BG);
    message("Titel", "", ACCENT, picture.get());

    SurfacePtr title = text(assets().font_big.get(), "Titel", ACCENT);
    // The panel is the title's height plus 40, centred on PANEL_CY; bottom is one past its last
    // row.
    const int h = title->h + 40;
    const int top = PANEL_CY - h / 2;
    const int bottom = top + h;  // one past
    const Rgba below = rgb(under);

    EXPECT_EQ(at(20, 20), below);
    EXPECT_EQ(at(PANEL_LEFT - 1, PANEL_CY), below);
    EXPECT_EQ(at(PANEL_RIGHT, PANEL_CY), below);
    EXPECT_EQ(at(356, top - 1), below);
    EXPECT_EQ(at(356, bottom), below);
    // The frame is four pixels thick on every side, from the outer edge through the third pixel
    // inwards.
    for (const SDL_Point p : {SDL_Point{PANEL_LEFT, PANEL_CY},
                              {PANEL_LEFT + 3, PANEL_CY},
                              {PANEL_RIGHT - 1, PANEL_CY},
                              {PANEL_RIGHT - 4, PANEL_CY},
                              {356, top},
                              {356, top + 3},
                              {356, bottom - 1},
                              {356, bottom - 4}})
        EXPECT_EQ(at(p.x, p.y), rgb(PANEL_FRAME)) << p.x << ", " << p.y;
    // The fifth pixel inwards is panel colour at alpha 200 over the picture. The panel's outer
    // corner pixels are fill too, so the frame does not reach the corners.
    for (const SDL_Point p : {SDL_Point{PANEL_LEFT + 4, PANEL_CY},
                              {356, top + 4},
                              {100, bottom - 5},
                              {PANEL_LEFT, top},
                              {PANEL_RIGHT - 1, bottom - 1}})  // square corners of the fill
        EXPECT_TRUE(is_blend(at(p.x, p.y), PANEL, 200, below)) << p.x << ", " << p.y;

    // Inside the panel the title's opaque pixels sit centred at x 356, 20 rows below the top.
    const SDL_Rect panel{PANEL_LEFT, top, PANEL_RIGHT - PANEL_LEFT, h};
    EXPECT_EQ(color_box(screen(), panel, ACCENT), solid_box(title.get(), 356 - title->w / 2, top + 20));
}

TEST_F(ScreensRender, OverlayPanelHeightFollowsTheText)
{
    const struct {
        const char* title;
        const char* subtitle;
    } cases[] = {
        {"Du hast es nicht geschafft.", ""},
        {"Gib deinen Namen ein:", "Name: "},
        {"Du hast alle Hühner gerettet!", "Drücke [Enter] für Highscore"},
        {"Gib deinen Namen ein:", "Name: Jörg mit einem sehr, sehr langen Namen, der nicht passt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.subtitle);
        fill(BG);
        message(c.title, c.subtitle, RED);
        SurfacePtr title = text(assets().font_big.get(), c.title, RED);
        SurfacePtr subtitle = text(assets().font.get(), c.subtitle, WHITE);
        const int h = title->h + 40 + (subtitle ? 15 + subtitle->h : 0);
        const int top = PANEL_CY - h / 2;

        // The frame's rows in a column clear of the text.
        const int x = PANEL_LEFT + 30;  // right of the rounded corners
        // Column 102 lies clear of the text, so PANEL_FRAME appears there only at the first and
        // the last row of the panel.
        EXPECT_EQ(color_box(screen(), {x, 0, 1, SCREEN_H}, PANEL_FRAME), (Box{x, top, x + 1, top + h}));

        const SDL_Rect window{0, 0, SCREEN_W, SCREEN_H};
        EXPECT_EQ(color_box(screen(), window, RED), solid_box(title.get(), 356 - title->w / 2, top + 20));
        if (subtitle) {
            // The subtitle sits 15 rows below the title, centred at x 356, and is the only white
            // on screen.
            EXPECT_EQ(color_box(screen(), window, WHITE),
                      solid_box(subtitle.get(), 356 - subtitle->w / 2, top + 20 + title->h + 15));
        }
    }
}

// The veil is black at alpha 180 over what lies below, and the panel blends onto the veiled
// colour, not onto the raw one.
TEST_F(ScreensRender, OverlayWithoutAPictureVeilsTheBoard)
{
    const SDL_Color under{100, 160, 220, 255};
    fill(under);
    message("Gib deinen Namen ein:", "Name: ", ACCENT);
    EXPECT_TRUE(is_blend(at(20, 20), BLACK, 180, rgb(under)));
    EXPECT_TRUE(is_blend(at(20, 550), BLACK, 180, rgb(under)));
    const Rgba veiled = at(20, 20);
    EXPECT_TRUE(is_blend(at(PANEL_LEFT + 10, PANEL_CY), PANEL, 200, veiled));  // inside the panel, left of the text
}

// The overlays of the three end screens, each over the board drawn first.
TEST_F(ScreensRender, EndScreensShowTheirMessage)
{
    const struct {
        ScreenState state;
        const char* name;
        SDL_Surface* picture;  // null: the veil
        SDL_Color title_colour;
        const char* subtitle;
    } cases[] = {
        {ScreenState::gameover, "gameover", assets().gameover_bg.get(), RED, "Drücke [R] für einen neuen Versuch."},
        {ScreenState::victory, "victory", assets().victory_bg.get(), ACCENT, "Drücke [Enter] für Highscore"},
        {ScreenState::enter_name, "enter_name", nullptr, ACCENT, "Name: Jörg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gs_.state = c.state;
        gs_.name_input = "Jörg";
        draw();

        // With a picture, the window corners show it unchanged; without one, a board drawn on its
        // own from the same state gives the colours the veil must darken.
        if (c.picture) {
            EXPECT_EQ(at(20, 20), pixel_at(c.picture, 20, 20));
            EXPECT_EQ(at(700, 560), pixel_at(c.picture, 700, 560));
        } else {
            SurfacePtr board(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
            Canvas board_canvas;
            board_canvas.target = board.get();
            draw_frame(board_canvas, paint_play(assets(), board_scene(gs_, fake_.pointer)));
            for (const SDL_Point p : {SDL_Point{20, 20}, {700, 560}})
                EXPECT_TRUE(is_blend(at(p.x, p.y), BLACK, 180, pixel_at(board.get(), p.x, p.y)));
        }
        // Rows 150 to 389 across the panel. The subtitle is checked by width only, as its position
        // depends on the panel's height.
        const SDL_Rect panel_band{PANEL_LEFT, 150, PANEL_RIGHT - PANEL_LEFT, 240};
        EXPECT_GT(color_box(screen(), panel_band, c.title_colour).right, 0);
        SurfacePtr subtitle = text(assets().font.get(), c.subtitle, WHITE);
        const Box seen = color_box(screen(), panel_band, WHITE);
        const Box want = solid_box(subtitle.get(), 0, 0);
        EXPECT_EQ(seen.right - seen.left, want.right - want.left);
    }
}

// The other screens are drawn by their painters alone, from the scene the frame step makes.
TEST_F(ScreensRender, OtherScreensAreDrawnByTheirPainter)
{
    // The pointer sample is set over a board cell, and the mouse over Medium, so the menu case
    // expects button 1 lit.
    fake_.pointer = {PADDING + 80, PADDING + 80};
    frame_.mouse_pos = {btn_mid.x + 5, btn_mid.y + 5};
    const struct {
        ScreenState state;
        const char* name;
        std::function<DrawList(const GameState&)> paint;
    } cases[] = {
        {ScreenState::intro, "intro", [&](const GameState& g) { return paint_intro(assets(), {g.intro_y}); }},
        {ScreenState::menu, "menu",
         [&](const GameState& g) {
             return paint_title_menu(assets(), {g.title_anim_time, 1});
         }},
        {ScreenState::playing, "playing",
         [&](const GameState& g) {
             BoardScene scene = board_scene(g, fake_.pointer);
             scene.music_on = g.music_on;
             return paint_play(assets(), scene);
         }},
        {ScreenState::highscore, "highscore",
         [&](const GameState&) { return paint_highscores(assets(), {load_scores(fake_.io.scores)}); }},
        {ScreenState::about, "about", [&](const GameState&) { return paint_about(assets(), {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh state, so nothing from the case before changes the scene;
        // intro_y is set to 300 so the intro scene is not the default one.
        gs_ = GameState{};
        gs_.state = c.state;
        gs_.intro_y = 300;
        const DrawList expected = c.paint(gs_);
        // The dispatch must give exactly the painter's draw list for the scene the frame step
        // builds.
        EXPECT_TRUE(draw_screen(assets(), gs_, fake_.io, frame_) == expected);
    }
}
