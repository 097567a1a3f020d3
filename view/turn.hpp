// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Turning pictures, as the pop effects and the title menu's chickens do every frame.

#include "view/surface.hpp"

#include <SDL.h>

#include <vector>

// How many turned pixels the loop makes at once: one in plain C++, two with SSE2, four with AVX2.
// Each gives the same pixels; the game takes the widest the processor runs, and the tests each.
enum class TurnLoop { one, two, four };
TurnLoop widest_turn_loop();
std::vector<TurnLoop> turn_loops_here();

// Turns (degrees, counter-clockwise) and scales with smoothing; the box holds the whole picture.
// The pixels are SDL2_gfx's rotozoomSurface's, to the bit.
SurfacePtr rotozoom_smooth(SDL_Surface* src, double angle, double zoom, TurnLoop loop = widest_turn_loop());

// The size of the picture rotozoom_smooth gives, mostly without making it; {0, 0} for none.
SDL_Point turned_size(SDL_Surface* src, double angle, double zoom);

// True when turn_onto can blend the turned picture onto dst: a 32-bit picture with alpha, turned
// more than SDL2_gfx's least angle, onto the window's format.
bool turns_onto_window_format(SDL_Surface* dst, SDL_Surface* src, double angle, double zoom);

// What blitting rotozoom_smooth's picture with its top-left at `at` gives within dst's clip
// rectangle, without making the picture: each turned pixel is blended as it is made.
void turn_onto(SDL_Surface* dst, SDL_Surface* src, double angle, double zoom, SDL_Point at,
               TurnLoop loop = widest_turn_loop());
