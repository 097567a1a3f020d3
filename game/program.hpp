// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The whole program: start-up, the main loop until the player quits, shutdown.

#include "game/io.hpp"
#include "game/state.hpp"

#include <SDL.h>



// One event of the frame, as the loop takes it: the close request, F11 for fullscreen, then the
// screen dispatch. Pointer positions are in game pixels.
void handle_loop_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event);

// Gives the exit status: 0 after a normal end, non-zero when start-up fails.
int run_program(const GameStartHook& game_started = {});
