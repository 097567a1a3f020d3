#include "view/draw.hpp"

#include <SDL2_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How far row `row` of a rounded rectangle lies inside its left and right edges. A pixel belongs
// to a corner when its centre lies within the corner circle of the given radius.
int corner_inset(int row, int height, int radius)
{
    if (radius <= 0) return 0;
    const int from_edge = std::min(row, height - 1 - row);
    if (from_edge >= radius) return 0;
    const double dy = radius - (from_edge + 0.5);
    const double dx = std::sqrt(static_cast<double>(radius) * radius - dy * dy);
    // The leftmost pixel whose centre lies within the circle.
    return static_cast<int>(std::ceil(radius - dx - 0.5));
}

Uint32 map_color(const SDL_Surface* dst, SDL_Color c)
{
    return SDL_MapRGBA(dst->format, c.r, c.g, c.b, c.a);
}

void fill_span(SDL_Surface* dst, int x, int y, int w, Uint32 pixel)
{
    if (w <= 0) return;
    SDL_Rect span{x, y, w, 1};
    SDL_FillRect(dst, &span, pixel);
}

// SDL blends a picture with per-pixel alpha onto the window's format thus, channel by channel: a
// fully transparent pixel leaves the window's, a fully opaque one replaces it, and between them
// d = (s * a >> 8) + (d * (255 - a) >> 8). The same here, four pixels at a time where the
// processor allows; the padding byte of the window's pixels is left 0.
Uint32 blend_by_alpha(Uint32 s, Uint32 d)
{
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s & 0x00FFFFFF;
    const auto channel = [&](int shift) { return (((s >> shift) & 0xFF) * a >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8); };
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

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

#if defined(__SSE2__)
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

// Two pixels as eight 16-bit channels.
__m128i blend_two_by_alpha(__m128i s, __m128i d)
{
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
    const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
    const __m128i solid = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
    const __m128i keep = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, keep));
}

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
#else
void blend_row_by_alpha(const Uint32* src, Uint32* dst, int n)
{
    for (int i = 0; i < n; ++i) dst[i] = blend_by_alpha(src[i], dst[i]);
}

void blend_row(const Uint32* src, Uint32* dst, int n, Uint32 opacity)
{
    for (int i = 0; i < n; ++i) dst[i] = blend_with_opacity(src[i], dst[i], opacity);
}
#endif

#if defined(__SSE2__)
// (d * e) >> 16 for 16-bit signed d and 16-bit unsigned e, rounded down as the shift of an int
// does: the processor multiplies e as signed, which is e - 65536 from 32768 up, short by d.
__m128i mul_fraction(__m128i d, int e)
{
    const __m128i product = _mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<short>(e)));
    return e >= 32768 ? _mm_add_epi16(product, d) : product;
}

// One turned pixel from its four neighbours, the four channels side by side: first along x in
// the upper and the lower row at once, then along y.
__m128i interpolate(__m128i c00, __m128i c01, __m128i c10, __m128i c11, int ex, int ey)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_set1_epi16(0xFF);
    const __m128i left = _mm_unpacklo_epi8(_mm_unpacklo_epi32(c00, c10), zero);
    const __m128i right = _mm_unpacklo_epi8(_mm_unpacklo_epi32(c01, c11), zero);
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

// Only the plain case goes the fast way: anything else SDL would treat differently.
bool blends_plainly(SDL_Surface* dst, SDL_Surface* src)
{
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0;
    return src->format->format == SDL_PIXELFORMAT_ARGB8888 && dst->format->format == SDL_PIXELFORMAT_RGB888 &&
           !SDL_HasColorKey(src) && SDL_GetSurfaceBlendMode(src, &mode) == 0 && mode == SDL_BLENDMODE_BLEND &&
           SDL_GetSurfaceColorMod(src, &r, &g, &b) == 0 && r == 255 && g == 255 && b == 255 &&
           !SDL_HasSurfaceRLE(src) && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst);
}

// Blends src onto dst at (x, y), clipped, one row at a time.
template <typename Row>
void blend_rows(SDL_Surface* dst, SDL_Surface* src, int x, int y, Row&& row)
{
    const SDL_Rect to{x, y, src->w, src->h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&to, &dst->clip_rect, &clipped)) return;
    for (int i = 0; i < clipped.h; ++i) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                           (clipped.y - y + i) * src->pitch) +
                           (clipped.x - x);
        auto* onto =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (clipped.y + i) * dst->pitch) + clipped.x;
        row(from, onto, clipped.w);
    }
}

}  // namespace

void blit_with_opacity(SDL_Surface* dst, SDL_Surface* src, int x, int y, Uint8 opacity)
{
    if (!src) return;
    // At full opacity SDL takes another routine, with other rounding.
    if (opacity == SDL_ALPHA_OPAQUE || !blends_plainly(dst, src)) {
        // src may be a shared picture: its own alpha modulation is put back afterwards.
        Uint8 own = SDL_ALPHA_OPAQUE;
        SDL_GetSurfaceAlphaMod(src, &own);
        SDL_SetSurfaceAlphaMod(src, opacity);
        blit_at(dst, src, x, y);
        SDL_SetSurfaceAlphaMod(src, own);
        return;
    }
    blend_rows(dst, src, x, y, [&](const Uint32* from, Uint32* onto, int n) { blend_row(from, onto, n, opacity); });
}

SurfacePtr make_alpha_layer(int w, int h)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

void blit_at(SDL_Surface* dst, SDL_Surface* src, int x, int y)
{
    if (!src) return;
    Uint8 modulation = 0;
    if (blends_plainly(dst, src) && SDL_GetSurfaceAlphaMod(src, &modulation) == 0 && modulation == 255) {
        blend_rows(dst, src, x, y, blend_row_by_alpha);
        return;
    }
    SDL_Rect to{x, y, 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

void blit_centered(SDL_Surface* dst, SDL_Surface* src, int cx, int cy)
{
    if (!src) return;
    blit_at(dst, src, cx - src->w / 2, cy - src->h / 2);
}

void blit_centered(SDL_Surface* dst, SDL_Surface* src, double cx, double cy)
{
    if (!src) return;
    blit_at(dst, src, static_cast<int>(cx - src->w / 2), static_cast<int>(cy - src->h / 2));
}

void fill_rounded_rect(SDL_Surface* dst, const SDL_Rect& rect, int radius, SDL_Color color)
{
    const Uint32 pixel = map_color(dst, color);
    radius = std::min({radius, rect.w / 2, rect.h / 2});
    for (int row = 0; row < rect.h; ++row) {
        const int inset = corner_inset(row, rect.h, radius);
        fill_span(dst, rect.x + inset, rect.y + row, rect.w - 2 * inset, pixel);
    }
}

void draw_rounded_outline(SDL_Surface* dst, const SDL_Rect& rect, int width, int radius, SDL_Color color)
{
    const Uint32 pixel = map_color(dst, color);
    radius = std::min({radius, rect.w / 2, rect.h / 2});
    const SDL_Rect inner{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
    const int inner_radius = std::max(0, radius - width);
    for (int row = 0; row < rect.h; ++row) {
        const int outer = corner_inset(row, rect.h, radius);
        const int left = rect.x + outer;
        const int right = rect.x + rect.w - outer;  // one past the last pixel
        const int inner_row = row - width;
        if (inner_row < 0 || inner_row >= inner.h || inner.w <= 0) {
            fill_span(dst, left, rect.y + row, right - left, pixel);
            continue;
        }
        const int inset = corner_inset(inner_row, inner.h, std::min({inner_radius, inner.w / 2, inner.h / 2}));
        const int hole_left = inner.x + inset;
        const int hole_right = inner.x + inner.w - inset;
        fill_span(dst, left, rect.y + row, hole_left - left, pixel);
        fill_span(dst, hole_right, rect.y + row, right - hole_right, pixel);
    }
}

void draw_veil(SDL_Surface* dst, Uint8 alpha)
{
    // Black at `alpha` over a pixel leaves each channel c as c * (255 - alpha) >> 8 in SDL's blend
    // (and as it is at alpha 0, black at 255), so the layer itself is not needed.
    if (dst->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(dst) || alpha == 0 || alpha == 255) {
        SurfacePtr veil = make_veil(dst->w, dst->h, alpha);
        blit_at(dst, veil.get(), 0, 0);
        return;
    }
    const SDL_Rect& clip = dst->clip_rect;
    const Uint32 keep = 255u - alpha;
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch) + clip.x;
        int i = 0;
#if defined(__SSE2__)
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

SurfacePtr make_veil(int w, int h, Uint8 alpha)
{
    SurfacePtr veil = make_alpha_layer(w, h);
    if (veil) SDL_FillRect(veil.get(), nullptr, SDL_MapRGBA(veil->format, 0, 0, 0, alpha));
    return veil;
}

SurfacePtr render_text(TTF_Font* font, const std::string& text, SDL_Color color)
{
    if (text.empty()) return nullptr;
    return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), color));
}

SurfacePtr scale_smooth(SDL_Surface* src, int w, int h)
{
    SurfacePtr work(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!work) return nullptr;
    // Linear filtering samples only two source pixels per axis, so it aliases below one half:
    // shrink by whole factors by averaging first.
    const int fx = std::max(1, work->w / w);
    const int fy = std::max(1, work->h / h);
    if (fx > 1 || fy > 1) {
        SurfacePtr shrunk(shrinkSurface(work.get(), fx, fy));
        if (!shrunk) return nullptr;
        work.reset(SDL_ConvertSurfaceFormat(shrunk.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!work) return nullptr;
    }
    SurfacePtr out = make_alpha_layer(w, h);
    if (!out) return nullptr;
    if (work->w == w && work->h == h) {
        SDL_SetSurfaceBlendMode(work.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(work.get(), nullptr, out.get(), nullptr);
    } else if (SDL_SoftStretchLinear(work.get(), nullptr, out.get(), nullptr) != 0) {
        return nullptr;
    }
    return out;
}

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
            const int ex = sdx & 0xFFFF;
            const int ey = sdy & 0xFFFF;
#if defined(__SSE2__)
            const auto load = [](const Uint8* p) {
                Uint32 v;
                std::memcpy(&v, p, 4);
                return _mm_cvtsi32_si128(static_cast<int>(v));
            };
            store_pixel(out, interpolate(load(c00), load(c00 + 4), load(c10), load(c10 + 4), ex, ey));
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
