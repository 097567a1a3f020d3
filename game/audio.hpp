// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The mixer (SDL2_mixer), the six cues, the music track and the rules that start and stop it.

#include "game/io.hpp"
#include "game/state.hpp"

#include <SDL_mixer.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

constexpr std::size_t CUE_KINDS = 6;  // the values of Cue

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

// The open mixer and what it plays: a chunk per cue (null for a cue that did not load), the music
// path formed at start-up and the track loaded from it. Its end frees the sounds, which halts
// whatever plays them, then closes the mixer and SDL's audio subsystem.
struct Audio {
    std::array<ChunkPtr, CUE_KINDS> cues;
    std::string music_path;
    MusicPtr music;

    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();
};

// Opens the mixer with the library's defaults and forms the music path. Without a mixer it prints
// the warning and gives nothing.
std::shared_ptr<Audio> open_audio();
// The game's sound operations on the mixer; without one, a Sound whose every operation does nothing.
Sound sound_of(const std::shared_ptr<Audio>& audio);
// Loads the cues and sets their volumes; a cue that fails to load stays silent.
void load_cues(Audio& audio);

// Music rules, applied while the title menu and the high-score screen are drawn.
void apply_menu_music_rule(Io& io);
void apply_highscore_music_rule(const GameState& gs, Io& io);
// The M key, on every screen.
void toggle_music(GameState& gs, Io& io);
// A screen's cue: the music stops, then the cue starts.
void start_screen_cue(Io& io, Cue cue);
