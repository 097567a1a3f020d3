#pragma once
// The whole program: start-up, the main loop until the player quits, shutdown.

#include "game/state.hpp"

#include <functional>

// Called once per frame after the frame's events; only test builds pass one.
using FrameHook = std::function<void(GameState&)>;

// Gives the exit status: 0 after a normal end, non-zero when start-up fails.
int run_program(const FrameHook& after_events = {});
