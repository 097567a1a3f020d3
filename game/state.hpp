// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The one game-state record, every field with its starting value.

#include "board/board.hpp"
#include "board/matching.hpp"
#include "view/layout.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ScreenState { intro, menu, playing, gameover, victory, enter_name, highscore, about };

struct GameState {
    // The board and the current game.
    Grid grid = empty_grid();
    Pair current_pair{};  // made at start-up, after the images are loaded
    Pair next_pair{};     // first made when a game starts
    int rescued = 0;
    int moves = 0;
    int GOAL_CHICKENS = 256;
    std::uint32_t last_place_time = 0;  // ms clock at the last accepted placement; never reset
    bool mouse_was_pressed = false;
    std::vector<PopEffect> pop_effects;
    // Play without a mouse: the board cell the arrow keys move to, and whether the ghost lies
    // there or under the pointer (whichever moved last).
    BoardCell cursor{GRID_W / 2, GRID_H / 2};
    bool ghost_at_cursor = false;

    // Screens.
    ScreenState state = ScreenState::intro;
    std::string name_input;
    bool intro_played = false;
    bool gameover_played = false;
    bool victory_played = false;
    // The title menu's button lit by the keys; none while the pointer lights one (it moved last).
    std::optional<int> menu_key_lit;

    bool music_on = true;
    bool fullscreen = false;       // desktop fullscreen, toggled with F11
    double title_anim_time = 0.0;  // radians
    double intro_y = SCREEN_H;     // vertical centre of the intro's first line, in pixels
    bool running = true;
};
