// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Render tests: SDL on its dummy video driver, the real assets, and a window-sized 32-bit surface
// whose pixels the tests read back.

#include "game/assets.hpp"
#include "view/layout.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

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

// SDL, the fonts and the pictures are loaded once for the whole test program, as the game does.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (assets_) return;
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        screen_format_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
        assets_ = new Assets;
        ASSERT_TRUE(load_fonts(*assets_));
        std::string error;
        ASSERT_TRUE(load_images(*assets_, screen_format_, error)) << error;
    }

    void SetUp() override
    {
        ASSERT_NE(assets_, nullptr);
        screen_.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_NE(screen_, nullptr);
    }

    SDL_Surface* screen() { return screen_.get(); }
    const Assets& assets() { return *assets_; }
    // One cache per test, kept across the test's frames as the game keeps it across a run.
    ViewCache& cache() { return cache_; }
    Rgba at(int x, int y) { return pixel_at(screen_.get(), x, y); }

    // Saves the surface for a look by eye when a test is being written or fails.
    void save(const std::string& name) { IMG_SavePNG(screen_.get(), ("/tmp/" + name + ".png").c_str()); }

private:
    // Kept until the test program ends, as the game keeps its assets until exit.
    static inline Assets* assets_ = nullptr;
    static inline SDL_PixelFormat* screen_format_ = nullptr;
    SurfacePtr screen_;
    ViewCache cache_;
};
