// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Damage tracking over two draw lists, and drawing the steps.
//
// Why redrawing only the dirty rectangles gives the pixels of a whole redraw: the steps both lists
// share, in the same order, touch the same pixels alike; every step of either list that is not
// shared marks its rectangle dirty. Outside the dirty rectangles a pixel is then made by the same
// steps in the same order as before. Inside, the list's cover (the opaque whole-frame step it
// starts from) overlaps every rectangle, so each is composed afresh from it.

#include "view/canvas.hpp"

#include "view/draw.hpp"

#include <SDL2_rotozoom.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace {

SDL_Rect frame_of(const SDL_Surface* target) { return {0, 0, target->w, target->h}; }

bool covers(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// Whether the step replaces every pixel of the frame with opaque ones.
bool covers_frame(PictureCache& cache, const DrawStep& step, const SDL_Rect& frame)
{
    if (!covers(step.rect, frame)) return false;
    if (std::holds_alternative<FillStep>(step.kind)) return true;
    if (const auto* p = std::get_if<PictureStep>(&step.kind)) {
        if (p->opacity != SDL_ALPHA_OPAQUE) return false;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetSurfaceBlendMode(p->picture, &mode);
        return mode == SDL_BLENDMODE_NONE || cached_opaque(cache, p->picture);
    }
    if (const auto* s = std::get_if<ScaledStep>(&step.kind)) {
        SDL_Surface* scaled = cached_scaled(cache, *s);
        return scaled && cached_opaque(cache, scaled);
    }
    return false;
}

// The index of the last step that covers the frame; none when no step does.
std::optional<std::size_t> last_cover(PictureCache& cache, const DrawList& list, const SDL_Rect& frame)
{
    for (std::size_t i = list.size(); i-- > 0;)
        if (covers_frame(cache, list[i], frame)) return i;
    return std::nullopt;
}

// The rectangles of the steps that are not in the longest sequence both lists share in order.
std::vector<SDL_Rect> unshared_rects(const DrawList& before, const DrawList& after)
{
    // Most frames change a few steps in a long list: the equal ends are matched first.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t n = before.size() - head - tail;
    const std::size_t m = after.size() - head - tail;

    // Longest common subsequence of the middles: lengths[i][j] for the suffixes from i and j.
    std::vector<std::uint32_t> lengths((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lengths[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) =
                before[head + i] == after[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));

    std::vector<SDL_Rect> rects;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && before[head + i] == after[head + j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
            rects.push_back(before[head + i++].rect);
        } else {
            rects.push_back(after[head + j++].rect);
        }
    }
    return rects;
}

// Joins overlapping rectangles into their bounding boxes until none overlaps another, and cuts
// them to the frame.
std::vector<SDL_Rect> merged(std::vector<SDL_Rect> rects, const SDL_Rect& frame)
{
    std::vector<SDL_Rect> out;
    for (SDL_Rect r : rects) {
        if (!SDL_IntersectRect(&r, &frame, &r)) continue;
        bool joined = true;
        while (joined) {
            joined = false;
            for (std::size_t k = 0; k < out.size(); ++k) {
                if (!SDL_HasIntersection(&out[k], &r)) continue;
                SDL_UnionRect(&out[k], &r, &r);
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
                joined = true;
                break;
            }
        }
        out.push_back(r);
    }
    return out;
}

void blit(SDL_Surface* target, SDL_Surface* picture, SDL_Point at, Uint8 opacity = SDL_ALPHA_OPAQUE)
{
    if (!picture) return;
    // A shared picture gets its own alpha modulation back afterwards.
    Uint8 own = SDL_ALPHA_OPAQUE;
    if (opacity != SDL_ALPHA_OPAQUE) {
        SDL_GetSurfaceAlphaMod(picture, &own);
        SDL_SetSurfaceAlphaMod(picture, opacity);
    }
    SDL_Rect to{at.x, at.y, 0, 0};
    SDL_BlitSurface(picture, nullptr, target, &to);
    if (opacity != SDL_ALPHA_OPAQUE) SDL_SetSurfaceAlphaMod(picture, own);
}

// One frame's drawing: a rotated picture is made once, however many dirty rectangles it reaches.
struct FrameDrawing {
    SDL_Surface* target;
    PictureCache& cache;
    std::vector<SurfacePtr> rotated;  // by step index
};

void draw_step(FrameDrawing& d, const DrawStep& step, std::size_t index)
{
    SDL_Surface* t = d.target;
    std::visit(
        [&](const auto& s) {
            using Step = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<Step, FillStep>) {
                SDL_FillRect(t, nullptr, SDL_MapRGB(t->format, s.color.r, s.color.g, s.color.b));
            } else if constexpr (std::is_same_v<Step, RoundedRectStep>) {
                fill_rounded_rect(t, s.rect, s.radius, s.color);
            } else if constexpr (std::is_same_v<Step, RoundedOutlineStep>) {
                fill_rounded_outline(t, s.rect, s.width, s.radius, s.color);
            } else if constexpr (std::is_same_v<Step, PictureStep>) {
                blit(t, s.picture, s.at, s.opacity);
            } else if constexpr (std::is_same_v<Step, TintedStep>) {
                blit(t, cached_tinted(d.cache, s), s.at, s.opacity);
            } else if constexpr (std::is_same_v<Step, TextStep>) {
                blit(t, cached_text(d.cache, s), s.at);
            } else if constexpr (std::is_same_v<Step, RotatedStep>) {
                SurfacePtr& made = d.rotated[index];
                if (!made) made.reset(rotozoomSurface(s.picture, s.angle, s.zoom, SMOOTHING_ON));
                blit(t, made.get(), s.at, s.opacity);
            } else if constexpr (std::is_same_v<Step, ScaledStep>) {
                blit(t, cached_scaled(d.cache, s), {s.to.x, s.to.y});
            } else if constexpr (std::is_same_v<Step, VeilStep>) {
                blit(t, cached_veil(d.cache, s), {s.rect.x, s.rect.y});
            }
        },
        step.kind);
}

void draw_within(FrameDrawing& d, const DrawList& list, std::size_t from, const SDL_Rect* clip)
{
    SDL_SetClipRect(d.target, clip);
    for (std::size_t i = from; i < list.size(); ++i)
        if (!clip || SDL_HasIntersection(&list[i].rect, clip)) draw_step(d, list[i], i);
    SDL_SetClipRect(d.target, nullptr);
}

}  // namespace

std::vector<SDL_Rect> draw_frame(Canvas& c, const DrawList& list)
{
    const SDL_Rect frame = frame_of(c.target);
    const std::optional<std::size_t> cover = last_cover(c.cache, list, frame);
    if (!cover) {
        FrameDrawing d{c.target, c.cache, std::vector<SurfacePtr>(list.size())};
        // Drawn onto the frame before, so never the same twice.
        draw_within(d, list, 0, nullptr);
        c.shown = list;
        c.shown_known = false;
        sweep_cache(c.cache, c.shown);
        return {frame};
    }
    // What lies under the cover never shows. A frame like the one shown costs only the comparison.
    const auto from = list.begin() + static_cast<std::ptrdiff_t>(*cover);
    if (c.shown_known && std::equal(from, list.end(), c.shown.begin(), c.shown.end())) return {};
    DrawList visible(from, list.end());
    FrameDrawing d{c.target, c.cache, std::vector<SurfacePtr>(visible.size())};
    std::vector<SDL_Rect> dirty;
    if (!c.shown_known) {
        draw_within(d, visible, 0, nullptr);
        dirty = {frame};
    } else {
        dirty = merged(unshared_rects(c.shown, visible), frame);
        for (const SDL_Rect& r : dirty) draw_within(d, visible, 0, &r);
    }
    c.shown = std::move(visible);
    c.shown_known = true;
    sweep_cache(c.cache, c.shown);
    return dirty;
}

void forget_shown(Canvas& c)
{
    c.shown.clear();
    c.shown_known = false;
}
