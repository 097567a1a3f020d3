// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The sound operations the game uses. The mixer fills them in at start-up; tests record the calls.
// A default Sound is silent: every operation does nothing, as when no audio device exists.

#include <functional>
#include <string>

enum class Cue { place, match, victory, gameover, intro, extro };

struct Sound {
    std::function<void(Cue)> start_cue = [](Cue) {};
    std::function<void(Cue)> stop_cue = [](Cue) {};
    std::function<bool()> music_playing = [] { return false; };
    // Loads the track, sets its volume and plays it without end; gives the error text, or "" on success.
    std::function<std::string()> start_music_track = [] { return std::string{}; };
    // Plays the track already loaded from its start, without loading it again.
    std::function<void()> replay_loaded_music = [] {};
    std::function<void()> stop_music = [] {};
    bool menu_music = false;  // the music path was formed (the mixer started)
};
