// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The present step on SDL's dummy window: straight into the window at 712 × 572, scaled with
// margins at any other size, its own frame made once.

#include "game/present.hpp"
#include "render_fixture.hpp"
#include "view/board_view.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/title_menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Fully saturated colours: any pixel that a scaler mixes from both of them matches neither
// exactly, so blends_in_row can count it.
constexpr SDL_Color PURE_RED{255, 0, 0, 255};
constexpr SDL_Color PURE_BLUE{0, 0, 255, 255};
// A point of the play screen's "Züge: n" line.
constexpr int MOVES_LINE_X = 40;
// A point inside the moves line. After a single move, the one dirty rectangle must contain it.
constexpr int MOVES_LINE_Y = 520;

// Lets the fixture's unique_ptr destroy the window with SDL_DestroyWindow when the test ends.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Left half red, right half blue: a smooth scale shows blends at the seam, a sharp one none.
void paint_halves(SDL_Surface* s)
{
    // With SCREEN_W 712, the seam falls between x 355 (red) and x 356 (blue). Both halves span the
    // full height, so every row has the same seam.
    const SDL_Rect left{0, 0, SCREEN_W / 2, SCREEN_H};
    const SDL_Rect right{SCREEN_W / 2, 0, SCREEN_W / 2, SCREEN_H};
    SDL_FillRect(s, &left, SDL_MapRGB(s->format, PURE_RED.r, PURE_RED.g, PURE_RED.b));
    SDL_FillRect(s, &right, SDL_MapRGB(s->format, PURE_BLUE.r, PURE_BLUE.g, PURE_BLUE.b));
}

// Pixels along the window's middle row that are neither red nor blue nor the margin.
int blends_in_row(SDL_Surface* s, const SDL_Rect& picture)
{
    // Only the picture's own columns are read, on its middle row, so the plain margins are never
    // counted. A copy at 1:1 or an exact 2:1 scale gives 0.
    int blends = 0;
    for (int x = picture.x; x < picture.x + picture.w; ++x) {
        const Rgba c = pixel_at(s, x, picture.y + picture.h / 2);
        if (c != rgb(PURE_RED) && c != rgb(PURE_BLUE)) ++blends;
    }
    return blends;
}

// Only the type and the window sub-event are set; every other field stays zero. So
// note_window_event can go by nothing but the sub-event.
SDL_Event window_event(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// RenderTest's surface and assets, plus a dummy window and a Presenter that draws into it.
class PresentTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // The window opens at the frame's own size, so each test starts on the path that paints
        // the window surface directly.
        window_.reset(SDL_CreateWindow("present", 0, 0, SCREEN_W, SCREEN_H, 0));
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        // presenter_ is default-constructed before the window exists; it is pointed at the window
        // only here.
        presenter_.window = window_.get();
    }

    // One frame at the window's present size; gives the surface painted on.
    SDL_Surface* frame()
    {
        // Whatever the window's size, the surface the game paints must be SCREEN_W × SCREEN_H; the
        // checks below hold that. It gives nullptr on failure, and callers that dereference the
        // result assert first.
        SDL_Surface* target = frame_target(presenter_);
        EXPECT_NE(target, nullptr) << SDL_GetError();
        if (!target) return nullptr;
        EXPECT_EQ(target->w, SCREEN_W);
        EXPECT_EQ(target->h, SCREEN_H);
        paint_halves(target);
        // Presents the whole frame as one dirty rectangle.
        EXPECT_TRUE(present(presenter_, {{0, 0, SCREEN_W, SCREEN_H}})) << SDL_GetError();
        return target;
    }

    // Fetched anew on every call, because SDL may hand out a different surface after a resize.
    SDL_Surface* window_surface() { return SDL_GetWindowSurface(window_.get()); }

    // Declared before presenter_, so presenter_ is destroyed first and the window outlives it.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    Presenter presenter_;
};

}  // namespace

TEST_F(PresentTest, AtTheFramesOwnSizeTheGamePaintsTheWindowItself)
{
    EXPECT_EQ(frame(), window_surface());
    EXPECT_EQ(presenter_.frame, nullptr) << "no frame of its own, so no copy";
    // Painted in place at 1:1, the seam stays sharp.
    EXPECT_EQ(blends_in_row(window_surface(), presenter_.picture), 0);
}

TEST_F(PresentTest, OtherSizesAreScaledIntoTheWindowWithPlainMargins)
{
    // The first frame at the frame's own size; the resize that follows is what the test is about.
    frame();
    SDL_SetWindowSize(window_.get(), 1024, 768);
    SDL_Surface* own = frame();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, window_surface());
    SDL_Surface* shown = window_surface();
    ASSERT_EQ(shown->w, 1024);
    const SDL_Rect picture = presenter_.picture;
    // The height limits the scale: 768 / 572 ≈ 1.343. That makes the picture 712 × 1.343 ≈ 956
    // wide, and (1024 − 956) / 2 = 34 columns of margin on each side.
    EXPECT_EQ(picture.x, 34);
    const Rgba margin = rgb(MARGIN_COLOUR);
    // Top, middle and bottom rows. The picture fills the whole height, so each row has margin, red
    // and blue.
    for (int y : {0, 400, 767}) {
        EXPECT_EQ(pixel_at(shown, 0, y), margin);
        EXPECT_EQ(pixel_at(shown, picture.x - 1, y), margin);
        EXPECT_EQ(pixel_at(shown, picture.x, y), rgb(PURE_RED));
        EXPECT_EQ(pixel_at(shown, picture.x + picture.w - 1, y), rgb(PURE_BLUE));
        EXPECT_EQ(pixel_at(shown, picture.x + picture.w, y), margin);
        EXPECT_EQ(pixel_at(shown, 1023, y), margin);
    }
    // 1.343 is not a whole number, so the smooth scale mixes red and blue at the seam.
    EXPECT_GT(blends_in_row(shown, picture), 0) << "a factor of 1.34 is scaled smoothly";

    // The game's own frame surface is kept from one frame to the next instead of being made again.
    EXPECT_EQ(frame(), own) << "the next frame paints the same surface";
    // 1424 × 1144 is exactly twice 712 × 572. The picture fills the window with no margins, and
    // each pixel becomes a 2 × 2 block, so there are no blends.
    SDL_SetWindowSize(window_.get(), 1424, 1144);
    EXPECT_EQ(frame(), own) << "a new size keeps the game's frame";
    EXPECT_EQ(blends_in_row(window_surface(), presenter_.picture), 0) << "twice over is pixel for pixel";

    SDL_SetWindowSize(window_.get(), SCREEN_W, SCREEN_H);
    // At its own size the presenter goes back to painting the window surface and no longer uses
    // its own frame.
    EXPECT_EQ(frame(), window_surface()) << "back at 712 x 572 the window surface is painted again";
}

TEST_F(PresentTest, AFailedPresentFetchesTheSurfaceAgainAndGivesUpAfterAFewInARow)
{
    frame();
    // The window changes size, but the presenter still holds the surface it fetched before, as if
    // no resize event had been seen.
    SDL_SetWindowSize(window_.get(), 800, 600);
    // Presenting the stale surface fails, as after a resize the game has not seen yet.
    for (int attempt = 1; attempt < PRESENT_ATTEMPTS; ++attempt) {
        // Each of the first PRESENT_ATTEMPTS − 1 failures in a row leaves presenting_failed false.
        EXPECT_FALSE(present(presenter_, {{0, 0, SCREEN_W, SCREEN_H}}));
        EXPECT_FALSE(presenting_failed(presenter_)) << "a few failures in a row are tried again";
    }
    // The PRESENT_ATTEMPTS-th failure in a row is the one that gives up.
    EXPECT_FALSE(present(presenter_, {{0, 0, SCREEN_W, SCREEN_H}}));
    EXPECT_TRUE(presenting_failed(presenter_));

    // frame() fetches the surface again, presents successfully, and so resets the count of
    // failures.
    frame();
    EXPECT_EQ(window_surface()->w, 800) << "the surface was fetched anew";
    EXPECT_FALSE(presenting_failed(presenter_)) << "a frame shown ends the run of failures";
}

TEST_F(PresentTest, AStillFrameIsPresentedOnceAndWholeAgainWhenTheWindowMayHaveLostIt)
{
    // The presenter's own canvas. The fixture's canvas draws the reference copy onto screen().
    Canvas canvas;
    BoardScene board;
    board.goal = 128;
    // Gives the rectangles that were presented, in window coordinates.
    const auto play = [&] { return show_frame(presenter_, canvas, paint_play(assets(), board)); };
    const std::vector<SDL_Rect> whole{{0, 0, SCREEN_W, SCREEN_H}};
    // The same frame drawn afresh, to compare the window with.
    const auto expect_window_shows_play = [&](const char* when) {
        // Makes the fixture's canvas draw the whole frame rather than only what differs, so
        // screen() holds a complete picture to compare with.
        forget_shown(this->canvas());
        show(paint_play(assets(), board));
        EXPECT_TRUE(same_pixels(window_surface(), screen())) << when;
    };

    // The first frame is presented whole.
    EXPECT_EQ(play(), whole);
    EXPECT_TRUE(play().empty()) << "a frame like the one shown is neither drawn nor presented";
    EXPECT_TRUE(play().empty());
    expect_window_shows_play("standing still");

    // After each of these events the window may have lost its contents, so the next frame must be
    // presented whole, even though the scene is unchanged.
    for (const Uint8 lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                             SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_SHOWN}) {
        // Blanks the window. If the presenter sent only the differences, the comparison below
        // would find black pixels.
        SDL_FillRect(window_surface(), nullptr, 0);  // as if the surface had lost it too
        note_window_event(presenter_, window_event(lost));
        EXPECT_EQ(play(), whole) << "window event " << int{lost};
        EXPECT_TRUE(play().empty()) << "window event " << int{lost};
        expect_window_shows_play("after a window event");
    }
    // Moving the window does not make the next frame be presented whole.
    note_window_event(presenter_, window_event(SDL_WINDOWEVENT_MOVED));
    EXPECT_TRUE(play().empty()) << "moving the window loses nothing";

    // Only the moves count changes, so only the region of the moves line should be dirty.
    ++board.moves;
    const std::vector<SDL_Rect> moved = play();
    ASSERT_EQ(moved.size(), 1u) << "a changed scene is shown where it changed";
    EXPECT_TRUE(rect_contains(moved[0], MOVES_LINE_X, MOVES_LINE_Y));
    // 712 × 572 / 20 = 20363 pixels at most.
    EXPECT_LT(moved[0].w * moved[0].h, SCREEN_W * SCREEN_H / 20);
    expect_window_shows_play("after a move");

    // A pop at t 0.5, part way through; the scene now differs from the one shown.
    board.pops = {PopEffect{0, 0, 0, 0.5}};
    EXPECT_FALSE(play().empty()) << "a clear animation starting";
    board.pops[0].t = 0.6;
    EXPECT_FALSE(play().empty()) << "a running clear animation is shown on every frame";
    board.pops.clear();
    // The frame after the last animated one must still be presented once, to erase the pop.
    EXPECT_FALSE(play().empty()) << "the frame after the animation is shown once";
    EXPECT_TRUE(play().empty());
    expect_window_shows_play("after the animation");

    SDL_SetWindowSize(window_.get(), 1024, 768);
    // The whole frame is drawn once and scaled, and the rectangle is given in window coordinates:
    // 1024 × 768.
    EXPECT_EQ(play(), (std::vector<SDL_Rect>{{0, 0, 1024, 768}})) << "a new size is drawn and scaled once";
    EXPECT_TRUE(play().empty());
    SDL_SetWindowSize(window_.get(), SCREEN_W, SCREEN_H);
    // Switching back from the scaled path presents the whole window surface.
    EXPECT_EQ(play(), whole) << "and back at 712 x 572 the window surface is drawn whole";
    expect_window_shows_play("back at the frame's own size");
}

TEST_F(PresentTest, AMovingFrameIsPresentedOnlyWhereItMovedAndWholeWhenTheWindowMayHaveLostIt)
{
    Canvas canvas;
    MenuScene scene;
    const std::vector<SDL_Rect> whole{{0, 0, SCREEN_W, SCREEN_H}};
    const auto menu = [&] { return show_frame(presenter_, canvas, paint_title_menu(assets(), scene)); };
    const auto next_frame = [&] {
        // Advances the animation clock by one 16 ms frame, in the same units as draw_title_menu's
        // frame.dt * ANIM_SPEED.
        scene.anim_time += 16 * title_menu_layout::ANIM_SPEED;
        return menu();
    };
    const auto expect_window_shows_menu = [&](const char* when) {
        forget_shown(this->canvas());
        show(paint_title_menu(assets(), scene));
        EXPECT_TRUE(same_pixels(window_surface(), screen())) << when;
    };

    // The first frame is presented whole.
    EXPECT_EQ(menu(), whole) << "the first frame";
    // The title bobs by a pixel only every few frames: over these five (0.048 radians each, from
    // 0), once.
    int title_moved = 0;
    for (int i = 0; i < 5; ++i) {
        const std::vector<SDL_Rect> shown = next_frame();
        // Two rectangles for the swaying chickens, plus a third on a frame where the title's
        // whole-pixel position changed.
        EXPECT_TRUE(shown.size() == 2 || shown.size() == 3) << "the two chickens, and the title where it moved";
        title_moved += shown.size() == 3 ? 1 : 0;
        int area = 0;
        for (const SDL_Rect& r : shown) {
            // Every rectangle ends above the first button, so the buttons, which did not change,
            // are never presented again.
            EXPECT_LE(r.y + r.h, btn_easy.y) << "above the buttons";
            area += r.w * r.h;
        }
        // 712 × 572 / 6 ≈ 67877 pixels at most.
        EXPECT_LT(area, SCREEN_W * SCREEN_H / 6);
    }
    // Over these five frames the title's truncated height changes exactly once.
    EXPECT_EQ(title_moved, 1);
    expect_window_shows_menu("after the band alone was drawn");

    for (const Uint8 lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        note_window_event(presenter_, window_event(lost));
        // The first frame after the event is presented whole, and the frame after that goes back
        // to only the moving parts.
        EXPECT_EQ(next_frame(), whole) << "window event " << int{lost};
        EXPECT_NE(next_frame(), whole) << "window event " << int{lost};
    }
    // Lighting button 1 must add btn_mid's rectangle to the next frame's list.
    scene.lit_button = 1;
    const std::vector<SDL_Rect> lit = next_frame();
    EXPECT_TRUE(std::any_of(lit.begin(), lit.end(), [](const SDL_Rect& r) { return r == btn_mid; }))
        << "the button lit anew";
    expect_window_shows_menu("with a button lit");

    SDL_SetWindowSize(window_.get(), 1024, 768);
    const std::vector<SDL_Rect> scaled_window{{0, 0, 1024, 768}};
    // The first frame at the new size is the whole window.
    EXPECT_EQ(next_frame(), scaled_window) << "a new size: the whole frame scaled";
    const std::vector<SDL_Rect> scaled_parts = next_frame();
    EXPECT_TRUE(scaled_parts.size() == 2 || scaled_parts.size() == 3) << "the two chickens, and the title";
    // The limit is btn_easy.y scaled by 768 / 572 into window coordinates.
    for (const SDL_Rect& r : scaled_parts) EXPECT_LE(r.y + r.h, btn_easy.y * 768 / SCREEN_H) << "above the buttons";
    SDL_SetWindowSize(window_.get(), SCREEN_W, SCREEN_H);
    EXPECT_EQ(next_frame(), whole) << "back at 712 x 572";
    EXPECT_NE(next_frame(), whole);
    expect_window_shows_menu("back at 712 x 572");

    // The story moves in many places: only around its lines.
    IntroScene story{100.0};
    const auto intro = [&] {
        const std::vector<SDL_Rect> shown = show_frame(presenter_, canvas, paint_intro(assets(), story));
        // Scrolls after each frame, as reference::draw_intro lowers gs.intro_y after drawing.
        story.y -= intro_layout::SCROLL_PER_FRAME;
        return shown;
    };
    EXPECT_EQ(intro(), whole);
    // Half a pixel further: every line moved by one.
    const std::vector<SDL_Rect> shown = intro();
    int area = 0;
    for (const SDL_Rect& r : shown) area += r.w * r.h;
    // There is one rectangle per moved line, and together they cover less than 712 × 572 / 4 =
    // 101816 pixels.
    EXPECT_GT(shown.size(), 3U) << "one rectangle a line";
    EXPECT_LT(area, SCREEN_W * SCREEN_H / 4);
}
