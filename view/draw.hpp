// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Drawing primitives on 32-bit surfaces, as the canvas uses them: shapes, text, and the image
// transforms, with the sizes the painters measure by.

#include "view/surface.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

// A new surface with per-pixel alpha, in the format every see-through layer uses.
SurfacePtr make_alpha_layer(int w, int h);

// Rounded rectangles: a pixel belongs to a corner when its centre lies within the corner's circle.
// These replace the pixels they cover (no blending), which is what an opaque colour does anyway.
void fill_rounded_rect(SDL_Surface* dst, const SDL_Rect& rect, int radius, SDL_Color color);
// An outline of `width` pixels lying inside the rectangle's edge.
void fill_rounded_outline(SDL_Surface* dst, const SDL_Rect& rect, int width, int radius, SDL_Color color);

// A layer of the given size in one colour, color.a its alpha: blitted, it veils what lies below.
SurfacePtr make_veil(int w, int h, SDL_Color color);

// Antialiased text with no background; null for an empty text, which draws nothing.
SurfacePtr render_text(TTF_Font* font, const std::string& text, SDL_Color color);
// The size of render_text's picture, without rendering it; {0, 0} where it gives none.
SDL_Point text_size(TTF_Font* font, const std::string& text);

// Multiplies every pixel by a flat layer colour, channel by channel, alpha included (SDL's
// modulate blend leaves alpha alone); each layer channel counts as a fraction of 255.
void multiply_by_layer(SDL_Surface* image, SDL_Color layer);

// Smooth scaling to an exact size.
SurfacePtr scale_smooth(SDL_Surface* src, int w, int h);

// The size of the picture SDL2_gfx's rotozoomSurface gives, without making it; {0, 0} for none.
SDL_Point rotated_size(SDL_Surface* src, double angle, double zoom);

// True when every pixel of the image is fully opaque.
bool is_opaque(SDL_Surface* image);
