// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The mixing step without a device, against SDL_MixAudioFormat applied by hand in SDL_mixer's
// order: silence, the music at its volume, then each voice in voice order.

#include "game/mixer.hpp"
#include "game/audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Pcm = std::vector<Sint16>;

// Loud, busy samples, so that sums clip both ways.
Pcm busy(std::size_t count, int seed)
{
    // Each value is (i*7919 + seed*104729) mod 64001, minus 32000, so it lies in −32000..32000.
    // For i 0 and seed 1 that is 40728 − 32000 = 8728; each seed shifts the sequence, so music and
    // cues differ.
    Pcm out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] =
            static_cast<Sint16>(static_cast<int>((i * 7919 + static_cast<std::size_t>(seed) * 104729) % 64001) - 32000);
    return out;
}

CueSound cue_of(const Pcm& pcm, int volume)
{
    // The cue's length counts bytes, two per sample, and its buffer comes from SDL_malloc and is
    // held by samples.bytes.
    CueSound cue;
    cue.volume = volume;
    cue.samples.length = static_cast<Uint32>(pcm.size() * sizeof(Sint16));
    cue.samples.bytes.reset(static_cast<Uint8*>(SDL_malloc(cue.samples.length)));
    std::memcpy(cue.samples.bytes.get(), pcm.data(), cue.samples.length);
    return cue;
}

// The music as a file holds it: a few bytes of header, then little-endian samples.
constexpr Sint64 HEADER_BYTES = 6;
std::vector<Uint8> music_file(const Pcm& pcm)
{
    // The header bytes are filler that the mixer must skip through data_start. Each sample follows
    // low byte first, so −2 (0xFFFE) is written as 0xFE, 0xFF.
    std::vector<Uint8> bytes(HEADER_BYTES, 0xAB);
    for (const Sint16 s : pcm) {
        bytes.push_back(static_cast<Uint8>(static_cast<Uint16>(s) & 0xFF));
        bytes.push_back(static_cast<Uint8>(static_cast<Uint16>(s) >> 8));
    }
    return bytes;
}

void mix_with_sdl(Pcm& into, const Pcm& from, int volume)
{
    // Adds from onto into with SDL's own clamping at the given volume. The length comes from from,
    // so into must be at least that long.
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(into.data()), reinterpret_cast<const Uint8*>(from.data()), MIX_FORMAT,
                       static_cast<Uint32>(from.size() * sizeof(Sint16)), volume);
}

// The first sample where the two differ, or none.
std::optional<std::size_t> first_difference(const Pcm& a, const Pcm& b)
{
    // The four-iterator mismatch stops at the shorter range, so a length difference also counts,
    // at the end of the shorter one.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end()) return std::nullopt;
    return static_cast<std::size_t>(ia - a.begin());
}

TEST(Mixer, MusicAndOverlappingCuesAddUpAsSdlAddsThemAcrossLoopEndsAndCueEnds)
{
    constexpr std::size_t FRAMES = MIX_BUFFER_FRAMES;
    constexpr std::size_t LOOP_FRAMES = 1500;
    constexpr std::size_t MUSIC_START_FRAME = 1000;  // the loop ends after 500 frames, and again after 2000
    constexpr std::size_t LONG_CUE_START_FRAME = 100;
    constexpr std::size_t SHORT_CUE_FRAMES = 300;  // ends in the buffer
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels == 1 ? "mono music" : "stereo music");
        // One loop of music holds LOOP_FRAMES frames, interleaved left and right in the stereo
        // case.
        const Pcm music = busy(LOOP_FRAMES * static_cast<std::size_t>(channels), 1);
        const std::vector<Uint8> file = music_file(music);
        const RWopsPtr source(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
        ASSERT_TRUE(source);
        // The long cue must outlast the buffer. The slice taken from it below ends at frame 100 +
        // FRAMES, which needs FRAMES to be at most 4900.
        const Pcm long_pcm = busy(5000 * MIX_SIDES, 2);
        const Pcm short_pcm = busy(SHORT_CUE_FRAMES * MIX_SIDES, 3);
        const CueSound long_cue = cue_of(long_pcm, SDL_MIX_MAXVOLUME);
        const CueSound short_cue = cue_of(short_pcm, 102);

        MixState mix;
        mix.music.source = source.get();
        mix.music.data_start = HEADER_BYTES;
        mix.music.data_bytes = static_cast<Sint64>(music.size() * sizeof(Sint16));
        mix.music.channels = channels;
        // Position counts bytes into the sample data: frames times channels times two bytes. Frame
        // 1000 is byte 2000 in mono and 4000 in stereo.
        mix.music.position = static_cast<Sint64>(MUSIC_START_FRAME) * channels * 2;
        mix.music.volume = 57;
        mix.music.playing = true;
        // Fetched from the middle, as after an earlier buffer; the stream seeks only at its start.
        SDL_RWseek(source.get(), HEADER_BYTES + mix.music.position, RW_SEEK_SET);
        // Voice positions count bytes of the cue's frames. Voices 1 to 4 stay empty, so the
        // expected sum adds the long cue in voice 0 before the short one in voice 5.
        mix.voices[0] = Voice{&long_cue, static_cast<Uint32>(LONG_CUE_START_FRAME * MIX_FRAME_BYTES)};
        mix.voices[5] = Voice{&short_cue, 0};

        // Nonzero filler makes a mixer that adds onto the old buffer, instead of starting from
        // silence, fail.
        Pcm mixed(FRAMES * MIX_SIDES, 1234);  // whatever the buffer held before
        mix_audio(mix, reinterpret_cast<Uint8*>(mixed.data()), static_cast<int>(mixed.size() * sizeof(Sint16)));

        Pcm expected(FRAMES * MIX_SIDES, 0);
        Pcm music_heard(FRAMES * MIX_SIDES);
        // Output frame f hears music frame (1000 + f) mod 1500, so f 500 wraps to frame 0. A mono
        // sample goes to both sides, since at + channels − 1 is at itself; stereo takes at and at
        // + 1.
        for (std::size_t f = 0; f < FRAMES; ++f) {
            const std::size_t at = (MUSIC_START_FRAME + f) % LOOP_FRAMES * static_cast<std::size_t>(channels);
            music_heard[2 * f] = music[at];
            music_heard[2 * f + 1] = music[at + static_cast<std::size_t>(channels) - 1];
        }
        mix_with_sdl(expected, music_heard, 57);
        mix_with_sdl(expected,
                     Pcm(long_pcm.begin() + LONG_CUE_START_FRAME * MIX_SIDES,
                         long_pcm.begin() + (LONG_CUE_START_FRAME + FRAMES) * MIX_SIDES),
                     SDL_MIX_MAXVOLUME);
        // Past its 300 frames the short cue adds zeros, which leave the sum as it is.
        Pcm short_heard = short_pcm;
        short_heard.resize(expected.size(), 0);
        mix_with_sdl(expected, short_heard, 102);

        // Without clipping in both directions, the comparison would not test how the mixer clamps.
        ASSERT_TRUE(std::count(expected.begin(), expected.end(), SDL_MAX_SINT16) > 0 &&
                    std::count(expected.begin(), expected.end(), SDL_MIN_SINT16) > 0)
            << "the case clips both ways";
        const std::optional<std::size_t> differs = first_difference(mixed, expected);
        // The message that uses *differs is only evaluated when the expectation fails, that is,
        // when differs holds.
        EXPECT_FALSE(differs) << "sample " << *differs << ": " << mixed[*differs] << " against SDL's "
                              << expected[*differs];
        EXPECT_EQ(mix.voices[0].position, (LONG_CUE_START_FRAME + FRAMES) * MIX_FRAME_BYTES);
        EXPECT_EQ(mix.voices[5].cue, nullptr) << "the ended cue frees its voice";
        EXPECT_TRUE(mix.music.playing) << "the music loops without end";
        // The music position wraps modulo the loop, in the same bytes as above.
        EXPECT_EQ(mix.music.position, static_cast<Sint64>((MUSIC_START_FRAME + FRAMES) % LOOP_FRAMES) * channels * 2);
    }
}

TEST(Mixer, MusicThatCannotBeReadStopsAndTheCuesStillSound)
{
    // The header promises samples the source does not hold.
    const std::vector<Uint8> file(HEADER_BYTES, 0);
    const RWopsPtr source(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
    ASSERT_TRUE(source);
    const Pcm pcm = busy(100 * MIX_SIDES, 4);
    const CueSound cue = cue_of(pcm, 64);
    MixState mix;
    // In order these are source, data_start, data_bytes, position, channels, volume and playing.
    // 4000 data bytes are promised, but the source ends at the header.
    mix.music = MusicStream{source.get(), HEADER_BYTES, 4000, 0, 1, 57, true};
    mix.voices[2] = Voice{&cue, 0};

    // The expected buffer holds only the cue at 64 over silence: unreadable music adds nothing and
    // stops playing.
    Pcm mixed(MIX_BUFFER_FRAMES * MIX_SIDES, 1);
    mix_audio(mix, reinterpret_cast<Uint8*>(mixed.data()), static_cast<int>(mixed.size() * sizeof(Sint16)));

    Pcm expected(mixed.size(), 0);
    Pcm heard = pcm;
    heard.resize(expected.size(), 0);
    mix_with_sdl(expected, heard, 64);
    EXPECT_FALSE(first_difference(mixed, expected));
    EXPECT_FALSE(mix.music.playing);
}

TEST(Mixer, ACueTakesTheFirstFreeVoiceIsSkippedWithNoneFreeAndStopsOnlyItself)
{
    const CueSound a = cue_of(busy(8, 5), 51);
    const CueSound b = cue_of(busy(8, 6), 32);
    const CueSound silent;  // failed to load
    MixState mix;
    // A cue with no samples takes no voice.
    start_voice(mix, silent);
    EXPECT_EQ(mix.voices[0].cue, nullptr);

    // Even voices get a and odd voices get b, filling all MIX_VOICES.
    for (std::size_t i = 0; i < MIX_VOICES; ++i) start_voice(mix, i % 2 ? b : a);
    // A moved position on voice 3 shows that the skipped start neither replaced nor restarted it.
    mix.voices[3].position = 4;
    start_voice(mix, a);  // skipped: every voice is busy
    EXPECT_EQ(mix.voices[3].cue, &b);
    EXPECT_EQ(mix.voices[3].position, 4U);

    // stop_voices frees exactly the voices playing a and leaves b's untouched.
    stop_voices(mix, a);
    for (std::size_t i = 0; i < MIX_VOICES; ++i) EXPECT_EQ(mix.voices[i].cue, i % 2 ? &b : nullptr) << "voice " << i;
    // The first free voice is now 0, and a new start begins at position 0.
    start_voice(mix, b);
    EXPECT_EQ(mix.voices[0].cue, &b);
    EXPECT_EQ(mix.voices[0].position, 0U);
}

}  // namespace
