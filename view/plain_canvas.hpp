// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The canvas that does each drawing step the straightforward way: every picture made afresh on
// every frame, nothing kept, and every blit, turn and text done by SDL, SDL2_gfx and SDL2_ttf
// themselves. The render tests hold the fast canvas to its pixels.

#include "view/canvas.hpp"
#include "view/surface.hpp"

#include <SDL.h>

#include <vector>

// The pictures the plain canvas made for the frame being drawn.
struct PlainPictures {
    std::vector<SurfacePtr> made;
};

// Draws onto `screen`; both must outlive the canvas.
Canvas plain_canvas(SDL_Surface* screen, PlainPictures& pictures);
