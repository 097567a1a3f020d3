// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The canvas the game draws with: it keeps what the painters drew from one frame to the next, so
// that a frame costs little, and blends and turns pictures itself (view/window_blend.cpp,
// view/turn.cpp). Every kept entry is exactly the image that would otherwise be made afresh, so
// the pixels are the plain canvas's; the program's loop owns one cache for the whole run.

#include "view/canvas.hpp"
#include "view/surface.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// What is kept while frames use it: an entry that the last frame did not use is dropped, so that
// a screen keeps only its own images and one left behind gives its memory back.
template <typename T>
struct Kept {
    T value;
    unsigned used = 0;  // the frame that last used it
};

// A rendered text by font, colour and text.
using TextKey = std::tuple<TTF_Font*, Uint32, std::string>;
// A text's size by font and text.
using TextSizeKey = std::pair<TTF_Font*, std::string>;
// A tinted picture, by picture, opacity (the tint layer's alpha) and tint.
using TintKey = std::tuple<SDL_Surface*, Uint8, Uint32>;
// A turned picture, by picture, angle and zoom.
using TurnKey = std::tuple<SDL_Surface*, double, double>;
// A scaled picture, by picture and size.
using ScaleKey = std::tuple<SDL_Surface*, int, int>;
// A veil layer, by size and colour.
using VeilKey = std::tuple<int, int, Uint32>;

// Only one screen shows at a time, so one frame is kept: the last one made.
struct KeptFrame {
    std::optional<FrameKey> key;  // the last frame's, when it was drawn under one
    SurfacePtr pixels;            // in the window's format; stays allocated from one still screen to the next
    unsigned used = 0;
    // The target still holds these pixels, as they last reached the window: a frame under the
    // same key then needs neither a copy nor a present.
    bool on_window = false;
    bool kept = false;  // the pixels are the frame's: false for one drawn only until it is shown
    // For a frame with moving parts: what stands still around them, and where they lay.
    std::optional<StillKey> still;
    std::vector<SDL_Rect> moving;
    std::vector<SDL_Rect> rigid;
};

// A frame drawn as a still part under and over moving pictures (Canvas::keep_still_part). Blending
// in 8 bits is not linear, so the moving pictures cannot go onto a kept finished frame: what lies
// under them is kept, and every rectangle they touch is composed again from it.
struct KeptStillPart {
    std::optional<StillKey> key;   // the still part's
    SurfacePtr under;              // in the window's format; one buffer with the kept frame's
    std::vector<SDL_Rect> valid;   // where `under` holds its pixels: where the moving pictures went
    std::vector<SDL_Rect> moving;  // what the moving pictures covered in the last frame
    std::vector<SDL_Rect> rigid;
    unsigned used = 0;
    // The target still holds the last frame drawn under the key, as it reached the window.
    bool on_target = false;
};

struct ViewCache {
    unsigned frame = 0;                         // counts the frames drawn
    std::map<TextKey, Kept<SurfacePtr>> texts;  // null for an empty text
    std::map<TextSizeKey, Kept<SDL_Point>> text_sizes;
    std::map<TintKey, Kept<SurfacePtr>> tinted;
    std::map<TurnKey, Kept<SurfacePtr>> turned;
    std::map<ScaleKey, Kept<SurfacePtr>> scaled;
    std::map<SDL_Surface*, Kept<bool>> opaque;
    std::map<VeilKey, Kept<SurfacePtr>> veils;
    KeptFrame whole_frame;
    KeptStillPart still_part;
    bool frame_unchanged = false;  // this frame left the target, and so the window, as they were
    // The only rectangles of the target this frame changed, none overlapping; empty when it may
    // have changed any pixel.
    std::vector<SDL_Rect> changed_areas;
};

// Draws onto `screen` and keeps its images in `cache`; both must outlive the canvas.
Canvas fast_canvas(SDL_Surface* screen, ViewCache& cache);

// Whether this frame's painting left what the window shows as it was, so that nothing need be presented.
bool frame_unchanged(const ViewCache& cache);
// The only rectangles this frame changed, when it says; empty for the whole frame.
const std::vector<SDL_Rect>& changed_areas(const ViewCache& cache);
// After presenting this frame, whether it reached the window.
void frame_presented(ViewCache& cache, bool shown);
// The target or the window no longer holds what was last shown (a new surface, an expose, a resize).
void forget_window(ViewCache& cache);

Uint32 color_key(SDL_Color c);
