// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// What the world outside the rules supplies: the clock, the pointer, randomness, sound and the
// score file. The program fills it from SDL; tests fill it with fakes.

#include "board/board.hpp"
#include "game/sound.hpp"
#include "highscore/store.hpp"

#include <SDL.h>

#include <cstdint>
#include <functional>

// Called when a game has started; only test builds pass one.
struct GameState;
using GameStartHook = std::function<void(GameState&)>;

struct Io {
    std::function<std::uint32_t()> ticks_ms = [] { return std::uint32_t{0}; };  // ms since start-up
    std::function<SDL_Point()> pointer = [] { return SDL_Point{0, 0}; };         // read afresh, in game pixels
    Rng rng;
    Sound sound;
    ScoreStore scores;
    GameStartHook game_started;
};

// The loop's samples, taken once per frame before its events are handled.
struct FrameInput {
    int dt = 0;  // whole ms since the previous frame
    SDL_Point mouse_pos{0, 0};
    bool mouse_pressed = false;  // left button held
};
