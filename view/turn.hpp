// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Turning pictures, as the pop effects and the title menu's chickens do every frame.

#include "game/assets.hpp"

#include <SDL.h>

// Turns (degrees, counter-clockwise) and scales with smoothing; the box holds the whole picture.
// The pixels are SDL2_gfx's rotozoomSurface's, to the bit.
SurfacePtr rotozoom_smooth(SDL_Surface* src, double angle, double zoom);
