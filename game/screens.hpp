// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The screen state machine: one handler per state for input, one painter per state for drawing.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/state.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

void handle_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event);
void draw_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, Io& io,
                 const FrameInput& frame);
