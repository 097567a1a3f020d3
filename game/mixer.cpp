// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/mixer.hpp"

#include <algorithm>

namespace {

// The music is read in pieces of this many frames, expanded to stereo in place.
constexpr int MUSIC_PIECE_FRAMES = 1024;

// Reads up to FRAMES frames of the music into PIECE as stereo in the mixing format; gives the
// frames read, 0 when the source has nothing more to give.
int read_music(MusicStream& music, Sint16* piece, int frames)
{
    const int source_frame_bytes = music.channels * 2;
    const Sint64 left = (music.data_bytes - music.position) / source_frame_bytes;
    frames = static_cast<int>(std::min<Sint64>(frames, left));
    const int read = static_cast<int>(SDL_RWread(music.source, piece, static_cast<std::size_t>(source_frame_bytes),
                                                 static_cast<std::size_t>(frames)));
    const int samples = read * music.channels;
    for (int i = 0; i < samples; ++i) piece[i] = static_cast<Sint16>(SDL_SwapLE16(static_cast<Uint16>(piece[i])));
    // From the back, so that no sample is overwritten before it is copied.
    if (music.channels == 1)
        for (int i = read - 1; i >= 0; --i) piece[2 * i] = piece[2 * i + 1] = piece[i];
    music.position += static_cast<Sint64>(read) * source_frame_bytes;
    return read;
}

void mix_music(MusicStream& music, Uint8* stream, int len)
{
    std::array<Sint16, MUSIC_PIECE_FRAMES * MIX_SIDES> piece;
    int done = 0;
    while (music.playing && len - done >= MIX_FRAME_BYTES) {
        if (music.position == 0 && SDL_RWseek(music.source, music.data_start, RW_SEEK_SET) < 0) {
            music.playing = false;
            break;
        }
        const int read = read_music(music, piece.data(), std::min(MUSIC_PIECE_FRAMES, (len - done) / MIX_FRAME_BYTES));
        if (read == 0) {
            // A source that gives nothing from its very start would never fill the buffer.
            if (music.position == 0) music.playing = false;
            music.position = 0;
            continue;
        }
        const int bytes = read * MIX_FRAME_BYTES;
        SDL_MixAudioFormat(stream + done, reinterpret_cast<const Uint8*>(piece.data()), MIX_FORMAT,
                           static_cast<Uint32>(bytes), music.volume);
        done += bytes;
        if (music.position >= music.data_bytes) music.position = 0;
    }
}

void mix_voice(Voice& voice, Uint8* stream, int len)
{
    const Samples& samples = voice.cue->samples;
    const Uint32 bytes = std::min(static_cast<Uint32>(len), samples.length - voice.position);
    SDL_MixAudioFormat(stream, samples.bytes.get() + voice.position, MIX_FORMAT, bytes, voice.cue->volume);
    voice.position += bytes;
    if (voice.position >= samples.length) voice = Voice{};
}

}  // namespace

void mix_audio(MixState& mix, Uint8* stream, int len)
{
    SDL_memset(stream, 0, static_cast<std::size_t>(len));  // silence, in a signed format
    mix_music(mix.music, stream, len);
    for (Voice& voice : mix.voices)
        if (voice.cue) mix_voice(voice, stream, len);
}

void start_voice(MixState& mix, const CueSound& cue)
{
    if (cue.samples.length == 0) return;
    const auto free = std::find_if(mix.voices.begin(), mix.voices.end(), [](const Voice& v) { return !v.cue; });
    if (free != mix.voices.end()) *free = Voice{&cue, 0};
}

void stop_voices(MixState& mix, const CueSound& cue)
{
    for (Voice& voice : mix.voices)
        if (voice.cue == &cue) voice = Voice{};
}
