// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/turn.hpp"

#include "view/pixel_blend.hpp"

#include <SDL2_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Nearly unturned pictures SDL2_gfx only scales, and it refuses smaller zooms.
constexpr double LIMIT = 0.001;

// SDL2_gfx's smooth turn of a 32-bit picture, in its own fixed-point numbers: the box that holds
// the whole turned picture, and where in the source each of its pixels lies, in 16.16.
struct Turn {
    int half_w = 0;
    int half_h = 0;
    int isin = 0;  // the source steps per pixel along a row of the box
    int icos = 0;
    int ax = 0;  // the source position of the box's top-left pixel, before the row's turn
    int ay = 0;
};

bool turns_here(const SDL_Surface* src, double angle, double zoom)
{
    return src->format->BytesPerPixel == 4 && std::fabs(angle) > LIMIT && zoom >= LIMIT && !SDL_MUSTLOCK(src);
}

Turn turn_of(const SDL_Surface* src, double angle, double zoom)
{
    const double radians = angle * (M_PI / 180.0);
    const double sin_zoom = std::sin(radians) * zoom;
    const double cos_zoom = std::cos(radians) * zoom;
    const double hx = static_cast<double>(src->w / 2);
    const double hy = static_cast<double>(src->h / 2);
    const double cx = cos_zoom * hx, cy = cos_zoom * hy, sx = sin_zoom * hx, sy = sin_zoom * hy;
    Turn t;
    t.half_w = std::max(static_cast<int>(std::ceil(std::max(
                            {std::fabs(cx + sy), std::fabs(cx - sy), std::fabs(-cx + sy), std::fabs(-cx - sy)}))),
                        1);
    t.half_h = std::max(static_cast<int>(std::ceil(std::max(
                            {std::fabs(sx + cy), std::fabs(sx - cy), std::fabs(-sx + cy), std::fabs(-sx - cy)}))),
                        1);
    const double inverse = 65536.0 / (zoom * zoom);
    t.isin = static_cast<int>(sin_zoom * inverse);
    t.icos = static_cast<int>(cos_zoom * inverse);
    t.ax = (t.half_w << 16) - t.icos * t.half_w + ((src->w - 2 * t.half_w) << 15);
    t.ay = (t.half_h << 16) - t.isin * t.half_w + ((src->h - 2 * t.half_h) << 15);
    return t;
}

// One turned pixel from its four neighbours, c00 the upper left, as SDL2_gfx weighs them: first
// along x in the upper and the lower row, then along y; channel by channel, in memory order.
Uint32 turned_pixel(const Uint8* c00, int pitch, int ex, int ey)
{
    const Uint8* c10 = c00 + pitch;
    Uint8 out[4];
    for (int k = 0; k < 4; ++k) {
        const int top = ((((c00[k + 4] - c00[k]) * ex) >> 16) + c00[k]) & 0xFF;
        const int bottom = ((((c10[k + 4] - c10[k]) * ex) >> 16) + c10[k]) & 0xFF;
        out[k] = static_cast<Uint8>((((bottom - top) * ey) >> 16) + top);
    }
    Uint32 v = 0;
    std::memcpy(&v, out, 4);
    return v;
}

#if defined(KLUCKERHOF_SSE2)
// (d * e) >> 16 for 16-bit signed d and 16-bit unsigned e, lane by lane, rounded down as the
// shift of an int does: the processor multiplies e as signed, which is e - 65536 from 32768 up,
// short by d there; `high` holds -1 in those lanes.
__m128i mul_fraction(__m128i d, __m128i e, __m128i high)
{
    return _mm_add_epi16(_mm_mulhi_epi16(d, e), _mm_and_si128(d, high));
}

// A pixel's upper and lower pair of neighbours side by side, c00 the upper left.
__m128i neighbour_rows(const Uint8* c00, int pitch)
{
    return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c00)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c00 + pitch)));
}

// Whether neighbours, or'ed together, are all clear, which makes their pixels clear.
bool all_clear(__m128i neighbours)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(neighbours, _mm_setzero_si128())) == 0xFFFF;
}

// Two pixels of a row of the box at once, from their neighbour rows: each pixel's upper and lower
// pair side by side along x, then the two pixels side by side along y.
__m128i turned_two(__m128i rows_a, __m128i rows_b, int exa, int eya, int exb, int eyb)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_set1_epi16(0xFF);
    const auto along_x = [&](__m128i rows, int ex) {
        const __m128i left = _mm_unpacklo_epi8(rows, zero);
        const __m128i right = _mm_unpackhi_epi8(rows, zero);
        const __m128i e = _mm_set1_epi16(static_cast<short>(ex));
        const __m128i high = _mm_set1_epi16(static_cast<short>(-(ex >> 15)));
        return _mm_and_si128(_mm_add_epi16(mul_fraction(_mm_sub_epi16(right, left), e, high), left), bytes);
    };
    const __m128i first = along_x(rows_a, exa);
    const __m128i second = along_x(rows_b, exb);
    const __m128i tops = _mm_unpacklo_epi64(first, second);
    const __m128i bottoms = _mm_unpackhi_epi64(first, second);
    const __m128i ey =
        _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(eya)), _mm_set1_epi16(static_cast<short>(eyb)));
    const __m128i high = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(-(eya >> 15))),
                                            _mm_set1_epi16(static_cast<short>(-(eyb >> 15))));
    return _mm_add_epi16(mul_fraction(_mm_sub_epi16(bottoms, tops), ey, high), tops);
}
#endif

#if defined(KLUCKERHOF_AVX2)
#define KLUCKERHOF_AVX2_CODE [[gnu::target("avx2")]]

// mul_fraction over sixteen lanes; `high` comes from e itself, whose top bit marks the lanes.
KLUCKERHOF_AVX2_CODE inline __m256i mul_fraction(__m256i d, __m256i e)
{
    return _mm256_add_epi16(_mm256_mulhi_epi16(d, e), _mm256_and_si256(d, _mm256_srai_epi16(e, 15)));
}

// Two 128-bit halves as one register, `low` first.
KLUCKERHOF_AVX2_CODE inline __m256i halves(__m128i low, __m128i high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Along x for two pixels at once, from their neighbour rows, one in each half, and their fractions
// spread over the lanes.
KLUCKERHOF_AVX2_CODE inline __m256i along_x(__m128i first, __m128i second, __m256i e)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i both = halves(first, second);
    const __m256i left = _mm256_unpacklo_epi8(both, zero);
    const __m256i right = _mm256_unpackhi_epi8(both, zero);
    return _mm256_and_si256(_mm256_add_epi16(mul_fraction(_mm256_sub_epi16(right, left), e), left),
                            _mm256_set1_epi16(0xFF));
}

// Four pixels of a row of the box at once, from their neighbour rows and the fractions,
// ex and ey, of the four in the low halves of their 32-bit lanes: pixels 0 and 1 in the lower half
// of the result, 2 and 3 in the upper, each as four 16-bit channels. Along x, pixels 0 and 2 go in
// one register and 1 and 3 in the other.
KLUCKERHOF_AVX2_CODE inline __m256i turned_four(const __m128i rows[4], __m128i ex, __m128i ey)
{
    // Byte pairs that spread one fraction over eight lanes, or two over four each.
    const __m256i even_x = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 8,
                                            9, 8, 9, 8, 9, 8, 9);
    const __m256i odd_x = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 12, 13, 12, 13, 12, 13, 12,
                                           13, 12, 13, 12, 13, 12, 13, 12, 13);
    const __m256i pairs_y = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 8, 9, 8, 9, 8, 9, 8, 9, 12,
                                             13, 12, 13, 12, 13, 12, 13);
    const __m256i xs = _mm256_broadcastsi128_si256(ex);
    const __m256i even = along_x(rows[0], rows[2], _mm256_shuffle_epi8(xs, even_x));
    const __m256i odd = along_x(rows[1], rows[3], _mm256_shuffle_epi8(xs, odd_x));
    const __m256i tops = _mm256_unpacklo_epi64(even, odd);
    const __m256i bottoms = _mm256_unpackhi_epi64(even, odd);
    const __m256i e = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(ey), pairs_y);
    return _mm256_add_epi16(mul_fraction(_mm256_sub_epi16(bottoms, tops), e), tops);
}

// The four pixels' bytes in order, from their channels as turned_four gives them.
KLUCKERHOF_AVX2_CODE inline __m128i four_pixels(__m256i channels)
{
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(channels, channels), 0x08));
}

// blend_two_by_alpha over four pixels.
KLUCKERHOF_AVX2_CODE inline __m256i blend_four_by_alpha(__m256i s, __m256i d)
{
    const __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i mixed = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, a), 8),
                                           _mm256_srli_epi16(_mm256_mullo_epi16(d, rest), 8));
    const __m256i clear = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
    const __m256i solid = _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255));
    const __m256i keep = _mm256_blendv_epi8(mixed, d, clear);
    return _mm256_blendv_epi8(keep, s, solid);
}

// The run of a row from x to end, four pixels at a time, as far as whole fours go; gives the
// first pixel left over, with sdx and sdy moved on to it. The four source positions are stepped
// side by side.
template <typename Sink>
KLUCKERHOF_AVX2_CODE int turn_fours(const Uint8* pixels, int pitch, int icos, int isin, int x, int end, int& sdx,
                                    int& sdy, Uint32* out, Sink& sink)
{
    if (x + 4 > end) return x;
    __m128i xs = _mm_add_epi32(_mm_set1_epi32(sdx), _mm_mullo_epi32(_mm_set1_epi32(icos), _mm_setr_epi32(0, 1, 2, 3)));
    __m128i ys = _mm_add_epi32(_mm_set1_epi32(sdy), _mm_mullo_epi32(_mm_set1_epi32(isin), _mm_setr_epi32(0, 1, 2, 3)));
    const __m128i step_x = _mm_set1_epi32(4 * icos);
    const __m128i step_y = _mm_set1_epi32(4 * isin);
    const __m128i fraction = _mm_set1_epi32(0xFFFF);
    const __m128i row_bytes = _mm_set1_epi32(pitch);
    for (; x + 4 <= end; x += 4, xs = _mm_add_epi32(xs, step_x), ys = _mm_add_epi32(ys, step_y)) {
        const __m128i at = _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(ys, 16), row_bytes),
                                         _mm_slli_epi32(_mm_srai_epi32(xs, 16), 2));
        const __m128i rows[4] = {neighbour_rows(pixels + _mm_cvtsi128_si32(at), pitch),
                                 neighbour_rows(pixels + _mm_extract_epi32(at, 1), pitch),
                                 neighbour_rows(pixels + _mm_extract_epi32(at, 2), pitch),
                                 neighbour_rows(pixels + _mm_extract_epi32(at, 3), pitch)};
        if (all_clear(_mm_or_si128(_mm_or_si128(rows[0], rows[1]), _mm_or_si128(rows[2], rows[3])))) continue;
        sink.four(out + x, turned_four(rows, _mm_and_si128(xs, fraction), _mm_and_si128(ys, fraction)));
    }
    sdx = _mm_cvtsi128_si32(xs);
    sdy = _mm_cvtsi128_si32(ys);
    return x;
}
#endif

// Makes the box's pixels within `part` (box coordinates) and hands each to the sink, which knows
// where it goes: row(y) gives the target row of box row y, pixel x of the box lying at row[dx + x].
// Pixels whose neighbours lie outside the source, or are all clear, are clear, and are not handed on.
template <typename Sink>
void turn_part(const Turn& t, const SDL_Surface* src, const SDL_Rect& part, Sink& sink, [[maybe_unused]] TurnLoop loop)
{
    const auto* pixels = static_cast<const Uint8*>(src->pixels);
    const int pitch = src->pitch;
    const auto inside = [&](int sdx, int sdy) {
        const int px = sdx >> 16;
        const int py = sdy >> 16;
        return px >= 0 && py >= 0 && px < src->w - 1 && py < src->h - 1;
    };
    const auto neighbours = [&](int sdx, int sdy) { return pixels + (sdy >> 16) * pitch + (sdx >> 16) * 4; };
    for (int y = part.y; y < part.y + part.h; ++y) {
        const int dy = t.half_h - y;
        const int row_x = t.ax + t.isin * dy;
        const int row_y = t.ay - t.icos * dy;
        // The box pixels of this row whose neighbours lie in the source: one run, the turn being straight.
        int x = part.x;
        int end = part.x + part.w;
        while (x < end && !inside(row_x + t.icos * x, row_y + t.isin * x)) ++x;
        while (end > x && !inside(row_x + t.icos * (end - 1), row_y + t.isin * (end - 1))) --end;
        Uint32* row = sink.row(y);
        int sdx = row_x + t.icos * x;
        int sdy = row_y + t.isin * x;
#if defined(KLUCKERHOF_AVX2)
        if (loop == TurnLoop::four)
            x = turn_fours(pixels, pitch, t.icos, t.isin, x, end, sdx, sdy, row + sink.dx, sink);
#endif
#if defined(KLUCKERHOF_SSE2)
        for (; loop != TurnLoop::one && x + 2 <= end; x += 2, sdx += 2 * t.icos, sdy += 2 * t.isin) {
            const int next_x = sdx + t.icos;
            const int next_y = sdy + t.isin;
            const __m128i a = neighbour_rows(neighbours(sdx, sdy), pitch);
            const __m128i b = neighbour_rows(neighbours(next_x, next_y), pitch);
            if (all_clear(_mm_or_si128(a, b))) continue;
            sink.two(row + sink.dx + x, turned_two(a, b, sdx & 0xFFFF, sdy & 0xFFFF, next_x & 0xFFFF, next_y & 0xFFFF));
        }
#endif
        for (; x < end; ++x, sdx += t.icos, sdy += t.isin) {
            const Uint8* c00 = neighbours(sdx, sdy);
            Uint64 upper = 0;
            Uint64 lower = 0;
            std::memcpy(&upper, c00, 8);
            std::memcpy(&lower, c00 + pitch, 8);
            if ((upper | lower) == 0) continue;
            sink.one(row + sink.dx + x, turned_pixel(c00, pitch, sdx & 0xFFFF, sdy & 0xFFFF));
        }
    }
}

// Into the new picture, which starts clear.
struct IntoPicture {
    SDL_Surface* picture;
    int dx = 0;
    Uint32* row(int y) const
    {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
    }
    static void one(Uint32* at, Uint32 v) { *at = v; }
#if defined(KLUCKERHOF_SSE2)
    static void two(Uint32* at, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(v, v)); }
#endif
#if defined(KLUCKERHOF_AVX2)
    KLUCKERHOF_AVX2_CODE static void four(Uint32* at, __m256i v)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four_pixels(v));
    }
#endif
};

// Onto the window's pixels, blended as they come, as blitting the picture would blend them.
struct OntoWindow {
    SDL_Surface* window;
    int dx;
    int dy;
    Uint32* row(int y) const
    {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) + (dy + y) * window->pitch);
    }
    static void one(Uint32* at, Uint32 v) { *at = blend_by_alpha(v, *at); }
#if defined(KLUCKERHOF_SSE2)
    static void two(Uint32* at, __m128i v)
    {
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128());
        const __m128i blended = blend_two_by_alpha(v, d);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at),
                         _mm_and_si128(_mm_packus_epi16(blended, blended), _mm_set1_epi32(0x00FFFFFF)));
    }
#endif
#if defined(KLUCKERHOF_AVX2)
    KLUCKERHOF_AVX2_CODE static void four(Uint32* at, __m256i v)
    {
        const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                         _mm_and_si128(four_pixels(blend_four_by_alpha(v, d)), _mm_set1_epi32(0x00FFFFFF)));
    }
#endif
};

}  // namespace

TurnLoop widest_turn_loop()
{
#if defined(KLUCKERHOF_AVX2)
    if (__builtin_cpu_supports("avx2")) return TurnLoop::four;
#endif
#if defined(KLUCKERHOF_SSE2)
    return TurnLoop::two;
#else
    return TurnLoop::one;
#endif
}

std::vector<TurnLoop> turn_loops_here()
{
    // Each wider loop needs what the narrower ones do.
    std::vector<TurnLoop> loops;
    for (int width = 0; width <= static_cast<int>(widest_turn_loop()); ++width)
        loops.push_back(static_cast<TurnLoop>(width));
    return loops;
}

SurfacePtr rotozoom_smooth(SDL_Surface* src, double angle, double zoom, TurnLoop loop)
{
    // The same pixels as SDL2_gfx in a fraction of the time: without its per-pixel tests for
    // mirroring, two pixels at a time. What it only scales, and other formats, are left to it.
    if (!turns_here(src, angle, zoom)) return SurfacePtr(rotozoomSurface(src, angle, zoom, SMOOTHING_ON));
    const Turn t = turn_of(src, angle, zoom);
    SurfacePtr dst(SDL_CreateRGBSurface(0, 2 * t.half_w, 2 * t.half_h, 32, src->format->Rmask, src->format->Gmask,
                                        src->format->Bmask, src->format->Amask));
    if (!dst) return nullptr;
    IntoPicture sink{dst.get()};
    turn_part(t, src, {0, 0, dst->w, dst->h}, sink, loop);
    return dst;
}

SDL_Point turned_size(SDL_Surface* src, double angle, double zoom)
{
    if (turns_here(src, angle, zoom)) {
        const Turn t = turn_of(src, angle, zoom);
        return {2 * t.half_w, 2 * t.half_h};
    }
    const SurfacePtr turned(rotozoomSurface(src, angle, zoom, SMOOTHING_ON));
    return turned ? SDL_Point{turned->w, turned->h} : SDL_Point{0, 0};
}

bool turns_onto_window_format(SDL_Surface* dst, SDL_Surface* src, double angle, double zoom)
{
    // The turned picture is made in src's format with SDL's defaults: set to blend, unmodulated.
    return turns_here(src, angle, zoom) && src->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           dst->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(dst);
}

void turn_onto(SDL_Surface* dst, SDL_Surface* src, double angle, double zoom, SDL_Point at, TurnLoop loop)
{
    const Turn t = turn_of(src, angle, zoom);
    const SDL_Rect box{at.x, at.y, 2 * t.half_w, 2 * t.half_h};
    SDL_Rect onto;
    if (!SDL_IntersectRect(&box, &dst->clip_rect, &onto)) return;
    OntoWindow sink{dst, at.x, at.y};
    turn_part(t, src, {onto.x - at.x, onto.y - at.y, onto.w, onto.h}, sink, loop);
}
