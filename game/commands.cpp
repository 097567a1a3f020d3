// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/commands.hpp"

#include "game/present.hpp"

#include <cstdlib>

namespace {

CommandKind key_kind(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE: return CommandKind::escape;
    case SDLK_m: return CommandKind::music;
    case SDLK_BACKSPACE: return CommandKind::backspace;
    case SDLK_RETURN: return CommandKind::enter;
    case SDLK_F11: return CommandKind::fullscreen;
    default: return CommandKind::key;
    }
}

// The left stick acts as the D-pad: a push gives its direction once, nothing more until the
// stick was back in the middle.
std::optional<SDL_GameControllerButton> stick_push(CommandReader& reader, const SDL_ControllerAxisEvent& axis)
{
    const bool across = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    int& push = across ? reader.stick_x : reader.stick_y;
    const int value = axis.value;
    if (push != 0) {
        if (std::abs(value) < STICK_MIDDLE) push = 0;
        return std::nullopt;
    }
    if (std::abs(value) < STICK_PUSH) return std::nullopt;
    push = value < 0 ? -1 : 1;
    if (across) return push < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    return push < 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
}

}  // namespace

std::optional<Command> read_command(CommandReader& reader, const SDL_Event& event)
{
    // A held key is one press: its repeats, and the text they bring, change nothing.
    // SDL sends the text of a key as SDL_TEXTINPUT right after its SDL_KEYDOWN, and while the key is
    // held it repeats both, marking only the key event as a repeat. Text that no key on the keymap
    // produces (an input method's ä, or xdotool) comes as text alone. So a text is dropped with the
    // repeat it follows and counts otherwise: each typed character is appended once, a held one too.
    // The next fresh press or any release ends the repeat.
    const bool repeat = event.type == SDL_KEYDOWN && event.key.repeat != 0;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) reader.text_follows_repeat = repeat;
    if (repeat || (event.type == SDL_TEXTINPUT && reader.text_follows_repeat)) return std::nullopt;

    Command command;
    switch (event.type) {
    case SDL_QUIT: command.kind = CommandKind::quit; break;
    case SDL_KEYDOWN:
        command.kind = key_kind(event.key.keysym.sym);
        command.key = event.key.keysym.sym;
        break;
    case SDL_TEXTINPUT:
        command.kind = CommandKind::text;
        command.text = event.text.text;
        break;
    case SDL_MOUSEBUTTONDOWN:
        command.kind = CommandKind::press;
        command.at = window_to_game(reader.picture, {event.button.x, event.button.y});
        command.button = event.button.button;
        break;
    // A wheel step is a press of a mouse button; merely moving the pointer is not.
    case SDL_MOUSEWHEEL: command.kind = CommandKind::press; break;
    case SDL_MOUSEMOTION:
        command.kind = CommandKind::motion;
        command.at = window_to_game(reader.picture, {event.motion.x, event.motion.y});
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        command.kind = CommandKind::pad;
        command.pad = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto pushed = stick_push(reader, event.caxis)) {
            command.kind = CommandKind::pad;
            command.pad = *pushed;
        }
        break;
    default: break;
    }
    return command;
}
