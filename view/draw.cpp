// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The rounded shapes are drawn here by hand: SDL2_gfx draws rounded boxes only through a
// renderer, with its own corner rule, and strokes outlines one pixel wide.

#include "view/draw.hpp"

#include <SDL2_rotozoom.h>

#include <algorithm>
#include <cmath>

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

Uint32 map_color(const SDL_Surface* dst, SDL_Color c) { return SDL_MapRGBA(dst->format, c.r, c.g, c.b, c.a); }

void fill_span(SDL_Surface* dst, int x, int y, int w, Uint32 pixel)
{
    if (w <= 0) return;
    SDL_Rect span{x, y, w, 1};
    SDL_FillRect(dst, &span, pixel);
}

}  // namespace

SurfacePtr make_alpha_layer(int w, int h)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

void fill_rounded_rect(SDL_Surface* dst, const SDL_Rect& rect, int radius, SDL_Color color)
{
    if (!SDL_HasIntersection(&rect, &dst->clip_rect)) return;  // every span would be clipped away
    const Uint32 pixel = map_color(dst, color);
    radius = std::min({radius, rect.w / 2, rect.h / 2});
    for (int row = 0; row < rect.h; ++row) {
        const int inset = corner_inset(row, rect.h, radius);
        fill_span(dst, rect.x + inset, rect.y + row, rect.w - 2 * inset, pixel);
    }
}

void fill_rounded_outline(SDL_Surface* dst, const SDL_Rect& rect, int width, int radius, SDL_Color color)
{
    if (!SDL_HasIntersection(&rect, &dst->clip_rect)) return;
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

SurfacePtr make_veil(int w, int h, SDL_Color color)
{
    SurfacePtr veil = make_alpha_layer(w, h);
    if (veil) SDL_FillRect(veil.get(), nullptr, SDL_MapRGBA(veil->format, color.r, color.g, color.b, color.a));
    return veil;
}

SurfacePtr render_text(TTF_Font* font, const std::string& text, SDL_Color color)
{
    if (text.empty()) return nullptr;
    return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), color));
}

SDL_Point text_size(TTF_Font* font, const std::string& text)
{
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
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

void multiply_by_layer(SDL_Surface* image, SDL_Color layer)
{
    // c * layer / 255, rounded to the nearest whole number; 255 is odd, so there is never a tie.
    const auto multiply = [](Uint8 c, Uint8 l) { return static_cast<Uint8>((c * l + 127) / 255); };
    SDL_LockSurface(image);
    for (int y = 0; y < image->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], image->format, &r, &g, &b, &a);
            row[x] = SDL_MapRGBA(image->format, multiply(r, layer.r), multiply(g, layer.g), multiply(b, layer.b),
                                 multiply(a, layer.a));
        }
    }
    SDL_UnlockSurface(image);
}

SDL_Point rotated_size(SDL_Surface* src, double angle, double zoom)
{
    if (!src) return {0, 0};
    int w = 0;
    int h = 0;
    // rotozoomSurface only scales a picture rotated by less than its least angle, and then sizes
    // it as zoomSurface does.
    constexpr double LEAST_ANGLE = 0.001;  // degrees, SDL2_gfx's
    if (std::fabs(angle) > LEAST_ANGLE)
        rotozoomSurfaceSize(src->w, src->h, angle, zoom, &w, &h);
    else
        zoomSurfaceSize(src->w, src->h, zoom, zoom, &w, &h);
    return {w, h};
}

bool is_opaque(SDL_Surface* image)
{
    const Uint32 alpha = image->format->Amask;
    if (!alpha) return true;
    SDL_LockSurface(image);
    bool opaque = true;
    for (int y = 0; y < image->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        // All of a row's pixels taken together, so that the loop runs many pixels at a time.
        Uint32 all = alpha;
        for (int x = 0; x < image->w; ++x) all &= row[x];
        opaque = (all & alpha) == alpha;
    }
    SDL_UnlockSurface(image);
    return opaque;
}
