// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The six cues, the music track and the rules that start and stop it.

#include "game/io.hpp"
#include "game/state.hpp"

#include <SDL_mixer.h>

#include <memory>
#include <string>

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Starts the mixer with the library's defaults and forms the music path. Without a mixer it
// prints the warning and gives a Sound whose every operation does nothing.
Sound open_audio();
// Loads a sound below the resource base; null when loading fails for any reason.
ChunkPtr try_load_sound(const std::string& relative);
// Loads the cues and sets their volumes; a cue that fails to load stays silent.
void load_cues(Sound& sound);
// Closes the mixer. The Sounds from open_audio must be gone by then: they free their sounds.
void close_audio();

// Music rules, applied while the title menu and the high-score screen are drawn.
void apply_menu_music_rule(Io& io);
void apply_highscore_music_rule(const GameState& gs, Io& io);
// The M key, on every screen.
void toggle_music(GameState& gs, Io& io);
// A screen's cue: the music stops, then the cue starts.
void start_screen_cue(Io& io, Cue cue);
