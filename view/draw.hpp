// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Drawing primitives on 32-bit surfaces: shapes, text, and the image transforms the painters use.

#include "game/assets.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

// A new surface with per-pixel alpha, in the format every see-through layer uses.
SurfacePtr make_alpha_layer(int w, int h);

// Draws src with its top-left at (x, y), blending by its alpha.
void blit_at(SDL_Surface* dst, SDL_Surface* src, int x, int y);
// Draws src with its alpha scaled by `opacity`, giving exactly the pixels of a blit with that alpha
// modulation, only faster for the window's format.
void blit_with_opacity(SDL_Surface* dst, SDL_Surface* src, int x, int y, Uint8 opacity);
// Centres src on (cx, cy): top-left at (cx - w/2, cy - h/2), halves cut toward zero.
void blit_centered(SDL_Surface* dst, SDL_Surface* src, int cx, int cy);
// The same for a fractional centre: the corner is cut toward zero once it is formed.
void blit_centered(SDL_Surface* dst, SDL_Surface* src, double cx, double cy);

// Rounded rectangles: a pixel belongs to a corner when its centre lies within the corner's circle.
// These replace the pixels they cover (no blending), which is what an opaque colour does anyway.
void fill_rounded_rect(SDL_Surface* dst, const SDL_Rect& rect, int radius, SDL_Color color);
// An outline of `width` pixels lying inside the rectangle's edge.
void draw_rounded_outline(SDL_Surface* dst, const SDL_Rect& rect, int width, int radius, SDL_Color color);

// A layer of the given size, black at the given alpha: drawn over a window, it darkens it.
SurfacePtr make_veil(int w, int h, Uint8 alpha);
// Covers the whole surface with black at the given alpha: the same pixels as drawing a veil.
void draw_veil(SDL_Surface* dst, Uint8 alpha);

// Antialiased text with no background; null for an empty text, which draws nothing.
SurfacePtr render_text(TTF_Font* font, const std::string& text, SDL_Color color);

// Multiplies every pixel by a flat layer colour, channel by channel, alpha included (SDL's
// modulate blend leaves alpha alone); each layer channel counts as a fraction of 255.
void multiply_by_layer(SDL_Surface* image, SDL_Color layer);

// Smooth scaling to an exact size.
SurfacePtr scale_smooth(SDL_Surface* src, int w, int h);
