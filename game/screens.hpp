// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The screen state machine: one handler per state for input, and the frame step, which applies
// the music rules, reads the score file, advances the animations and hands the current screen's
// scene to its painter.

#include "game/commands.hpp"
#include "game/io.hpp"
#include "game/state.hpp"
#include "view/assets.hpp"
#include "view/board_view.hpp"
#include "view/draw_list.hpp"

#include <SDL.h>

#include <optional>
#include <vector>

inline constexpr double POP_MS = 220.0;  // how long a clear animation runs
// The high-score screen looks at its file at least this often while nothing else happens, so that
// a table changed by another program shows.
inline constexpr int SCORE_FILE_LOOK_MS = 250;

// Handles one command on the current screen; play control sees every command made in play.
void handle_command(GameState& gs, Io& io, const FrameInput& frame, const Command& command);
// The frame step: applies the screen's rules of the frame and gives what it shows.
DrawList draw_screen(const Assets& assets, GameState& gs, Io& io, const FrameInput& frame);

// How long the loop may wait for the next event after a frame that changed nothing on screen, as
// SDL_WaitEventTimeout takes it: 0 while the screen moves by itself (the story, the title menu, a
// running clear animation), -1 (until an event) where nothing of the frame step changes with time.
int rest_ms(const GameState& gs);

// Moves every clear animation on by dt ms and drops those that have run out.
void advance_pop_effects(std::vector<PopEffect>& pop_effects, int dt);
// The lit menu button: the one the keys lit, unless the pointer moved since, else the pointer's.
std::optional<int> lit_button(const GameState& gs, SDL_Point pointer);
// What the board view shows of the game with the pointer at `pointer`; the music line is left out.
BoardScene board_scene(const GameState& gs, SDL_Point pointer);
