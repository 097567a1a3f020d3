// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The few questions SDL cannot answer about an X11 window: whether a window manager looks after
// it, and where the X server really has it. Without a window manager SDL takes a fullscreen
// request as done and counts the window at the screen's size while nothing moved.

#include <SDL.h>

// Whether the window is on X11 with no window manager running on its display.
bool x11_unmanaged(SDL_Window* window);

// Moves and sizes the window over the rectangle (screen pixels) and above the others; gives whether
// the X server then has it there.
bool x11_fill(SDL_Window* window, const SDL_Rect& area);
