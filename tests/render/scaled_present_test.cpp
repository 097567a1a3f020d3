// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Scaled windows get only the window rectangles over each frame's dirty rectangles: after every
// frame of the moving screens such a window must hold exactly the pixels of a window that got
// every frame scaled and presented whole. Both windows are SDL's dummy windows.

#include "game/present.hpp"
#include "game/scale.hpp"
#include "render_fixture.hpp"
#include "view/board_view.hpp"
#include "view/intro.hpp"
#include "view/title_menu.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

int area(const std::vector<SDL_Rect>& rects)
{
    int sum = 0;
    for (const SDL_Rect& r : rects) sum += r.w * r.h;
    return sum;
}

class ScaledPresentTest : public RenderTest {};

}  // namespace

TEST(ScaleBilinear, SDLsLinearStretchOfAPartDiffersFromItsWholeStretch)
{
    // Why the game scales by hand: the same window rectangle, once out of the whole stretch and
    // once stretched from the frame rectangle under it.
    const SDL_Rect picture{0, 0, 956, 768};
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
    SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_RGB888));
    SurfacePtr parts(SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_RGB888));
    ASSERT_TRUE(frame && whole && parts);
    auto* pixels = static_cast<Uint32*>(frame->pixels);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            pixels[y * frame->pitch / 4 + x] = static_cast<Uint32>((x * 7 & 255) << 16 | (y * 13 & 255) << 8 | (x ^ y));
    ASSERT_EQ(SDL_SoftStretchLinear(frame.get(), nullptr, whole.get(), nullptr), 0);
    ASSERT_EQ(SDL_SoftStretchLinear(frame.get(), nullptr, parts.get(), nullptr), 0);
    SDL_Rect from{100, 100, 50, 50};
    SDL_Rect to{134, 134, 67, 68};  // the same rectangle, scaled by 956 / 712 and 768 / 572
    ASSERT_EQ(SDL_SoftStretchLinear(frame.get(), &from, parts.get(), &to), 0);
    EXPECT_FALSE(same_pixels(parts.get(), whole.get()));

    // The game's own scaler: any part scaled on its own is the whole's.
    scale_bilinear(frame.get(), whole.get(), picture, picture);
    SDL_FillRect(parts.get(), nullptr, 0);
    for (const SDL_Rect& part : {SDL_Rect{0, 0, 956, 300}, SDL_Rect{0, 300, 500, 468}, SDL_Rect{500, 300, 456, 468}})
        scale_bilinear(frame.get(), parts.get(), picture, part);
    EXPECT_TRUE(same_pixels(parts.get(), whole.get()));
}

TEST_F(ScaledPresentTest, ThePartsOverTheDirtyRectanglesEqualTheWholeScaledFrame)
{
    struct Size {
        int w, h;
    };
    // 4:3, smaller than the frame, a whole factor, a laptop's 16:9, and 4K.
    for (const Size size : {Size{1024, 768}, Size{500, 400}, Size{1424, 1144}, Size{1366, 768}, Size{3840, 2160}}) {
        SCOPED_TRACE(::testing::Message() << size.w << " x " << size.h);
        WindowPtr damaged_window(SDL_CreateWindow("parts", 0, 0, size.w, size.h, 0));
        WindowPtr whole_window(SDL_CreateWindow("whole", 0, 0, size.w, size.h, 0));
        ASSERT_TRUE(damaged_window && whole_window) << SDL_GetError();
        Presenter damaged;
        damaged.window = damaged_window.get();
        Presenter whole;
        whole.window = whole_window.get();
        Canvas damaged_canvas;
        Canvas whole_canvas;
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        int frames = 0;
        int parts_area = 0;
        const auto frame = [&](const DrawList& list) {
            const std::vector<SDL_Rect> parts = show_frame(damaged, damaged_canvas, list);
            note_window_event(whole, exposed);
            show_frame(whole, whole_canvas, list);
            if (frames++ > 0) parts_area += area(parts);
            return same_pixels(SDL_GetWindowSurface(damaged.window), SDL_GetWindowSurface(whole.window));
        };

        MenuScene menu;
        for (int i = 0; i < 6; ++i) {
            menu.anim_time += 16 * title_menu_layout::ANIM_SPEED;
            if (i == 3) menu.lit_button = 1;
            ASSERT_TRUE(frame(paint_title_menu(assets(), menu))) << "menu frame " << i;
        }
        BoardScene board;
        board.goal = 128;
        board.ghost = BoardCell{2, 3};
        for (int i = 0; i < 4; ++i) {
            board.moves = i;
            board.pops = {PopEffect{i, 1, 0, 0.2 * i}};
            ASSERT_TRUE(frame(paint_play(assets(), board))) << "play frame " << i;
        }
        IntroScene story{100.0};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(frame(paint_intro(assets(), story))) << "story frame " << i;
            story.y -= intro_layout::SCROLL_PER_FRAME;
        }
        // The menu's two chickens and the moves line are a small share of what is on screen.
        EXPECT_LT(parts_area, (frames - 1) * size.w * size.h / 2);
    }
}
