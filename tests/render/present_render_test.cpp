// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The present step on SDL's dummy window: straight into the window at 712 × 572, scaled with
// margins at any other size, its own frame made once.

#include "game/present.hpp"
#include "render_fixture.hpp"

#include <gtest/gtest.h>

namespace {

constexpr SDL_Color RED{255, 0, 0, 255};
constexpr SDL_Color BLUE{0, 0, 255, 255};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Left half red, right half blue: a smooth scale shows blends at the seam, a sharp one none.
void paint_halves(SDL_Surface* s)
{
    const SDL_Rect left{0, 0, SCREEN_W / 2, SCREEN_H};
    const SDL_Rect right{SCREEN_W / 2, 0, SCREEN_W / 2, SCREEN_H};
    SDL_FillRect(s, &left, SDL_MapRGB(s->format, RED.r, RED.g, RED.b));
    SDL_FillRect(s, &right, SDL_MapRGB(s->format, BLUE.r, BLUE.g, BLUE.b));
}

// Pixels along the window's middle row that are neither red nor blue nor the margin.
int blends_in_row(SDL_Surface* s, const SDL_Rect& picture)
{
    int blends = 0;
    for (int x = picture.x; x < picture.x + picture.w; ++x) {
        const Rgba c = pixel_at(s, x, picture.y + picture.h / 2);
        if (c != rgb(RED) && c != rgb(BLUE)) ++blends;
    }
    return blends;
}

class PresentTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        window_.reset(SDL_CreateWindow("present", 0, 0, SCREEN_W, SCREEN_H, 0));
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        presenter_.window = window_.get();
    }

    // One frame at the window's present size; gives the surface painted on.
    SDL_Surface* frame()
    {
        SDL_Surface* target = frame_target(presenter_);
        EXPECT_NE(target, nullptr) << SDL_GetError();
        if (!target) return nullptr;
        EXPECT_EQ(target->w, SCREEN_W);
        EXPECT_EQ(target->h, SCREEN_H);
        paint_halves(target);
        EXPECT_TRUE(present(presenter_)) << SDL_GetError();
        return target;
    }

    SDL_Surface* window_surface() { return SDL_GetWindowSurface(window_.get()); }

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    Presenter presenter_;
};

}  // namespace

TEST_F(PresentTest, AtTheFramesOwnSizeTheGamePaintsTheWindowItself)
{
    EXPECT_EQ(frame(), window_surface());
    EXPECT_EQ(presenter_.frame, nullptr) << "no frame of its own, so no copy";
    EXPECT_EQ(blends_in_row(window_surface(), presenter_.picture), 0);
}

TEST_F(PresentTest, OtherSizesAreScaledIntoTheWindowWithPlainMargins)
{
    frame();
    SDL_SetWindowSize(window_.get(), 1024, 768);
    SDL_Surface* own = frame();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, window_surface());
    SDL_Surface* shown = window_surface();
    ASSERT_EQ(shown->w, 1024);
    const SDL_Rect picture = presenter_.picture;
    EXPECT_EQ(picture.x, 34);
    const Rgba margin = rgb(MARGIN_COLOUR);
    for (int y : {0, 400, 767}) {
        EXPECT_EQ(pixel_at(shown, 0, y), margin);
        EXPECT_EQ(pixel_at(shown, picture.x - 1, y), margin);
        EXPECT_EQ(pixel_at(shown, picture.x, y), rgb(RED));
        EXPECT_EQ(pixel_at(shown, picture.x + picture.w - 1, y), rgb(BLUE));
        EXPECT_EQ(pixel_at(shown, picture.x + picture.w, y), margin);
        EXPECT_EQ(pixel_at(shown, 1023, y), margin);
    }
    EXPECT_GT(blends_in_row(shown, picture), 0) << "a factor of 1.34 is scaled smoothly";

    EXPECT_EQ(frame(), own) << "the next frame paints the same surface";
    SDL_SetWindowSize(window_.get(), 1424, 1144);
    EXPECT_EQ(frame(), own) << "a new size keeps the game's frame";
    EXPECT_EQ(blends_in_row(window_surface(), presenter_.picture), 0) << "twice over is pixel for pixel";

    SDL_SetWindowSize(window_.get(), SCREEN_W, SCREEN_H);
    EXPECT_EQ(frame(), window_surface()) << "back at 712 x 572 the window surface is painted again";
}

TEST_F(PresentTest, AFailedPresentFetchesTheSurfaceAgainAndGivesUpAfterAFewInARow)
{
    frame();
    SDL_SetWindowSize(window_.get(), 800, 600);
    // Presenting the stale surface fails, as after a resize the game has not seen yet.
    for (int attempt = 1; attempt < PRESENT_ATTEMPTS; ++attempt) {
        EXPECT_FALSE(present(presenter_));
        EXPECT_FALSE(presenting_failed(presenter_)) << "a few failures in a row are tried again";
    }
    EXPECT_FALSE(present(presenter_));
    EXPECT_TRUE(presenting_failed(presenter_));

    frame();
    EXPECT_EQ(window_surface()->w, 800) << "the surface was fetched anew";
    EXPECT_FALSE(presenting_failed(presenter_)) << "a frame shown ends the run of failures";
}
