// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Where the frame lands in a window of any size, and how pointer positions come back from it.

#include "fake_io.hpp"

#include "game/present.hpp"

#include <gtest/gtest.h>

namespace {

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

Point game_point(const SDL_Rect& picture, int x, int y)
{
    const SDL_Point p = window_to_game(picture, {x, y});
    return {p.x, p.y};
}

}  // namespace

TEST(FitPicture, AspectKeptCentredMarginsOnOneAxis)
{
    struct Case {
        int w, h;
        Rect picture;
    };
    for (const Case& c : {
             Case{712, 572, {0, 0, 712, 572}},        // the window as asked for: 1:1
             Case{1424, 1144, {0, 0, 1424, 1144}},    // twice over, no margins
             Case{1024, 768, {34, 0, 956, 768}},      // fullscreen on 4:3: margins left and right
             Case{1920, 1080, {288, 0, 1344, 1080}},  // 16:9
             Case{712, 1000, {0, 214, 712, 572}},     // tall: margins above and below
             Case{500, 300, {63, 0, 373, 300}},       // smaller than the frame
             Case{1, 1, {0, 0, 1, 1}},                // degenerate, but no division by zero
         }) {
        const SDL_Rect r = fit_picture(c.w, c.h);
        EXPECT_EQ((Rect{r.x, r.y, r.w, r.h}), c.picture) << c.w << " x " << c.h;
    }
}

TEST(WindowToGame, ScalesBackAndMarginsAreOutside)
{
    const SDL_Rect one_to_one{0, 0, 712, 572};
    EXPECT_EQ(game_point(one_to_one, 0, 0), (Point{0, 0}));
    EXPECT_EQ(game_point(one_to_one, 711, 571), (Point{711, 571}));
    EXPECT_EQ(game_point(one_to_one, 712, 300), (Point{-1, -1})) << "right of the window";

    const SDL_Rect fullscreen = fit_picture(1024, 768);  // {34, 0, 956, 768}
    EXPECT_EQ(game_point(fullscreen, 34, 0), (Point{0, 0})) << "the picture's first pixel";
    EXPECT_EQ(game_point(fullscreen, 34 + 955, 767), (Point{711, 571})) << "its last";
    EXPECT_EQ(game_point(fullscreen, 33, 400), (Point{-1, -1})) << "left margin";
    EXPECT_EQ(game_point(fullscreen, 34 + 956, 400), (Point{-1, -1})) << "right margin";
    // Near the middle of board cell (2, 2), at game pixels (198, 198).
    EXPECT_EQ(game_point(fullscreen, 34 + 266, 266), (Point{198, 198}));

    const SDL_Rect tall = fit_picture(712, 1000);  // {0, 214, 712, 572}
    EXPECT_EQ(game_point(tall, 100, 213), (Point{-1, -1})) << "margin above";
    EXPECT_EQ(game_point(tall, 100, 214), (Point{100, 0}));
    EXPECT_EQ(game_point(tall, 100, 786), (Point{-1, -1})) << "margin below";

    EXPECT_EQ(game_point({0, 0, 0, 0}, 0, 0), (Point{-1, -1})) << "no picture, nothing inside";
}

TEST(WindowToGame, AMarginPointIsOnNoButtonAndNoCell)
{
    EXPECT_FALSE(on_board(board_cell_at(OUTSIDE_PICTURE.x, OUTSIDE_PICTURE.y)));
    for (const SDL_Rect* r : {&btn_easy, &btn_mid, &btn_hard, &btn_highscore, &btn_about})
        EXPECT_FALSE(rect_contains(*r, OUTSIDE_PICTURE.x, OUTSIDE_PICTURE.y));
}

TEST(FramebufferChoice, SharedMemoryOnX11Only)
{
    EXPECT_TRUE(shared_memory_framebuffer("x11"));
    for (const char* driver : {"wayland", "kmsdrm", "dummy"}) EXPECT_FALSE(shared_memory_framebuffer(driver)) << driver;
    EXPECT_FALSE(shared_memory_framebuffer(nullptr));
}

TEST(WindowSizes, OnlyWaylandWindowsFollowTheCompositor)
{
    EXPECT_TRUE(follows_compositor_sizes("wayland"));
    for (const char* driver : {"x11", "kmsdrm", "dummy"}) EXPECT_FALSE(follows_compositor_sizes(driver)) << driver;
    EXPECT_FALSE(follows_compositor_sizes(nullptr));
}

TEST(WindowPlace, CentredWhereItFitsElseAtTheScreensEdge)
{
    struct Case {
        Rect usable;
        Point place;
    };
    for (const Case& c : {
             Case{{0, 0, 1024, 768}, {156, 98}},        // centred
             Case{{0, 0, 640, 480}, {0, 0}},            // smaller both ways: top-left, as much on screen as can be
             Case{{0, 28, 1024, 540}, {156, 28}},       // a panel above and too little height: below the panel
             Case{{1920, 0, 1280, 1024}, {2204, 226}},  // a second screen right of the first
         }) {
        const SDL_Point p = window_place({c.usable.x, c.usable.y, c.usable.w, c.usable.h});
        EXPECT_EQ((Point{p.x, p.y}), c.place) << c.usable;
    }
}
