// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The title menu: background, the bobbing title between two swaying chickens, the buttons and
// the line naming the menu keys.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/state.hpp"
#include "view/layout.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <array>

#include <string>

// The title menu's animation and its buttons. The tests' reference painters read the same values.
namespace title_menu_layout {

inline constexpr int TITLE_CX = SCREEN_W / 2;
inline constexpr double TITLE_Y = 120.0;
inline constexpr double TITLE_BOB = 6.0;      // pixels up and down
inline constexpr double ANIM_SPEED = 0.003;   // radians per millisecond
inline constexpr double ICON_SWAY = 4.0;      // degrees
inline constexpr double ICON_BOB = 4.0;       // pixels about the title's height
inline constexpr double ICON_ZOOM = 1.25;
inline constexpr int ICON_GAP = 20;           // between the title and each icon
inline constexpr int KEY_LINE_Y = 520;

inline constexpr SDL_Color BUTTON_OUTLINE{61, 32, 42, 255};
inline constexpr int BUTTON_RADIUS = 10;
inline constexpr int BUTTON_OUTLINE_W = 2;

// The buttons in drawing order, with their labels.
struct Button {
    const SDL_Rect& rect;
    const char* label;
};

inline const std::array<Button, 5> BUTTONS{{
    {btn_easy, "Easy — 128 Hühner"},
    {btn_mid, "Medium — 256 Hühner"},
    {btn_hard, "Hardcore — 512 Hühner"},
    {btn_highscore, "Highscores"},
    {btn_about, "Über …"},
}};

}  // namespace title_menu_layout

// Also starts the menu music when none plays and advances the title animation by the frame's dt.
void draw_title_menu(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, Io& io,
                     const FrameInput& frame);
void draw_button(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const SDL_Rect& rect,
                 const std::string& text, bool hover);
