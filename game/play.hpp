// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Running a game: starting it, abandoning it, and turning clicks on the board into placements.

#include "game/io.hpp"
#include "game/state.hpp"

#include <SDL.h>

inline constexpr std::uint32_t PLACE_GUARD_MS = 100;  // placements must be strictly further apart

void start_game(GameState& gs, Io& io, int goal);
void reset_game_to_menu(GameState& gs, Io& io);
// Handles one event while the state is `playing`.
void handle_play_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event);
