// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Every SDL event is turned once into one of a few commands before any screen sees it. Here, and
// only here, live the rule that a held key is one press, the rule that a stick push is one press,
// and the mapping of pointer positions from the window into the game's 712 x 572 pixels.

#include "view/layout.hpp"

#include <SDL.h>

#include <optional>
#include <string>

enum class CommandKind {
    quit,        // the window's close request
    fullscreen,  // F11: toggles fullscreen on every screen, and is a key press like any other
    escape,      // the Escape key
    music,       // the M key, which also picks the medium game in the menu
    key,         // any other key pressed
    text,        // typed text
    backspace,   // the Backspace key
    enter,       // the Return key
    press,       // a mouse button pressed, or a wheel step
    motion,      // the pointer moved
    pad,         // a game controller's button pressed, or its left stick pushed (as the D-pad)
    other,       // anything else: a release, a window event, ...
};

struct Command {
    CommandKind kind = CommandKind::other;
    SDL_Keycode key = SDLK_UNKNOWN;                                // key: which one
    std::string text;                                              // text: what was typed, UTF-8
    SDL_Point at{0, 0};                                            // press, motion: where, in game pixels
    Uint8 button = 0;                                              // press: the mouse button; 0 for a wheel step
    SDL_GameControllerButton pad = SDL_CONTROLLER_BUTTON_INVALID;  // pad: which button
};

// A stick counts as pushed from half way out, and as back in the middle within a quarter of the
// way, so that one resting near the edge of the push does not flicker.
inline constexpr int STICK_PUSH = 16384;
inline constexpr int STICK_MIDDLE = 8192;

// What the translation remembers from one event to the next.
struct CommandReader {
    bool text_follows_repeat = false;            // the last key event was a held key's repeat
    SDL_Rect picture{0, 0, SCREEN_W, SCREEN_H};  // where the game's frame lies in the window now
    // The left stick's push on each axis, -1, 0 or 1: a push counts once, until it is back in the middle.
    int stick_x = 0;
    int stick_y = 0;
};

// The event's command; none for a held key's repeats and the text they bring.
std::optional<Command> read_command(CommandReader& reader, const SDL_Event& event);
