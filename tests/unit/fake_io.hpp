// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// An Io for tests: a clock and a pointer the test sets, a fixed seed, and a sound that records.

#include "game/io.hpp"
#include "game/sound.hpp"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

// The callbacks installed in io capture this. A copy would keep calling into the original, which
// is why copying is deleted below.
struct FakeIo {
    // ticks_ms returns this value, so a test moves time by assigning it.
    std::uint32_t now = 0;
    SDL_Point pointer{0, 0};
    std::vector<std::string> calls;  // "start place", "stop intro", "stop music", ...
    // The start, replay and stop callbacks set this flag, and music_playing reports it. Tests set
    // it directly to begin with a track running.
    bool playing = false;
    std::optional<std::string> music_error;  // what starting the track reports; none: it starts
    Io io;

    // io.rng takes the seed, so draws repeat for a given seed, by default 1.
    explicit FakeIo(unsigned seed = 1)
    {
        io.rng.seed(seed);
        io.ticks_ms = [this] { return now; };
        io.pointer = [this] { return pointer; };
        io.sound.start_cue = [this](Cue c) { calls.push_back("start " + name(c)); };
        io.sound.stop_cue = [this](Cue c) { calls.push_back("stop " + name(c)); };
        io.sound.music_playing = [this] { return playing; };
        io.sound.start_music_track = [this] {
            calls.push_back("start music");
            // The start is recorded even when it fails. Playing becomes true only when no error is
            // set, and the error is returned as the track's report.
            playing = !music_error;
            return music_error;
        };
        io.sound.replay_loaded_music = [this] {
            calls.push_back("replay music");
            playing = true;
        };
        io.sound.stop_music = [this] {
            calls.push_back("stop music");
            playing = false;
        };
        // The default behaves as if a music path were loaded. Tests clear it to act as a machine
        // without a mixer.
        io.sound.menu_music = true;
    }
    FakeIo(const FakeIo&) = delete;
    FakeIo& operator=(const FakeIo&) = delete;

    // These names are the words used in the calls log, as in "start extro".
    static std::string name(Cue c)
    {
        switch (c) {
        case Cue::place: return "place";
        case Cue::match: return "match";
        case Cue::victory: return "victory";
        case Cue::gameover: return "gameover";
        case Cue::intro: return "intro";
        case Cue::extro: return "extro";
        }
        // This is reached only by a value outside the six enumerators.
        return "?";
    }
};

// SDL events as the loop hands them on.
inline SDL_Event key_down(SDL_Keycode key, bool repeat = false)
{
    // Zeroing the event first leaves every field not set here at zero, such as the modifiers and
    // window id.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

inline SDL_Event text_input(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL_strlcpy cuts the text to the event's buffer and always terminates it.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

inline SDL_Event mouse_down(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event mouse_up(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e = mouse_down(x, y, button);
    e.type = SDL_MOUSEBUTTONUP;
    return e;
}

inline SDL_Event mouse_motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event mouse_wheel(int dy = 1)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // A negative dy gives a downward wheel step.
    e.wheel.y = dy;
    return e;
}

inline SDL_Event pad_down(SDL_GameControllerButton button)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = SDL_PRESSED;
    return e;
}

inline SDL_Event pad_up(SDL_GameControllerButton button)
{
    SDL_Event e = pad_down(button);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    return e;
}

inline SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    // Sint16 limits the value to -32768..32767, the full range of a stick axis.
    e.caxis.value = value;
    return e;
}
