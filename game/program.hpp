// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The whole program: start-up, the main loop until the player quits, shutdown.

#include "game/io.hpp"
#include "game/state.hpp"

#include <SDL.h>

#include <functional>

// Called once per frame after the frame's events; only test builds pass one.
using FrameHook = std::function<void(GameState&)>;

// One event of the frame, as the loop takes it: the close request, then the screen dispatch.
void handle_loop_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event);

// Gives the exit status: 0 after a normal end, non-zero when start-up fails.
int run_program(const FrameHook& after_events = {});
