// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The game's mixer: the music and up to 16 cues summed into one buffer of the device. Nothing
// here knows the device, so that the mixing can be checked against SDL's own sums.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <memory>

// The one format the game mixes in; the device is opened with it and SDL converts it to whatever
// the real device plays.
constexpr int MIX_RATE_HZ = 44100;
constexpr SDL_AudioFormat MIX_FORMAT = AUDIO_S16SYS;
constexpr int MIX_SIDES = 2;  // stereo
constexpr int MIX_FRAME_BYTES = MIX_SIDES * 2;
constexpr int MIX_BUFFER_FRAMES = 2048;
// Far more than the cues ever need at once; a cue that finds every voice busy is skipped.
constexpr std::size_t MIX_VOICES = 16;
// The streamed music's samples: 16-bit little-endian as in a WAV file, at the mixing rate.
constexpr SDL_AudioFormat MUSIC_FORMAT = AUDIO_S16LSB;

struct SdlFree {
    void operator()(Uint8* p) const { SDL_free(p); }
};

// Sound data owned in one piece, allocated by SDL; empty when loading failed.
struct Samples {
    std::unique_ptr<Uint8[], SdlFree> bytes;
    Uint32 length = 0;  // bytes
};

// A cue ready to mix: its samples in the mixing format and its volume on SDL's 0 to 128 scale.
struct CueSound {
    Samples samples;
    int volume = 0;
};

// A voice plays one cue once, from its start; it is free while it plays none.
struct Voice {
    const CueSound* cue = nullptr;
    Uint32 position = 0;  // bytes of the cue already mixed
};

// The music as it is read while it plays: a stretch of a file (or of memory) holding samples in
// MUSIC_FORMAT with one or two channels, read piece by piece and played round and round. A single
// channel is heard on both sides, sample for sample.
struct MusicStream {
    SDL_RWops* source = nullptr;  // owned by whoever set it; null while no track is loaded
    Sint64 data_start = 0;        // the first sample's offset in the source
    Sint64 data_bytes = 0;        // whole frames only
    Sint64 position = 0;          // bytes into the samples, read next; 0 seeks to the start
    int channels = 1;
    int volume = 0;  // SDL's 0 to 128
    bool playing = false;
};

// Everything the device's thread reads. Changed elsewhere only under the device's lock.
struct MixState {
    MusicStream music;
    std::array<Voice, MIX_VOICES> voices;
};

// One buffer of the device, LEN bytes in the mixing format, as SDL_mixer mixed it: silence, then the
// music at its volume, then every playing voice in voice order, each added with SDL_MixAudioFormat,
// which clips every sum. Voices whose cue ends are freed; music that cannot be read stops.
void mix_audio(MixState& mix, Uint8* stream, int len);

// The cue goes to the first free voice; with none free, or with no samples, it is not played.
void start_voice(MixState& mix, const CueSound& cue);
// Frees every voice playing this cue, and no other.
void stop_voices(MixState& mix, const CueSound& cue);
