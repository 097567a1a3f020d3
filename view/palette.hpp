// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The game's colours, as red, green, blue (and alpha where one is given).

#include <SDL.h>

inline constexpr SDL_Color BG{30, 30, 40, 255};
inline constexpr SDL_Color PANEL{45, 50, 65, 255};
inline constexpr SDL_Color WHITE{240, 240, 240, 255};
inline constexpr SDL_Color GREY{170, 178, 189, 255};
inline constexpr SDL_Color ACCENT{255, 211, 126, 255};
inline constexpr SDL_Color RED{220, 60, 60, 255};
inline constexpr SDL_Color BTN_BG{22, 2, 22, 255};
inline constexpr SDL_Color BTN_HOVER{59, 34, 58, 255};
inline constexpr SDL_Color BLACK{0, 0, 0, 255};
