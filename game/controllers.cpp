// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/controllers.hpp"

#include <algorithm>

void note_controller_event(Controllers& controllers, const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // The event names the device by its index; one that cannot be opened is played without.
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) controllers.open.emplace_back(c);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Here it names the joystick's instance, which stays the same while it is plugged in.
        std::erase_if(controllers.open, [&event](const ControllerPtr& c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == event.cdevice.which;
        });
    }
}
