// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// What the painters draw with: a small record of drawing operations onto the window's frame.
// Two records exist: the plain canvas (view/plain_canvas.hpp) calls SDL, SDL2_gfx and SDL2_ttf
// directly, step by step; the fast canvas (view/fast_canvas.hpp) keeps images from frame to frame
// and blends and turns pictures itself. Both give the same pixels, which the render tests hold
// them to; the game draws with the fast one.

#include "view/board_view.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/message.hpp"
#include "view/title_menu.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

// The scenes of the screens whose frame may be kept: a frame is drawn anew only when its scene,
// which holds everything it shows, differs from the kept frame's.
using FrameKey = std::variant<BoardScene, MessageScene, HighscoreScene, AboutScene, IntroFrame, MenuScene>;

// What a frame with moving parts shows around them, by screen.
using StillKey = std::variant<IntroStill, MenuStill, MessageScene>;

// Where a frame moves: `still` names everything it shows outside the rectangles of its moving
// parts, which hold every pixel the parts touch. Two frames with the same still part differ only
// within them. A rigid part shows the same picture wherever it lies, so one that lies where it lay
// in the frame before, at the same place in the list, changed nothing.
struct Motion {
    StillKey still;
    std::vector<SDL_Rect> areas;  // parts that may look different in every frame
    std::vector<SDL_Rect> rigid = {};
};

// Pictures a canvas gives (text, turned, scaled) are its own and stay valid until the next frame.
struct Canvas {
    // Called once before each frame's painting.
    std::function<void()> begin_frame;
    // The whole frame in one opaque colour.
    std::function<void(SDL_Color)> fill;
    // Rounded rectangles replace the pixels they cover; a pixel belongs to a corner when its
    // centre lies within the corner's circle. The outline lies inside the rectangle's edge.
    std::function<void(const SDL_Rect&, int radius, SDL_Color)> rounded_rect;
    std::function<void(const SDL_Rect&, int width, int radius, SDL_Color)> rounded_outline;
    // A picture with its top-left corner at `at`, blended by its alpha.
    std::function<void(SDL_Surface*, SDL_Point at)> blit;
    // The same with the picture's alpha scaled by `opacity`, as SDL's alpha modulation does.
    std::function<void(SDL_Surface*, SDL_Point at, Uint8 opacity)> blit_faded;
    // Every channel of the picture, alpha included, multiplied by the tint with `opacity` as its
    // alpha, then blitted at `opacity`.
    std::function<void(SDL_Surface*, SDL_Point at, Uint8 opacity, SDL_Color tint)> blit_tinted;
    // Antialiased text with no background; null for "".
    std::function<SDL_Surface*(TTF_Font*, const std::string&, SDL_Color)> text;
    // The size of the picture `text` gives, in any colour, without making it; {0, 0} for "".
    std::function<SDL_Point(TTF_Font*, const std::string&)> text_size;
    // Turned (degrees, counter-clockwise) and scaled with smoothing, as SDL2_gfx's rotozoom does.
    std::function<SDL_Surface*(SDL_Surface*, double angle, double zoom)> turned;
    // That picture blitted with its top-left corner at `at`; for a picture turned anew every frame
    // and drawn once, which need not be made. Its size is turned_size's (view/turn.hpp).
    std::function<void(SDL_Surface*, double angle, double zoom, SDL_Point at)> blit_turned;
    // Smoothly scaled to an exact size.
    std::function<SDL_Surface*(SDL_Surface*, int w, int h)> scaled;
    // A see-through colour laid over a rectangle (colour.a is its alpha).
    std::function<void(const SDL_Rect&, SDL_Color)> veil;
    // True when every pixel of the picture is opaque.
    std::function<bool(SDL_Surface*)> opaque;
    // Painters hand their drawing to these two by std::cref, which needs no allocation.
    // Draws by `draw`, which must cover the whole frame with opaque pixels, or puts back the
    // frame kept under the same key, or leaves the frame alone when the window still shows that
    // one. It is the last thing a frame draws.
    std::function<void(const FrameKey&, const std::function<void()>& draw)> keep_frame;
    // Draws by `draw`, which must cover the whole frame with opaque pixels, unless the window still
    // shows the frame drawn under the same key; for frames cheaper to draw than to keep. When the
    // window shows a frame of the same still part, only the areas where that frame and this one
    // move are drawn anew, `draw` being clipped to each in turn. The last thing a frame draws.
    std::function<void(const FrameKey&, const Motion&, const std::function<void()>& draw)> unless_shown;
    // Draws a frame whose still part lies under and over a few moving pictures: `under` must cover
    // the whole frame with opaque pixels, `moving` draws within the motion's areas only, and
    // `over` goes on top of both. The frame is what drawing the three in turn gives; while the
    // window shows a frame of the same still part, only the areas where that frame and this one
    // move are drawn anew, from what lies under them as it was kept. Every step of the three must
    // keep to the frame's clip rectangle. The last thing a frame draws.
    std::function<void(const Motion&, const std::function<void()>& under, const std::function<void()>& moving,
                       const std::function<void()>& over)>
        keep_still_part;
};

// Centres a picture on (cx, cy): top-left at (cx - w/2, cy - h/2), halves cut toward zero.
void blit_centered(const Canvas& canvas, SDL_Surface* picture, int cx, int cy);
// The same for a fractional centre: the corner is cut toward zero once it is formed.
void blit_centered(const Canvas& canvas, SDL_Surface* picture, double cx, double cy);

// A canvas with only the operations both canvases share filled in: the flat fill and the rounded
// shapes, which replace pixels and so need no library's blending.
Canvas shape_canvas(SDL_Surface* screen);
