// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/turn.hpp"

#include <SDL2_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "view/simd.hpp"

namespace {

#if defined(KLUCKERHOF_SSE2)
// (d * e) >> 16 for 16-bit signed d and 16-bit unsigned e, rounded down as the shift of an int
// does: the processor multiplies e as signed, which is e - 65536 from 32768 up, short by d.
__m128i mul_fraction(__m128i d, int e)
{
    const __m128i product = _mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<short>(e)));
    // Added through a mask rather than a branch: e differs from pixel to pixel without a pattern.
    return _mm_add_epi16(product, _mm_and_si128(d, _mm_set1_epi16(static_cast<short>(-(e >> 15)))));
}

// One turned pixel from its four neighbours, given as the upper pair and the lower pair, the
// four channels side by side: first along x in the upper and the lower row at once, then along y.
__m128i interpolate(Uint64 upper, Uint64 lower, int ex, int ey)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_set1_epi16(0xFF);
    const __m128i columns = _mm_unpacklo_epi32(_mm_cvtsi64_si128(static_cast<long long>(upper)),
                                               _mm_cvtsi64_si128(static_cast<long long>(lower)));
    const __m128i left = _mm_unpacklo_epi8(columns, zero);
    const __m128i right = _mm_unpackhi_epi8(columns, zero);
    const __m128i rows = _mm_and_si128(_mm_add_epi16(mul_fraction(_mm_sub_epi16(right, left), ex), left), bytes);
    const __m128i bottom = _mm_srli_si128(rows, 8);
    return _mm_add_epi16(mul_fraction(_mm_sub_epi16(bottom, rows), ey), rows);
}

void store_pixel(Uint8* out, __m128i channels)
{
    const Uint32 v = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, channels)));
    std::memcpy(out, &v, 4);
}
#endif

}  // namespace

SurfacePtr rotozoom_smooth(SDL_Surface* src, double angle, double zoom)
{
    // SDL2_gfx's smooth turn of a 32-bit picture, step for step in the same fixed-point numbers,
    // without its per-pixel tests for mirroring: the same pixels in half the time. Nearly
    // unturned pictures, which it only scales, and other formats are left to it.
    constexpr double LIMIT = 0.001;
    if (src->format->BytesPerPixel != 4 || std::fabs(angle) <= LIMIT || zoom < LIMIT || SDL_MUSTLOCK(src))
        return SurfacePtr(rotozoomSurface(src, angle, zoom, SMOOTHING_ON));

    // The box that holds the whole turned picture, in halves.
    const double radians = angle * (M_PI / 180.0);
    const double sin_zoom = std::sin(radians) * zoom;
    const double cos_zoom = std::cos(radians) * zoom;
    const double hx = static_cast<double>(src->w / 2);
    const double hy = static_cast<double>(src->h / 2);
    const double cx = cos_zoom * hx, cy = cos_zoom * hy, sx = sin_zoom * hx, sy = sin_zoom * hy;
    const int half_w = std::max(static_cast<int>(std::ceil(std::max({std::fabs(cx + sy), std::fabs(cx - sy),
                                                                     std::fabs(-cx + sy), std::fabs(-cx - sy)}))),
                                1);
    const int half_h = std::max(static_cast<int>(std::ceil(std::max({std::fabs(sx + cy), std::fabs(sx - cy),
                                                                     std::fabs(-sx + cy), std::fabs(-sx - cy)}))),
                                1);
    SurfacePtr dst(SDL_CreateRGBSurface(0, 2 * half_w, 2 * half_h, 32, src->format->Rmask, src->format->Gmask,
                                        src->format->Bmask, src->format->Amask));
    if (!dst) return nullptr;

    // Source position of each target pixel in 16.16 fixed point, stepped along the rows.
    const double inverse = 65536.0 / (zoom * zoom);
    const int isin = static_cast<int>(sin_zoom * inverse);
    const int icos = static_cast<int>(cos_zoom * inverse);
    const int xd = (src->w - dst->w) << 15;
    const int yd = (src->h - dst->h) << 15;
    const int ax = (half_w << 16) - icos * half_w;
    const int ay = (half_h << 16) - isin * half_w;
    const auto* pixels = static_cast<const Uint8*>(src->pixels);
    for (int y = 0; y < dst->h; ++y) {
        const int dy = half_h - y;
        int sdx = ax + isin * dy + xd;
        int sdy = ay - icos * dy + yd;
        Uint8* out = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
        for (int x = 0; x < dst->w; ++x, out += 4, sdx += icos, sdy += isin) {
            const int px = sdx >> 16;
            const int py = sdy >> 16;
            if (px < 0 || py < 0 || px >= src->w - 1 || py >= src->h - 1) continue;
            const Uint8* c00 = pixels + py * src->pitch + px * 4;
            const Uint8* c10 = c00 + src->pitch;
            Uint64 upper = 0;
            Uint64 lower = 0;
            std::memcpy(&upper, c00, 8);
            std::memcpy(&lower, c10, 8);
            // Four clear neighbours make a clear pixel, which the new picture holds already.
            if ((upper | lower) == 0) continue;
            const int ex = sdx & 0xFFFF;
            const int ey = sdy & 0xFFFF;
#if defined(KLUCKERHOF_SSE2)
            store_pixel(out, interpolate(upper, lower, ex, ey));
#else
            for (int k = 0; k < 4; ++k) {
                const int top = ((((c00[k + 4] - c00[k]) * ex) >> 16) + c00[k]) & 0xFF;
                const int bottom = ((((c10[k + 4] - c10[k]) * ex) >> 16) + c10[k]) & 0xFF;
                out[k] = static_cast<Uint8>((((bottom - top) * ey) >> 16) + top);
            }
#endif
        }
    }
    return dst;
}
