// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The pictures the canvas makes once and draws again while a screen shows them: rendered texts,
// tinted tiles, scaled pictures and veil layers, each exactly what making it afresh would give.
// A picture no step of the frame shown names any more is dropped, so that a screen keeps only its
// own.

#include "view/draw_list.hpp"
#include "view/surface.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

template <typename T>
struct Cached {
    T value;
    unsigned used = 0;  // the sweep that last found it named
};

// A rendered text by font, colour and text.
using TextKey = std::tuple<TTF_Font*, Uint32, std::string>;
// A tinted picture, by picture, opacity (the tint layer's alpha) and tint.
using TintKey = std::tuple<SDL_Surface*, Uint8, Uint32>;
// A scaled picture, by picture and size.
using ScaleKey = std::tuple<SDL_Surface*, int, int>;
// A veil layer, by size and colour.
using VeilKey = std::tuple<int, int, Uint32>;

struct PictureCache {
    unsigned sweep = 0;
    std::map<TextKey, Cached<SurfacePtr>> texts;  // null where the text could not be rendered
    std::map<TintKey, Cached<SurfacePtr>> tinted;
    std::map<ScaleKey, Cached<SurfacePtr>> scaled;
    std::map<VeilKey, Cached<SurfacePtr>> veils;
    std::map<SDL_Surface*, Cached<bool>> opaque;
};

// Each gives the cache's picture, made on first use; null where it cannot be made.
SDL_Surface* cached_text(PictureCache& cache, const TextStep& step);
SDL_Surface* cached_tinted(PictureCache& cache, const TintedStep& step);
SDL_Surface* cached_scaled(PictureCache& cache, const ScaledStep& step);
SDL_Surface* cached_veil(PictureCache& cache, const VeilStep& step);
// Whether every pixel of the picture is opaque.
bool cached_opaque(PictureCache& cache, SDL_Surface* picture);

// Drops every picture that no step of `shown` names.
void sweep_cache(PictureCache& cache, const DrawList& shown);
