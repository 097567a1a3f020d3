// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// What a painter makes of its scene: an ordered list of drawing steps, each with the rectangle of
// the frame it touches, as an immediate-mode GUI's draw list. The painters only describe; the
// canvas (view/canvas.hpp) draws the list, and only where it differs from the list the window shows.
// Pictures named by a step are read-only while it is drawn: a step is compared by the picture's
// address, not by its pixels.

#include "view/palette.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <variant>
#include <vector>

// Steps are compared field by field, so that two lists can be.
inline bool operator==(const SDL_Point& a, const SDL_Point& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The whole frame in one opaque colour.
struct FillStep {
    SDL_Color color{};
    bool operator==(const FillStep&) const = default;
};

// A rounded rectangle that replaces the pixels it covers.
struct RoundedRectStep {
    SDL_Rect rect{};
    int radius = 0;
    SDL_Color color{};
    bool operator==(const RoundedRectStep&) const = default;
};

// A rounded outline `width` pixels wide inside the rectangle's edge.
struct RoundedOutlineStep {
    SDL_Rect rect{};
    int width = 0;
    int radius = 0;
    SDL_Color color{};
    bool operator==(const RoundedOutlineStep&) const = default;
};

// A picture blitted with its top-left corner at `at`, its alpha scaled by `opacity` as SDL's alpha
// modulation does.
struct PictureStep {
    SDL_Surface* picture = nullptr;
    SDL_Point at{};
    Uint8 opacity = SDL_ALPHA_OPAQUE;
    bool operator==(const PictureStep&) const = default;
};

// Every channel of the picture, alpha included, multiplied by the tint with `opacity` as its
// alpha, then blitted at `opacity`: the ghost of a pair that does not fit.
struct TintedStep {
    SDL_Surface* picture = nullptr;
    SDL_Point at{};
    Uint8 opacity = SDL_ALPHA_OPAQUE;
    SDL_Color tint{};
    bool operator==(const TintedStep&) const = default;
};

// Antialiased text with no background, its top-left corner at `at`.
struct TextStep {
    TTF_Font* font = nullptr;
    std::string text;
    SDL_Color color{};
    SDL_Point at{};
    bool operator==(const TextStep&) const = default;
};

// A picture rotated (degrees, counter-clockwise) and scaled with smoothing by SDL2_gfx's
// rotozoom, blitted at `opacity` with its box's top-left corner at `at`.
struct RotatedStep {
    SDL_Surface* picture = nullptr;
    double angle = 0.0;
    double zoom = 1.0;
    SDL_Point at{};
    Uint8 opacity = SDL_ALPHA_OPAQUE;
    bool operator==(const RotatedStep&) const = default;
};

// A picture scaled smoothly to the rectangle's size and blitted there.
struct ScaledStep {
    SDL_Surface* picture = nullptr;
    SDL_Rect to{};
    bool operator==(const ScaledStep&) const = default;
};

// A see-through colour laid over a rectangle (color.a is its alpha).
struct VeilStep {
    SDL_Rect rect{};
    SDL_Color color{};
    bool operator==(const VeilStep&) const = default;
};

using StepKind = std::variant<FillStep, RoundedRectStep, RoundedOutlineStep, PictureStep, TintedStep, TextStep,
                              RotatedStep, ScaledStep, VeilStep>;

struct DrawStep {
    StepKind kind;
    SDL_Rect rect{};  // every pixel the step may change lies in it
    bool operator==(const DrawStep&) const = default;
};

using DrawList = std::vector<DrawStep>;

// The painters' verbs: each appends one step with its rectangle; a step that draws nothing (an
// empty text, a missing picture) is left out.
void draw_fill(DrawList& list, SDL_Color color);
void draw_rounded_rect(DrawList& list, const SDL_Rect& rect, int radius, SDL_Color color);
void draw_rounded_outline(DrawList& list, const SDL_Rect& rect, int width, int radius, SDL_Color color);
void draw_picture(DrawList& list, SDL_Surface* picture, SDL_Point at, Uint8 opacity = SDL_ALPHA_OPAQUE);
void draw_tinted(DrawList& list, SDL_Surface* picture, SDL_Point at, Uint8 opacity, SDL_Color tint);
void draw_text(DrawList& list, TTF_Font* font, const std::string& text, SDL_Color color, SDL_Point at);
void draw_rotated(DrawList& list, SDL_Surface* picture, double angle, double zoom, SDL_Point at,
                  Uint8 opacity = SDL_ALPHA_OPAQUE);
void draw_scaled(DrawList& list, SDL_Surface* picture, const SDL_Rect& to);
void draw_veil(DrawList& list, const SDL_Rect& rect, SDL_Color color);

// Centring on (cx, cy): the top-left corner at (cx - w/2, cy - h/2), halves cut toward zero; a
// fractional centre is cut toward zero once the corner is formed.
SDL_Point centred(int w, int h, int cx, int cy);
SDL_Point centred(int w, int h, double cx, double cy);
void draw_picture_centred(DrawList& list, SDL_Surface* picture, int cx, int cy);
void draw_text_centred(DrawList& list, TTF_Font* font, const std::string& text, SDL_Color color, int cx, int cy);
