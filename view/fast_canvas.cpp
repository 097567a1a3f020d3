// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/fast_canvas.hpp"

#include "view/draw.hpp"
#include "view/turn.hpp"
#include "view/window_blend.hpp"

#include <algorithm>

namespace {

// The entry under `key`, made by `make` when there is none; valid for the rest of the frame.
template <typename Key, typename T, typename Make>
T& kept(const ViewCache& cache, std::map<Key, Kept<T>>& entries, const Key& key, Make&& make)
{
    auto found = entries.find(key);
    if (found == entries.end()) found = entries.emplace(key, Kept<T>{make(), 0}).first;
    found->second.used = cache.frame;
    return found->second.value;
}

// Drops what the last frame did not draw.
void begin_frame(ViewCache& cache)
{
    const auto stale = [&](const auto& entry) { return entry.second.used != cache.frame; };
    std::erase_if(cache.texts, stale);
    std::erase_if(cache.text_sizes, stale);
    std::erase_if(cache.tinted, stale);
    std::erase_if(cache.turned, stale);
    std::erase_if(cache.scaled, stale);
    std::erase_if(cache.opaque, stale);
    std::erase_if(cache.veils, stale);
    // The frame's pixels stay allocated for the next screen that keeps one: only its key goes.
    if (cache.whole_frame.used != cache.frame) {
        cache.whole_frame.key.reset();
        cache.whole_frame.still.reset();
        cache.whole_frame.on_window = false;
    }
    KeptStillPart& still = cache.still_part;
    if (still.used != cache.frame) {
        still.key.reset();
        still.valid.clear();
        still.on_target = false;
        still.moving.clear();
        still.rigid.clear();
        // The next kept frame takes the buffer over.
        if (!cache.whole_frame.pixels) cache.whole_frame.pixels = std::move(still.under);
        still.under.reset();
    }
    cache.frame_unchanged = false;
    cache.changed_areas.clear();
    ++cache.frame;
}

void blit(SDL_Surface* dst, SDL_Surface* src, SDL_Point at)
{
    if (!src) return;
    Uint8 modulation = 0;
    if (blends_onto_window_format(dst, src) && SDL_GetSurfaceAlphaMod(src, &modulation) == 0 && modulation == 255) {
        blend_onto(dst, src, at.x, at.y, SDL_ALPHA_OPAQUE);
        return;
    }
    // A picture that does not blend ignores its alpha modulation: the window has no alpha.
    if (copies_onto_window_format(dst, src)) {
        copy_onto(dst, src, at.x, at.y);
        return;
    }
    if (copies_as_is(dst, src)) {
        copy_as_is(dst, src, at.x, at.y);
        return;
    }
    SDL_Rect to{at.x, at.y, 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

SDL_Surface* turned(ViewCache& cache, SDL_Surface* src, double angle, double zoom)
{
    return kept(cache, cache.turned, TurnKey{src, angle, zoom}, [&] { return rotozoom_smooth(src, angle, zoom); })
        .get();
}

void blit_faded(SDL_Surface* dst, SDL_Surface* src, SDL_Point at, Uint8 opacity)
{
    if (!src) return;
    // At full opacity SDL takes another routine, with other rounding.
    if (opacity == SDL_ALPHA_OPAQUE || !blends_onto_window_format(dst, src)) {
        // src may be a shared picture: its own alpha modulation is put back afterwards.
        Uint8 own = SDL_ALPHA_OPAQUE;
        SDL_GetSurfaceAlphaMod(src, &own);
        SDL_SetSurfaceAlphaMod(src, opacity);
        blit(dst, src, at);
        SDL_SetSurfaceAlphaMod(src, own);
        return;
    }
    blend_onto(dst, src, at.x, at.y, opacity);
}

void veil(SDL_Surface* dst, ViewCache& cache, const SDL_Rect& rect, SDL_Color color)
{
    // Black over the whole window needs no layer.
    if (rect.x == 0 && rect.y == 0 && rect.w == dst->w && rect.h == dst->h && color.r == 0 && color.g == 0 &&
        color.b == 0 && color.a != 0 && color.a != 255 && dst->format->format == SDL_PIXELFORMAT_RGB888 &&
        !SDL_MUSTLOCK(dst)) {
        darken(dst, color.a);
        return;
    }
    SDL_Surface* layer = kept(cache, cache.veils, VeilKey{rect.w, rect.h, color_key(color)}, [&] {
                             return make_veil(rect.w, rect.h, color);
                         }).get();
    blit(dst, layer, {rect.x, rect.y});
}

// Whether a kept buffer can hold the screen's pixels.
bool fits(const SurfacePtr& pixels, const SDL_Surface* screen)
{
    return pixels && pixels->format->format == screen->format->format && pixels->w == screen->w &&
           pixels->h == screen->h;
}

SurfacePtr window_buffer(const SDL_Surface* screen)
{
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, screen->format->format));
    if (pixels) SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_NONE);
    return pixels;
}

// Copies a rectangle of the opaque screen, every pixel as it is.
void copy_pixels(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& rect)
{
    SDL_BlendMode own = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(from, &own);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    if (copies_as_is(to, from)) {
        // The target clipped to the rectangle as well, as SDL clips the blit below.
        const SDL_Rect clip = to->clip_rect;
        SDL_Rect within{};
        SDL_IntersectRect(&rect, &clip, &within);
        SDL_SetClipRect(to, &within);
        copy_as_is(to, from, 0, 0);
        SDL_SetClipRect(to, &clip);
    } else {
        SDL_Rect source = rect;
        SDL_Rect onto = rect;
        SDL_BlitSurface(from, &source, to, &onto);
    }
    SDL_SetSurfaceBlendMode(from, own);
}

void keep_frame(SDL_Surface* screen, ViewCache& cache, const FrameKey& key, const std::function<void()>& draw)
{
    KeptFrame& kept_frame = cache.whole_frame;
    kept_frame.used = cache.frame;
    kept_frame.still.reset();
    if (kept_frame.key == key && kept_frame.kept && fits(kept_frame.pixels, screen)) {
        // The last frame was this one (an unused kept frame is dropped), and it reached the window.
        if (kept_frame.on_window)
            cache.frame_unchanged = true;
        else
            copy_pixels(kept_frame.pixels.get(), screen, {0, 0, screen->w, screen->h});
        return;
    }
    kept_frame.on_window = false;
    kept_frame.kept = false;
    draw();
    if (!fits(kept_frame.pixels, screen)) kept_frame.pixels = window_buffer(screen);
    if (!kept_frame.pixels) {
        kept_frame.key.reset();
        return;
    }
    copy_pixels(screen, kept_frame.pixels.get(), {0, 0, screen->w, screen->h});
    kept_frame.key = key;
    kept_frame.kept = true;
}

// The areas within `bounds`, overlapping ones joined into one, none empty.
std::vector<SDL_Rect> joined_areas(const std::vector<SDL_Rect>& areas, const SDL_Rect& bounds)
{
    std::vector<SDL_Rect> joined;
    for (const SDL_Rect& area : areas) {
        SDL_Rect inside;
        if (!SDL_IntersectRect(&area, &bounds, &inside)) continue;
        // A joined area may reach areas it did not before: look again from the start.
        for (auto other = joined.begin(); other != joined.end();) {
            if (SDL_HasIntersection(&*other, &inside)) {
                SDL_UnionRect(&*other, &inside, &inside);
                joined.erase(other);
                other = joined.begin();
            } else {
                ++other;
            }
        }
        joined.push_back(inside);
    }
    return joined;
}

// What a frame after one with the same still part draws again: where the moving parts were and
// are, but for the rigid parts that lie where they lay.
std::vector<SDL_Rect> moved_areas(const std::vector<SDL_Rect>& before, const std::vector<SDL_Rect>& rigid_before,
                                  const Motion& now, const SDL_Rect& bounds)
{
    std::vector<SDL_Rect> moved = before;
    moved.insert(moved.end(), now.areas.begin(), now.areas.end());
    for (std::size_t i = 0; i < std::max(rigid_before.size(), now.rigid.size()); ++i) {
        const bool was = i < rigid_before.size();
        const bool is = i < now.rigid.size();
        if (was && is && SDL_RectEquals(&rigid_before[i], &now.rigid[i])) continue;
        if (was) moved.push_back(rigid_before[i]);
        if (is) moved.push_back(now.rigid[i]);
    }
    return joined_areas(moved, bounds);
}

void unless_shown(SDL_Surface* screen, ViewCache& cache, const FrameKey& key, const Motion& motion,
                  const std::function<void()>& draw)
{
    KeptFrame& last = cache.whole_frame;
    last.used = cache.frame;
    if (last.key == key && last.on_window) {
        cache.frame_unchanged = true;
        return;
    }
    // The window shows the frame before: around the moving parts of both, this one is the same.
    const bool moved_only = last.on_window && last.still == motion.still;
    bool unchanged = false;
    if (moved_only) {
        cache.changed_areas = moved_areas(last.moving, last.rigid, motion, {0, 0, screen->w, screen->h});
        for (const SDL_Rect& area : cache.changed_areas) {
            SDL_SetClipRect(screen, &area);
            draw();
        }
        SDL_SetClipRect(screen, nullptr);
        unchanged = cache.changed_areas.empty();
        cache.frame_unchanged = unchanged;
    } else {
        draw();
    }
    last.key = key;
    last.still = motion.still;
    last.moving = motion.areas;
    last.rigid = motion.rigid;
    last.kept = false;
    last.on_window = unchanged;
}

bool inside_one(const std::vector<SDL_Rect>& rects, const SDL_Rect& rect)
{
    return std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
        return rect.x >= r.x && rect.y >= r.y && rect.x + rect.w <= r.x + r.w && rect.y + rect.h <= r.y + r.h;
    });
}

// The target holds `under` within the area, drawn there just now: it is kept there too.
void keep_under(SDL_Surface* screen, KeptStillPart& kept, const SDL_Rect& area)
{
    copy_pixels(screen, kept.under.get(), area);
    kept.valid.push_back(area);
}

void keep_still_part(SDL_Surface* screen, ViewCache& cache, const Motion& motion, const std::function<void()>& under,
                     const std::function<void()>& moving, const std::function<void()>& over)
{
    KeptStillPart& kept = cache.still_part;
    kept.used = cache.frame;
    const SDL_Rect window{0, 0, screen->w, screen->h};
    if (kept.key != motion.still || !fits(kept.under, screen)) {
        kept.key.reset();
        kept.valid.clear();
        kept.on_target = false;
        // The kept frame's buffer serves, as only one of them is used in a frame.
        KeptFrame& whole = cache.whole_frame;
        if (!fits(kept.under, screen) && fits(whole.pixels, screen)) {
            kept.under = std::move(whole.pixels);
            whole.key.reset();
            whole.still.reset();
            whole.kept = false;
            whole.on_window = false;
        }
        if (!fits(kept.under, screen)) kept.under = window_buffer(screen);
        if (kept.under) kept.key = motion.still;
    }
    if (kept.key && kept.on_target) {
        // Everywhere else the window shows this frame already.
        cache.changed_areas = moved_areas(kept.moving, kept.rigid, motion, window);
        for (const SDL_Rect& area : cache.changed_areas) {
            SDL_SetClipRect(screen, &area);
            if (inside_one(kept.valid, area)) {
                copy_pixels(kept.under.get(), screen, area);
            } else {
                under();
                keep_under(screen, kept, area);
            }
            moving();
            over();
        }
        SDL_SetClipRect(screen, nullptr);
        cache.frame_unchanged = cache.changed_areas.empty();
    } else {
        // Drawn whole, the frame keeps nothing: the next one keeps what lies under the pictures
        // where it draws them, so that this one, the dearest, costs no more than drawing it.
        under();
        moving();
        over();
    }
    kept.moving = motion.areas;
    kept.rigid = motion.rigid;
    if (!cache.frame_unchanged) kept.on_target = false;  // until this frame is shown
}

}  // namespace

bool frame_unchanged(const ViewCache& cache) { return cache.frame_unchanged; }

const std::vector<SDL_Rect>& changed_areas(const ViewCache& cache) { return cache.changed_areas; }

void frame_presented(ViewCache& cache, bool shown)
{
    // Only a frame drawn under a key can be left standing on the next.
    cache.whole_frame.on_window = shown && cache.whole_frame.key && cache.whole_frame.used == cache.frame;
    KeptStillPart& still = cache.still_part;
    still.on_target = shown && still.key && still.used == cache.frame;
}

void forget_window(ViewCache& cache)
{
    cache.whole_frame.on_window = false;
    cache.still_part.on_target = false;
}

Uint32 color_key(SDL_Color c)
{
    return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 | static_cast<Uint32>(c.b) << 8 | c.a;
}

Canvas fast_canvas(SDL_Surface* screen, ViewCache& cache)
{
    Canvas c = shape_canvas(screen);
    ViewCache* vc = &cache;
    c.begin_frame = [vc] { begin_frame(*vc); };
    c.blit = [screen](SDL_Surface* src, SDL_Point at) { blit(screen, src, at); };
    c.blit_faded = [screen](SDL_Surface* src, SDL_Point at, Uint8 opacity) { blit_faded(screen, src, at, opacity); };
    c.blit_tinted = [screen, vc](SDL_Surface* src, SDL_Point at, Uint8 opacity, SDL_Color tint) {
        // The pictures are shared by every cell, so the tint goes onto a copy, made once.
        SDL_Surface* tinted = kept(*vc, vc->tinted, TintKey{src, opacity, color_key(tint)}, [&] {
                                  SurfacePtr copy(SDL_DuplicateSurface(src));
                                  if (copy) multiply_by_layer(copy.get(), {tint.r, tint.g, tint.b, opacity});
                                  return copy;
                              }).get();
        blit_faded(screen, tinted, at, opacity);
    };
    c.text = [vc](TTF_Font* font, const std::string& text, SDL_Color color) {
        return kept(*vc, vc->texts, TextKey{font, color_key(color), text},
                    [&] { return render_text(font, text, color); })
            .get();
    };
    c.text_size = [vc](TTF_Font* font, const std::string& text) {
        return kept(*vc, vc->text_sizes, TextSizeKey{font, text}, [&] { return text_size(font, text); });
    };
    // Pops born in one placement share their tile and t, and so their turned picture.
    c.turned = [vc](SDL_Surface* src, double angle, double zoom) { return turned(*vc, src, angle, zoom); };
    c.blit_turned = [screen, vc](SDL_Surface* src, double angle, double zoom, SDL_Point at) {
        if (turns_onto_window_format(screen, src, angle, zoom))
            turn_onto(screen, src, angle, zoom, at);
        else
            blit(screen, turned(*vc, src, angle, zoom), at);
    };
    // Scaling a picture to its own size copies it.
    c.scaled = [vc](SDL_Surface* src, int w, int h) {
        if (src->w == w && src->h == h && src->format->format == SDL_PIXELFORMAT_ARGB8888) return src;
        return kept(*vc, vc->scaled, ScaleKey{src, w, h}, [&] { return scale_smooth(src, w, h); }).get();
    };
    c.veil = [screen, vc](const SDL_Rect& rect, SDL_Color color) { veil(screen, *vc, rect, color); };
    c.opaque = [vc](SDL_Surface* picture) {
        return kept(*vc, vc->opaque, picture, [&] { return is_opaque(picture); });
    };
    c.keep_frame = [screen, vc](const FrameKey& key, const std::function<void()>& draw) {
        keep_frame(screen, *vc, key, draw);
    };
    c.unless_shown = [screen, vc](const FrameKey& key, const Motion& motion, const std::function<void()>& draw) {
        unless_shown(screen, *vc, key, motion, draw);
    };
    c.keep_still_part = [screen, vc](const Motion& motion, const std::function<void()>& under,
                                     const std::function<void()>& moving, const std::function<void()>& over) {
        keep_still_part(screen, *vc, motion, under, moving, over);
    };
    return c;
}
