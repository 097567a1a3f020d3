// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The story screen the game opens with: outlined lines rolling up over the cage picture.

#include "view/assets.hpp"
#include "view/draw_list.hpp"
#include "view/layout.hpp"

#include <SDL.h>

#include <array>

// How the story rolls and how its outline is drawn.
namespace intro_layout {

inline constexpr double LINE_SPACING = 40.0;     // pixels between line centres
inline constexpr double SCROLL_PER_FRAME = 0.5;  // pixels, counted per drawn frame

// The black passes around the white text, in drawing order; together they make its outline.
inline constexpr std::array<SDL_Point, 8> OUTLINE_OFFSETS = {
    {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}}};

}  // namespace intro_layout

// The story, line by line, 40 pixels apart; the empty lines are spacing.
// clang-format off
inline constexpr std::array<const char*, 33> intro_text = {
    "In dunklen und engen Käfigen vegetieren sie…",
    "",
    "vergessen, eingesperrt, ohne Hoffnung.",
    "",
    "Doch DU kannst das ändern.",
    "",
    "Rette die Hühner.",
    "",
    "Bring sie in Sicherheit",
    "",
    "und schenke ihnen ein besseres Leben.",
    "", "", "", "",
    "--- KLUCKERHOF---",
    "", "", "",
    "[Zum Start beliebige Taste drücken.]",
    "", "", "", "", "", "", "", "", "", "",
    "ICH SAGTE: BELIEBIGE TASTE DRÜCKEN!",
    "BIST DU DUMM???",
    "FANG ENDLICH AN!!!",
};
// clang-format on

// Everything the story shows in one frame.
struct IntroScene {
    double y = SCREEN_H;  // vertical centre of the first line, in pixels
};

// The story's picture and every line that reaches into the window, its outline's passes first.
DrawList paint_intro(const Assets& assets, const IntroScene& scene);
