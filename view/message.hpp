// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The end-of-game and name-entry message: a background over the board and a see-through panel
// holding a large title and a smaller second line.

#include "view/assets.hpp"
#include "view/board_view.hpp"
#include "view/draw_list.hpp"
#include "view/layout.hpp"
#include "view/palette.hpp"

#include <SDL.h>

#include <optional>
#include <string>

// The message panel's size, place and frame.
namespace message_layout {

inline constexpr Uint8 VEIL_ALPHA = 180;
inline constexpr int PANEL_W = SCREEN_W * 8 / 10;  // 569
inline constexpr int PANEL_CX = SCREEN_W / 2;
inline constexpr int PANEL_CY = SCREEN_H / 2 - 20;
inline constexpr int MARGIN = 20;    // above the title and below the last line
inline constexpr int LINE_GAP = 15;  // between title and subtitle
inline constexpr Uint8 PANEL_ALPHA = 200;
inline constexpr SDL_Color FRAME{40, 40, 50, 255};
inline constexpr int FRAME_W = 4;
inline constexpr int FRAME_RADIUS = 18;

}  // namespace message_layout

// Everything a message screen shows in one frame.
struct MessageScene {
    // The board below; none to lay the message over what the frame already holds.
    std::optional<BoardScene> board;
    SDL_Surface* picture = nullptr;  // scaled to the window; without one the board is veiled
    std::string title;
    std::string subtitle;      // "" for a single line
    SDL_Color color = ACCENT;  // the title's
    bool operator==(const MessageScene&) const = default;
};

// The message over what the frame holds (the board first, when the scene has one).
void draw_message(DrawList& list, const Assets& assets, const MessageScene& scene);
DrawList paint_message(const Assets& assets, const MessageScene& scene);
