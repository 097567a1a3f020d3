// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/window_blend.hpp"

#include "view/pixel_blend.hpp"

#include <cstring>

namespace {

// SDL blends a surface with an alpha modulation through a general per-pixel routine: alpha
// a = A * m / 255, the colour scaled by a / 255, then d = s + d * (255 - a) / 255, every division
// cut toward zero, and the padding byte of the window's pixels left 0. The same arithmetic here,
// four pixels at a time where the processor allows, for the one pair of formats the game blends.

// x / 255 cut toward zero, exact for 0 <= x <= 255 * 255.
Uint32 div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

Uint32 blend_with_opacity(Uint32 s, Uint32 d, Uint32 m)
{
    const Uint32 a = div255((s >> 24) * m);
    const auto channel = [&](int shift) {
        return div255(((s >> shift) & 0xFF) * a) + div255(((d >> shift) & 0xFF) * (255 - a));
    };
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

#if defined(KLUCKERHOF_SSE2)
__m128i div255_epi16(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as eight 16-bit channels.
__m128i blend_two(__m128i s, __m128i d, __m128i m)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i a = div255_epi16(_mm_mullo_epi16(alpha, m));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(div255_epi16(_mm_mullo_epi16(s, a)), div255_epi16(_mm_mullo_epi16(d, rest)));
}

// The blend of view/pixel_blend.hpp four pixels at a time.
void blend_row_by_alpha(const Uint32* src, Uint32* dst, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Text and tiles are mostly see-through: four clear pixels change nothing.
        const __m128i a = _mm_and_si128(s, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(s, colour));
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blend_two_by_alpha(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend_two_by_alpha(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(_mm_packus_epi16(lo, hi), colour));
    }
    for (; i < n; ++i) dst[i] = blend_by_alpha(src[i], dst[i]);
}

void blend_row(const Uint32* src, Uint32* dst, int n, Uint32 opacity)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four clear pixels give d = 0 + d * 255 / 255: nothing changes.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blend_two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m);
        const __m128i hi = blend_two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(_mm_packus_epi16(lo, hi), colour));
    }
    for (; i < n; ++i) dst[i] = blend_with_opacity(src[i], dst[i], opacity);
}
void copy_row(const Uint32* src, Uint32* dst, int n)
{
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), colour));
    for (; i < n; ++i) dst[i] = src[i] & 0x00FFFFFF;
}
#else
void copy_row(const Uint32* src, Uint32* dst, int n)
{
    for (int i = 0; i < n; ++i) dst[i] = src[i] & 0x00FFFFFF;
}

void blend_row_by_alpha(const Uint32* src, Uint32* dst, int n)
{
    for (int i = 0; i < n; ++i) dst[i] = blend_by_alpha(src[i], dst[i]);
}

void blend_row(const Uint32* src, Uint32* dst, int n, Uint32 opacity)
{
    for (int i = 0; i < n; ++i) dst[i] = blend_with_opacity(src[i], dst[i], opacity);
}
#endif

// Blends src onto dst at (x, y), clipped, one row at a time.
template <typename Row>
void blend_rows(SDL_Surface* dst, SDL_Surface* src, int x, int y, Row&& row)
{
    const SDL_Rect to{x, y, src->w, src->h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&to, &dst->clip_rect, &clipped)) return;
    for (int i = 0; i < clipped.h; ++i) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (clipped.y - y + i) * src->pitch) +
            (clipped.x - x);
        auto* onto =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (clipped.y + i) * dst->pitch) + clipped.x;
        row(from, onto, clipped.w);
    }
}

// Whether SDL would blit src, in its format, onto dst in the given mode by the plain rules worked
// out here.
bool plain_blit_onto_window_format(SDL_Surface* dst, SDL_Surface* src, Uint32 format, SDL_BlendMode wanted)
{
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0;
    return src->format->format == format && dst->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_HasColorKey(src) &&
           SDL_GetSurfaceBlendMode(src, &mode) == 0 && mode == wanted && SDL_GetSurfaceColorMod(src, &r, &g, &b) == 0 &&
           r == 255 && g == 255 && b == 255 && !SDL_HasSurfaceRLE(src) && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst);
}

}  // namespace

bool blends_onto_window_format(SDL_Surface* dst, SDL_Surface* src)
{
    return plain_blit_onto_window_format(dst, src, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND);
}

bool copies_onto_window_format(SDL_Surface* dst, SDL_Surface* src)
{
    return plain_blit_onto_window_format(dst, src, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_NONE);
}

bool copies_as_is(SDL_Surface* dst, SDL_Surface* src)
{
    // Its own alpha modulation would keep SDL off the plain copy.
    Uint8 modulation = 0;
    return plain_blit_onto_window_format(dst, src, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE) &&
           SDL_GetSurfaceAlphaMod(src, &modulation) == 0 && modulation == 255;
}

void copy_onto(SDL_Surface* dst, SDL_Surface* src, int x, int y) { blend_rows(dst, src, x, y, copy_row); }

void copy_as_is(SDL_Surface* dst, SDL_Surface* src, int x, int y)
{
    blend_rows(dst, src, x, y,
               [](const Uint32* from, Uint32* onto, int n) { std::memcpy(onto, from, sizeof(Uint32) * n); });
}

void blend_onto(SDL_Surface* dst, SDL_Surface* src, int x, int y, Uint8 opacity)
{
    if (opacity == SDL_ALPHA_OPAQUE)
        blend_rows(dst, src, x, y, blend_row_by_alpha);
    else
        blend_rows(dst, src, x, y, [&](const Uint32* from, Uint32* onto, int n) { blend_row(from, onto, n, opacity); });
}

void darken(SDL_Surface* dst, Uint8 alpha)
{
    const SDL_Rect& clip = dst->clip_rect;
    const Uint32 keep = 255u - alpha;
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch) + clip.x;
        int i = 0;
#if defined(KLUCKERHOF_SSE2)
        const __m128i zero = _mm_setzero_si128();
        const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
        for (; i + 4 <= clip.w; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), factor), 8);
            const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), factor), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_and_si128(_mm_packus_epi16(lo, hi), colour));
        }
#endif
        for (; i < clip.w; ++i) {
            const Uint32 d = row[i];
            row[i] = (((d >> 16) & 0xFF) * keep >> 8) << 16 | (((d >> 8) & 0xFF) * keep >> 8) << 8 |
                     ((d & 0xFF) * keep >> 8);
        }
    }
}
