// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The fast canvas turns pictures and blends see-through ones onto the window on its own, faster than
// the libraries; the results must be the libraries' to the bit, for the game's real pictures and for
// made-up ones.

#include "render_fixture.hpp"

#include "view/draw.hpp"
#include "view/turn.hpp"

#include <SDL2_rotozoom.h>

#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Every colour and alpha in turn, so that every value goes through the arithmetic.
SurfacePtr every_value(int w, int h)
{
    SurfacePtr s = make_alpha_layer(w, h);
    std::mt19937 rng(7);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) px[i] = i < 256 ? (static_cast<Uint32>(i) * 0x01010101u) : rng();
    return s;
}

// A patch in the window's format, full of noise.
constexpr int PATCH_W = 240;
constexpr int PATCH_H = 160;

SurfacePtr noise(unsigned seed)
{
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, PATCH_W, PATCH_H, 32, SDL_PIXELFORMAT_RGB888));
    std::mt19937 rng(seed);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) px[i] = rng() & 0x00FFFFFF;
    return s;
}

::testing::AssertionResult same_surface(SDL_Surface* got, SDL_Surface* want, Uint32 mask)
{
    if (got->w != want->w || got->h != want->h)
        return ::testing::AssertionFailure()
               << got->w << " x " << got->h << " instead of " << want->w << " x " << want->h;
    for (int y = 0; y < got->h; ++y) {
        const auto* g = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(got->pixels) + y * got->pitch);
        const auto* w = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) + y * want->pitch);
        for (int x = 0; x < got->w; ++x)
            if ((g[x] & mask) != (w[x] & mask))
                return ::testing::AssertionFailure()
                       << "at (" << x << ", " << y << "): " << std::hex << g[x] << " instead of " << w[x];
    }
    return ::testing::AssertionSuccess();
}

// Where a picture goes onto a patch, and the patch's clip rectangle, if it has one.
struct Placement {
    const char* what;
    SDL_Point at;
    std::optional<SDL_Rect> clip;
};

// A patch of noise, clipped as the placement says; two of one seed are alike.
SurfacePtr patch(unsigned seed, const Placement& p)
{
    SurfacePtr s = noise(seed);
    if (p.clip) SDL_SetClipRect(s.get(), &*p.clip);
    return s;
}

// SDL's own blit of the picture, as placed.
void sdl_blit(SDL_Surface* picture, SDL_Surface* onto, const Placement& p)
{
    SDL_Rect to{p.at.x, p.at.y, 0, 0};
    SDL_BlitSurface(picture, nullptr, onto, &to);
}

using FastPaths = RenderTest;

}  // namespace

TEST_F(FastPaths, TurningGivesTheLibrarysPixels)
{
    SurfacePtr odd = every_value(53, 31);
    std::vector<SDL_Surface*> pictures = {assets().chicken_icon_custom_right.get(),
                                          assets().chicken_icon_custom_left.get(), odd.get()};
    for (const SurfacePtr& tile : assets().chicken_images) pictures.push_back(tile.get());
    // The pops' and the icons' ranges, beyond them, and the nearly unturned pictures the library
    // only scales.
    const double angles[] = {-12.0,  -9.5, -4.0, -0.0011, -0.001, 0.0,  0.0004, 0.001,
                             0.0011, 1.3,  3.99, 13.0,    45.0,   90.0, 181.5,  -270.25};
    const double zooms[] = {1.0, 1.0001, 1.125, 1.225, 1.25, 0.5, 2.0};
    for (SDL_Surface* picture : pictures)
        for (double angle : angles)
            for (double zoom : zooms) {
                SCOPED_TRACE(::testing::Message()
                             << picture->w << " x " << picture->h << ", " << angle << " degrees, " << zoom << " times");
                const SurfacePtr theirs(rotozoomSurface(picture, angle, zoom, SMOOTHING_ON));
                ASSERT_NE(theirs, nullptr);
                SurfacePtr ours;
                for (const TurnLoop loop : turn_loops_here()) {
                    SCOPED_TRACE(::testing::Message() << "pixels at once: " << (1 << static_cast<int>(loop)));
                    ours = rotozoom_smooth(picture, angle, zoom, loop);
                    ASSERT_NE(ours, nullptr);
                    ASSERT_TRUE(same_surface(ours.get(), theirs.get(), 0xFFFFFFFF));
                }
                const SDL_Point size = turned_size(picture, angle, zoom);
                EXPECT_EQ(size.x, theirs->w);
                EXPECT_EQ(size.y, theirs->h);
                EXPECT_EQ(ours->format->format, theirs->format->format);
                SDL_BlendMode mine = SDL_BLENDMODE_NONE, library = SDL_BLENDMODE_NONE;
                SDL_GetSurfaceBlendMode(ours.get(), &mine);
                SDL_GetSurfaceBlendMode(theirs.get(), &library);
                EXPECT_EQ(mine, library);
                EXPECT_EQ(SDL_HasColorKey(ours.get()), SDL_HasColorKey(theirs.get()));
                EXPECT_EQ(SDL_HasSurfaceRLE(ours.get()), SDL_HasSurfaceRLE(theirs.get()));
            }
}

// Turned and blended in one go, as the title menu's chickens are: what the library's turned picture,
// blitted by SDL, gives, also where the box reaches over the window's edges or a clip rectangle.
// SDL leaves the padding bytes as its blend happens to, the game 0.
TEST_F(FastPaths, TurningOntoTheWindowGivesTheLibrarysTurnBlitted)
{
    SurfacePtr odd = every_value(53, 31);
    const Placement placements[] = {
        {"inside", {40, 20}, std::nullopt},
        {"over the top-left corner", {-37, -41}, std::nullopt},
        {"over the bottom-right corner", {PATCH_W - 61, PATCH_H - 17}, std::nullopt},
        {"within a clip rectangle", {30, 30}, SDL_Rect{51, 47, 33, 29}},
        {"wholly outside", {PATCH_W + 3, 10}, std::nullopt},
    };
    for (SDL_Surface* picture : {assets().chicken_icon_custom_right.get(), assets().chicken_images[3].get(), odd.get()})
        for (const double angle : {-12.0, -3.99, 0.0011, 2.5, 13.0, 181.5})
            for (const double zoom : {1.0, 1.25, 0.5})
                for (const auto& p : placements)
                    for (const TurnLoop loop : turn_loops_here()) {
                        SCOPED_TRACE(::testing::Message()
                                     << picture->w << " x " << picture->h << ", " << angle << " degrees, " << zoom
                                     << " times, " << p.what << ", pixels at once: " << (1 << static_cast<int>(loop)));
                        SurfacePtr ours = patch(7, p);
                        SurfacePtr theirs = patch(7, p);
                        ASSERT_TRUE(turns_onto_window_format(ours.get(), picture, angle, zoom));
                        turn_onto(ours.get(), picture, angle, zoom, p.at, loop);
                        const SurfacePtr turned(rotozoomSurface(picture, angle, zoom, SMOOTHING_ON));
                        ASSERT_NE(turned, nullptr);
                        sdl_blit(turned.get(), theirs.get(), p);
                        ASSERT_TRUE(same_surface(ours.get(), theirs.get(), 0x00FFFFFF));
                    }
}

// Every opacity; 255 is the plain blend by the picture's own alpha, which SDL does by other rules.
TEST_F(FastPaths, BlendingGivesSdlsPixels)
{
    SurfacePtr odd = every_value(97, 61);
    const SurfacePtr turned(rotozoomSurface(assets().chicken_images[2].get(), -7.5, 1.2, SMOOTHING_ON));
    const struct {
        SDL_Surface* picture;
        Placement place;
    } cases[] = {
        {odd.get(), {"every value, inside", {100, 80}, std::nullopt}},
        {odd.get(), {"every value, over the top-left corner", {-40, -20}, std::nullopt}},
        {odd.get(), {"every value, over the bottom-right corner", {PATCH_W - 30, PATCH_H - 11}, std::nullopt}},
        {turned.get(), {"a turned tile", {61, 33}, std::nullopt}},
        {assets().chicken_images[0].get(), {"a tile within a clip rectangle", {30, 30}, SDL_Rect{50, 41, 23, 17}}},
        {odd.get(), {"wholly outside", {PATCH_W + 5, 10}, std::nullopt}},
    };
    for (const auto& c : cases)
        for (int opacity = 0; opacity <= 255; ++opacity) {
            SCOPED_TRACE(::testing::Message() << c.place.what << ", opacity " << opacity);
            SurfacePtr ours = patch(static_cast<unsigned>(opacity), c.place);
            SurfacePtr theirs = patch(static_cast<unsigned>(opacity), c.place);
            Uint8 before = 0;
            SDL_GetSurfaceAlphaMod(c.picture, &before);
            ViewCache cache;
            fast_canvas(ours.get(), cache).blit_faded(c.picture, c.place.at, static_cast<Uint8>(opacity));
            Uint8 after = 0;
            SDL_GetSurfaceAlphaMod(c.picture, &after);
            ASSERT_EQ(after, before) << "the picture's own alpha modulation is left as it was";

            // SDL's own blit, never the game's: at 255 the game's blit takes its own path too.
            SDL_SetSurfaceAlphaMod(c.picture, static_cast<Uint8>(opacity));
            sdl_blit(c.picture, theirs.get(), c.place);
            SDL_SetSurfaceAlphaMod(c.picture, before);
            ASSERT_TRUE(same_surface(ours.get(), theirs.get(), 0x00FFFFFF));
        }
}

// A picture set not to blend, as the story's picture is, is copied: every value, at any alpha
// modulation, which a copy onto a window without alpha ignores. One in the window's own format, as
// the menu's picture is, keeps even its padding bytes.
TEST_F(FastPaths, CopyingGivesSdlsPixels)
{
    SurfacePtr odd = every_value(97, 61);
    SDL_SetSurfaceBlendMode(odd.get(), SDL_BLENDMODE_NONE);
    SurfacePtr window_format(SDL_ConvertSurfaceFormat(odd.get(), SDL_PIXELFORMAT_RGB888, 0));
    std::memcpy(window_format->pixels, odd->pixels, static_cast<std::size_t>(odd->h) * odd->pitch);
    SDL_SetSurfaceBlendMode(window_format.get(), SDL_BLENDMODE_NONE);
    const Placement cases[] = {
        {"inside", {100, 80}, std::nullopt},
        {"over the top-left corner", {-40, -20}, std::nullopt},
        {"over the bottom-right corner", {PATCH_W - 30, PATCH_H - 11}, std::nullopt},
        {"within a clip rectangle", {30, 30}, SDL_Rect{50, 41, 23, 17}},
        {"wholly outside", {PATCH_W + 5, 10}, std::nullopt},
    };
    for (SDL_Surface* picture : {odd.get(), window_format.get()})
        for (const auto& c : cases)
            for (const int opacity : {255, 254, 128, 0}) {
                SCOPED_TRACE(::testing::Message() << SDL_GetPixelFormatName(picture->format->format) << ", " << c.what
                                                  << ", opacity " << opacity);
                SurfacePtr ours = patch(static_cast<unsigned>(opacity), c);
                SurfacePtr theirs = patch(static_cast<unsigned>(opacity), c);
                ViewCache cache;
                fast_canvas(ours.get(), cache).blit_faded(picture, c.at, static_cast<Uint8>(opacity));
                SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(opacity));
                sdl_blit(picture, theirs.get(), c);
                SDL_SetSurfaceAlphaMod(picture, SDL_ALPHA_OPAQUE);
                ASSERT_TRUE(same_surface(ours.get(), theirs.get(), 0xFFFFFFFF));
            }
}

TEST_F(FastPaths, VeilGivesSdlsPixels)
{
    // Every colour there is for the game's alpha; a sample of colours for the others.
    const struct {
        Uint8 alpha;
        int w, h;
    } cases[] = {{180, 4096, 4096}, {0, 256, 64}, {1, 256, 64}, {127, 256, 64}, {254, 256, 64}, {255, 256, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alpha " << int{c.alpha});
        SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGB888));
        auto* px = static_cast<Uint32*>(ours->pixels);
        std::mt19937 rng(c.alpha);
        for (int i = 0; i < c.w * c.h; ++i) px[i] = c.w == 4096 ? static_cast<Uint32>(i) : rng() & 0x00FFFFFF;
        SurfacePtr theirs(SDL_DuplicateSurface(ours.get()));
        ViewCache cache;
        fast_canvas(ours.get(), cache).veil({0, 0, c.w, c.h}, {0, 0, 0, c.alpha});
        SurfacePtr veil = make_veil(c.w, c.h, {0, 0, 0, c.alpha});
        SDL_BlitSurface(veil.get(), nullptr, theirs.get(), nullptr);
        ASSERT_TRUE(same_surface(ours.get(), theirs.get(), 0x00FFFFFF));
    }
}
