// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The game controllers plugged in: opened as SDL announces each one, before the run or during it,
// and closed when it is unplugged. What their buttons do is the commands' and the screens' affair.

#include <SDL.h>

#include <memory>
#include <vector>

struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using ControllerPtr = std::unique_ptr<SDL_GameController, ControllerCloser>;

struct Controllers {
    std::vector<ControllerPtr> open;
};

// Opens a controller on SDL_CONTROLLERDEVICEADDED and closes it on SDL_CONTROLLERDEVICEREMOVED;
// every other event leaves them alone.
void note_controller_event(Controllers& controllers, const SDL_Event& event);
