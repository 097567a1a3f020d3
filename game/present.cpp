// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/present.hpp"

#include "game/scale.hpp"
#include "game/x11_window.hpp"

#include <algorithm>
#include <cstring>

namespace {

bool whole_factor(const SDL_Rect& picture)
{
    return picture.w % SCREEN_W == 0 && picture.h % SCREEN_H == 0 && picture.w / SCREEN_W == picture.h / SCREEN_H;
}

bool scaled(const Presenter& presenter) { return presenter.window_w != SCREEN_W || presenter.window_h != SCREEN_H; }

void fill_margins(SDL_Surface* surface, const SDL_Rect& picture)
{
    const Uint32 colour = SDL_MapRGB(surface->format, MARGIN_COLOUR.r, MARGIN_COLOUR.g, MARGIN_COLOUR.b);
    const SDL_Rect margins[] = {
        {0, 0, surface->w, picture.y},                                                     // above
        {0, picture.y + picture.h, surface->w, surface->h - picture.y - picture.h},        // below
        {0, picture.y, picture.x, picture.h},                                              // left
        {picture.x + picture.w, picture.y, surface->w - picture.x - picture.w, picture.h}  // right
    };
    for (const SDL_Rect& margin : margins)
        if (margin.w > 0 && margin.h > 0) SDL_FillRect(surface, &margin, colour);
}

// Smooth scaling in parts needs four bytes a pixel; a whole factor is exact with plain copies of
// pixels, part by part as whole. Anything else is scaled whole with SDL's nearest pixels.
bool scales_in_parts(const Presenter& p) { return whole_factor(p.picture) || p.frame->format->BytesPerPixel == 4; }

// The window pixels a changed frame rectangle reaches.
SDL_Rect window_part(const Presenter& p, const SDL_Rect& changed)
{
    if (!whole_factor(p.picture)) return scaled_reach(p.picture, SCREEN_W, SCREEN_H, changed);
    const int factor = p.picture.w / SCREEN_W;
    return {p.picture.x + changed.x * factor, p.picture.y + changed.y * factor, changed.w * factor, changed.h * factor};
}

// The window rectangles to present for a frame with these dirty rectangles: the whole window once
// it may have lost what it shows or cannot be scaled in parts, else those over the dirty ones.
std::vector<SDL_Rect> window_parts(const Presenter& p, const std::vector<SDL_Rect>& dirty)
{
    if (p.window_stale || (scaled(p) && !scales_in_parts(p))) return {{0, 0, p.window_w, p.window_h}};
    if (!scaled(p)) return dirty;
    std::vector<SDL_Rect> parts;
    parts.reserve(dirty.size());
    for (const SDL_Rect& changed : dirty) parts.push_back(window_part(p, changed));
    return parts;
}

bool scale_frame(Presenter& p, const std::vector<SDL_Rect>& dirty)
{
    const std::vector<SDL_Rect> frame_whole{{0, 0, SCREEN_W, SCREEN_H}};
    const bool whole = p.window_stale || !scales_in_parts(p);
    if (whole) fill_margins(p.window_surface, p.picture);
    if (!scales_in_parts(p)) return SDL_SoftStretch(p.frame.get(), nullptr, p.window_surface, &p.picture) == 0;
    for (const SDL_Rect& changed : whole ? frame_whole : dirty) {
        SDL_Rect part = window_part(p, changed);
        if (whole_factor(p.picture)) {
            SDL_Rect from = changed;
            if (SDL_SoftStretch(p.frame.get(), &from, p.window_surface, &part) != 0) return false;
        } else {
            scale_bilinear(p.frame.get(), p.window_surface, p.picture, part);
        }
    }
    return true;
}

// SDL keeps the screen's size as the window's after a fullscreen that never took, so the window
// is given its own size back.
void leave_fullscreen(Presenter& p)
{
    SDL_SetWindowFullscreen(p.window, 0);
    SDL_SetWindowSize(p.window, SCREEN_W, SCREEN_H);
    p.fullscreen = false;
}

}  // namespace

SDL_Point window_place(const SDL_Rect& usable)
{
    return {usable.x + std::max(0, (usable.w - SCREEN_W) / 2), usable.y + std::max(0, (usable.h - SCREEN_H) / 2)};
}

SDL_Rect fit_picture(int window_w, int window_h)
{
    // Compared as cross products, so that a window of the frame's own aspect gets it exactly;
    // the other side is rounded to the nearest pixel.
    int w = window_w;
    int h = (window_w * SCREEN_H + SCREEN_W / 2) / SCREEN_W;
    if (static_cast<long>(window_w) * SCREEN_H > static_cast<long>(window_h) * SCREEN_W) {
        h = window_h;
        w = (window_h * SCREEN_W + SCREEN_H / 2) / SCREEN_H;
    }
    return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

SDL_Point window_to_game(const SDL_Rect& picture, SDL_Point window_pos)
{
    if (picture.w <= 0 || picture.h <= 0 || !rect_contains(picture, window_pos.x, window_pos.y)) return OUTSIDE_PICTURE;
    // The pixel whose scaled area holds the position.
    return {(window_pos.x - picture.x) * SCREEN_W / picture.w, (window_pos.y - picture.y) * SCREEN_H / picture.h};
}

SDL_Surface* frame_target(Presenter& p)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(p.window, &w, &h);
    if (!p.window_surface || w != p.window_w || h != p.window_h) {
        p.window_surface = SDL_GetWindowSurface(p.window);
        if (!p.window_surface) {
            ++p.failed_presents;
            return nullptr;
        }
        p.window_stale = true;
        p.window_w = p.window_surface->w;
        p.window_h = p.window_surface->h;
        p.picture = fit_picture(p.window_w, p.window_h);
        const bool format_differs = p.frame && p.frame->format->format != p.window_surface->format->format;
        if (scaled(p) && (!p.frame || format_differs)) {
            p.frame.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 0, p.window_surface->format->format));
            if (!p.frame) {
                p.window_surface = nullptr;  // so that the next frame tries again
                ++p.failed_presents;
                return nullptr;
            }
        }
    }
    return scaled(p) ? p.frame.get() : p.window_surface;
}

bool present(Presenter& p, const std::vector<SDL_Rect>& dirty)
{
    const std::vector<SDL_Rect> parts = window_parts(p, dirty);
    const bool whole = parts.size() == 1 && parts[0].w == p.window_w && parts[0].h == p.window_h;
    const bool shown =
        p.window_surface && (!scaled(p) || scale_frame(p, dirty)) &&
        (whole ? SDL_UpdateWindowSurface(p.window)
               : SDL_UpdateWindowSurfaceRects(p.window, parts.data(), static_cast<int>(parts.size()))) == 0;
    if (shown) {
        p.failed_presents = 0;
        p.window_stale = false;
        return true;
    }
    p.window_surface = nullptr;  // fetched anew for the next frame
    ++p.failed_presents;
    return false;
}

void note_window_event(Presenter& p, const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: p.window_stale = true; break;
    default: break;
    }
}

std::vector<SDL_Rect> show_frame(Presenter& p, Canvas& canvas, const DrawList& list)
{
    SDL_Surface* target = frame_target(p);
    if (!target) return {};
    if (p.window_stale || target != canvas.target) {
        canvas.target = target;
        forget_shown(canvas);
    }
    const std::vector<SDL_Rect> dirty = draw_frame(canvas, list);
    if (dirty.empty()) return {};
    std::vector<SDL_Rect> parts = window_parts(p, dirty);
    if (!present(p, dirty)) {
        forget_shown(canvas);
        return {};
    }
    return parts;
}

bool presenting_failed(const Presenter& p) { return p.failed_presents >= PRESENT_ATTEMPTS; }

void set_fullscreen(Presenter& p, bool on)
{
    if (on == p.fullscreen) return;
    p.window_stale = true;
    if (!on) {
        leave_fullscreen(p);
        return;
    }
    SDL_SetWindowFullscreen(p.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    p.fullscreen = true;
    // With a window manager the window gets the screen when the manager answers, and the picture
    // follows its resize. Without one nobody answers, though SDL counts the window at the screen's
    // size: the window is put over the screen here, or, where that does not take, left as it was.
    if (!x11_unmanaged(p.window)) return;
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(p.window), &screen) != 0 || !x11_fill(p.window, screen))
        leave_fullscreen(p);
}

bool shared_memory_framebuffer(const char* video_driver)
{
    return video_driver && std::strcmp(video_driver, "x11") == 0;
}

bool follows_compositor_sizes(const char* video_driver)
{
    return video_driver && std::strcmp(video_driver, "wayland") == 0;
}
