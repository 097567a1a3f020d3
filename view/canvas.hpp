// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Where the painters' lists become pixels, with a compositor's damage tracking: the canvas
// compares a frame's list with the list its target shows and redraws only the dirty rectangles,
// where steps differ, each clipped, with every step that overlaps it, in order. A list the target
// already shows draws nothing. Steps are drawn with SDL's blits, SDL2_gfx's rotozoom and
// SDL2_ttf, from the picture cache.

#include "view/draw_list.hpp"
#include "view/picture_cache.hpp"

#include <SDL.h>

#include <vector>

struct Canvas {
    SDL_Surface* target = nullptr;  // the 712 × 572 frame
    // What the target holds: the steps of the last list drawn from its last opaque cover of the
    // whole frame on. A list without such a cover is drawn onto whatever the target holds, so
    // the next frame is drawn whole again.
    DrawList shown;
    bool shown_known = false;
    PictureCache cache;
};

// Draws the frame's list onto the target. Gives the dirty rectangles, none overlapping another,
// outside which no pixel changed: none when the target already showed the list, the whole frame
// when it was drawn whole.
std::vector<SDL_Rect> draw_frame(Canvas& canvas, const DrawList& list);

// The target no longer holds what was drawn last (a new surface, an expose): the next frame is
// drawn whole.
void forget_shown(Canvas& canvas);
