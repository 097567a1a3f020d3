// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The audio device, the six cues, the music track and the rules that start and stop it.

#include "game/io.hpp"
#include "game/mixer.hpp"
#include "game/state.hpp"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

constexpr std::size_t CUE_KINDS = 6;  // the values of Cue

struct RWopsClose {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsClose>;

// The music the device streams: the path formed at start-up and the loaded track, read from its
// file, or held whole when the file needed converting.
struct MusicTrack {
    std::string path;
    RWopsPtr source;
    Samples held;
};

// The open device and everything it plays. SDL's audio subsystem is started for it; its end
// closes the device, which stops the device's thread, before the sounds go, and then stops the
// subsystem.
struct Audio {
    SDL_AudioDeviceID device = 0;
    MixState mix;  // read by the device's thread: changed only under AudioLock
    std::array<CueSound, CUE_KINDS> cues;
    MusicTrack music;

    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();
};

// Holds the device's thread off the mix while it lives. A thread may take it more than once.
struct AudioLock {
    SDL_AudioDeviceID device;
    explicit AudioLock(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~AudioLock() { SDL_UnlockAudioDevice(device); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// Opens the device in the mixing format (SDL converts to the real device) and forms the music
// path. Without a device it prints the warning and gives nothing.
std::shared_ptr<Audio> open_audio();
// The game's sound operations on the device; without one, a Sound whose every operation does nothing.
Sound sound_of(const std::shared_ptr<Audio>& audio);
// Loads a sound below the resource base and converts it to the mixing format; empty when loading
// fails for any reason.
Samples try_load_sound(const std::string& relative);
// Loads the cues and sets their volumes; a cue that fails to load stays silent.
void load_cues(Audio& audio);

// Music rules, applied while the title menu and the high-score screen are drawn.
void apply_menu_music_rule(Io& io);
void apply_highscore_music_rule(const GameState& gs, Io& io);
// The M key, on every screen.
void toggle_music(GameState& gs, Io& io);
// A screen's cue: the music stops, then the cue starts.
void start_screen_cue(Io& io, Cue cue);
