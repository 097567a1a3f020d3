// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// SDL's blend of a pixel with per-pixel alpha onto the window's format, channel by channel: a
// fully transparent pixel leaves the window's, a fully opaque one replaces it, and between them
// d = (s * a >> 8) + (d * (255 - a) >> 8); the padding byte of the window's pixels is left 0.
// Shared by the blits (view/window_blend.cpp) and the turn that blends as it goes (view/turn.cpp).

#include "view/simd.hpp"

#include <SDL.h>

inline Uint32 blend_by_alpha(Uint32 s, Uint32 d)
{
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s & 0x00FFFFFF;
    const auto channel = [&](int shift) {
        return (((s >> shift) & 0xFF) * a >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8);
    };
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

#if defined(KLUCKERHOF_SSE2)
// Two pixels as eight 16-bit channels.
inline __m128i blend_two_by_alpha(__m128i s, __m128i d)
{
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i mixed =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
    const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
    const __m128i solid = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
    const __m128i keep = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, keep));
}
#endif
