// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Render tests: SDL on its dummy video driver, the real assets, and a window-sized 32-bit surface
// whose pixels the tests read back.

#include "../support/test_main.hpp"
#include "game/assets.hpp"
#include "view/canvas.hpp"
#include "view/layout.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline Rgba pixel_at(SDL_Surface* s, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

inline Rgba rgb(SDL_Color c) { return {c.r, c.g, c.b, 255}; }

// Two pictures alike in every pixel's colour, or where the first differs. The window has no alpha;
// its fourth byte is padding that no blit promises anything about.
inline ::testing::AssertionResult same_pixels(SDL_Surface* got, SDL_Surface* want)
{
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < got->h; ++y)
        for (int x = 0; x < got->w; ++x) {
            const Rgba g = pixel_at(got, x, y);
            const Rgba w = pixel_at(want, x, y);
            if (g == w) continue;
            if (wrong++ == 0) first << "first at (" << x << ", " << y << "): " << g << " instead of " << w;
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; " << first.str();
}

// SDL, the fonts and the pictures are loaded once for the whole test program, as the game does.
// When that fails, every test that needs them fails with the reason: none is skipped.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string& error = load_once();
        ASSERT_TRUE(error.empty()) << error;
        screen_.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_NE(screen_, nullptr);
        canvas_.target = screen_.get();
    }

    // A failed test leaves the window it drew last, to look at.
    void TearDown() override
    {
        if (!HasFailure() || !screen_) return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path file =
            failure_picture_folder() / (std::string(test->test_suite_name()) + "." + test->name() + ".png");
        IMG_SavePNG(screen_.get(), file.c_str());
        std::printf("the window as last drawn: %s\n", file.c_str());
    }

    SDL_Surface* screen() { return screen_.get(); }
    const Assets& assets() { return *assets_; }
    // The game's canvas onto screen(), one per test, kept across the test's frames as the game
    // keeps it across a run.
    Canvas& canvas() { return canvas_; }
    // Draws a frame's list onto screen(); gives the dirty rectangles.
    std::vector<SDL_Rect> show(const DrawList& list) { return draw_frame(canvas_, list); }
    Rgba at(int x, int y) { return pixel_at(screen_.get(), x, y); }

private:
    // Gives what went wrong, or "" once everything is loaded.
    static const std::string& load_once()
    {
        if (assets_ || !load_error_.empty()) return load_error_;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return load_error_ = std::string("SDL_Init: ") + SDL_GetError();
        if (TTF_Init() != 0) return load_error_ = std::string("TTF_Init: ") + TTF_GetError();
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            return load_error_ = std::string("IMG_Init: ") + IMG_GetError();
        screen_format_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
        auto assets = std::make_unique<Assets>();
        if (!load_fonts(*assets)) return load_error_ = "no font found";
        if (!load_images(*assets, screen_format_, load_error_)) return load_error_;
        assets_ = assets.release();
        return load_error_;
    }

    // Kept until the test program ends, as the game keeps its assets until exit.
    static inline Assets* assets_ = nullptr;
    static inline std::string load_error_;
    static inline SDL_PixelFormat* screen_format_ = nullptr;
    SurfacePtr screen_;
    Canvas canvas_;
};
