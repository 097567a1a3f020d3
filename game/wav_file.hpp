// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Reading WAV files for the mixer: whole and converted, or, for a file already in the mixer's
// rate and sample size, where its samples lie so that they can be streamed as they are.

#include "game/mixer.hpp"

#include <SDL.h>

#include <optional>
#include <string>

// Reads a WAV file of any kind SDL reads, whole, from the start of FILE, and converts it once to
// FORMAT in stereo at the mixing rate. On failure gives empty samples and SDL's error text.
Samples load_wav(SDL_RWops* file, SDL_AudioFormat format, std::string& error);

// Where the samples of a plain 16-bit PCM file at the mixing rate with one or two channels lie.
struct PcmStretch {
    Sint64 data_start = 0;
    Sint64 data_bytes = 0;  // whole frames, at least one, no more than the file holds
    int channels = 0;
};
// Nothing for any other file, which load_wav may still read.
std::optional<PcmStretch> find_streamable_pcm(SDL_RWops* file);
