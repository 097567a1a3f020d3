// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The painters' verbs: each step is appended with the rectangle it touches, measured without
// drawing anything.

#include "view/draw_list.hpp"

#include "view/draw.hpp"
#include "view/layout.hpp"

// Each verb wraps its arguments in one step kind and pairs it with the rectangle the canvas
// compares lists by. A fill covers the whole SCREEN_W × SCREEN_H frame, and a picture takes its
// own size. Text and rotated pictures are sized by text_size and rotated_size, so the rectangle
// matches what draw.cpp renders later. A null picture or an unmeasurable text appends nothing. The
// centred verbs work out a top-left corner, then hand over to the plain ones.
void draw_fill(DrawList& list, SDL_Color color) { list.push_back({FillStep{color}, {0, 0, SCREEN_W, SCREEN_H}}); }

void draw_rounded_rect(DrawList& list, const SDL_Rect& rect, int radius, SDL_Color color)
{
    list.push_back({RoundedRectStep{rect, radius, color}, rect});
}

void draw_rounded_outline(DrawList& list, const SDL_Rect& rect, int width, int radius, SDL_Color color)
{
    list.push_back({RoundedOutlineStep{rect, width, radius, color}, rect});
}

void draw_picture(DrawList& list, SDL_Surface* picture, SDL_Point at, Uint8 opacity)
{
    if (picture) list.push_back({PictureStep{picture, at, opacity}, {at.x, at.y, picture->w, picture->h}});
}

void draw_tinted(DrawList& list, SDL_Surface* picture, SDL_Point at, Uint8 opacity, SDL_Color tint)
{
    if (picture) list.push_back({TintedStep{picture, at, opacity, tint}, {at.x, at.y, picture->w, picture->h}});
}

namespace {

void draw_measured_text(DrawList& list, TTF_Font* font, const std::string& text, SDL_Color color, SDL_Point at,
                        SDL_Point size)
{
    // Both sides must be positive. text_size gives {0, 0} for an empty text or a failed measure,
    // so neither one is appended.
    if (size.x > 0 && size.y > 0) list.push_back({TextStep{font, text, color, at}, {at.x, at.y, size.x, size.y}});
}

}  // namespace

void draw_text(DrawList& list, TTF_Font* font, const std::string& text, SDL_Color color, SDL_Point at)
{
    draw_measured_text(list, font, text, color, at, text_size(font, text));
}

void draw_rotated(DrawList& list, SDL_Surface* picture, double angle, double zoom, SDL_Point at, Uint8 opacity)
{
    if (!picture) return;
    // rotated_size follows rotozoomSurface's own sizing, including its zoom-only case for
    // near-zero angles, so the step's rectangle holds every pixel the rotated picture changes.
    const SDL_Point size = rotated_size(picture, angle, zoom);
    list.push_back({RotatedStep{picture, angle, zoom, at, opacity}, {at.x, at.y, size.x, size.y}});
}

void draw_scaled(DrawList& list, SDL_Surface* picture, const SDL_Rect& to)
{
    if (picture) list.push_back({ScaledStep{picture, to}, to});
}

void draw_veil(DrawList& list, const SDL_Rect& rect, SDL_Color color) { list.push_back({VeilStep{rect, color}, rect}); }

SDL_Point centred(int w, int h, int cx, int cy) { return {cx - w / 2, cy - h / 2}; }

SDL_Point centred(int w, int h, double cx, double cy)
{
    // w / 2 is integer division, done before the subtraction; e.g. w 5, cx 10.7 gives 10.7 - 2 =
    // 8.7, cut to 8.
    return {static_cast<int>(cx - w / 2), static_cast<int>(cy - h / 2)};
}

void draw_picture_centred(DrawList& list, SDL_Surface* picture, int cx, int cy)
{
    if (picture) draw_picture(list, picture, centred(picture->w, picture->h, cx, cy));
}

void draw_text_centred(DrawList& list, TTF_Font* font, const std::string& text, SDL_Color color, int cx, int cy)
{
    // One measurement serves both the centring and the step's rectangle.
    const SDL_Point size = text_size(font, text);
    draw_measured_text(list, font, text, color, centred(size.x, size.y, cx, cy), size);
}
