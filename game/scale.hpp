// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Smooth (bilinear) scaling of the whole frame onto the window's picture, one window rectangle at
// a time: each window pixel is worked out from its own position alone, so scaling the parts over
// the dirty rectangles gives exactly the pixels of scaling the whole frame. SDL_SoftStretchLinear
// steps through the source from each rectangle's own corner, so its parts do not match its whole,
// and no library at hand scales a part of a destination as part of the whole.

#include <SDL.h>

// Scales the whole frame onto picture in window, writing only the window pixels inside part. Both
// surfaces have the same format of four bytes a pixel, eight bits a channel.
void scale_bilinear(const SDL_Surface* frame, SDL_Surface* window, const SDL_Rect& picture, const SDL_Rect& part);

// The window pixels of picture that frame pixels of changed reach when a frame_w × frame_h frame is
// scaled onto it bilinearly: changed scaled and widened by the filter's one pixel round it.
SDL_Rect scaled_reach(const SDL_Rect& picture, int frame_w, int frame_h, const SDL_Rect& changed);
