// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The real device on SDL's dummy driver, which plays in real time into nothing, and with a driver
// that does not exist, as on a machine without a sound card. What the device plays is looked at
// under its lock, so that its thread cannot end a short cue meanwhile.

#include "game/audio.hpp"
#include "game/play.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string WARNING = "Warnung: Mixer konnte nicht initialisiert werden (kein Sound).\n";

// The unit tests run in the build tree; the assets are found from this file's place in the sources.
fs::path project_root() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

struct ScopedAudioDriver {
    std::optional<std::string> before;
    explicit ScopedAudioDriver(const char* driver)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) before = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver()
    {
        if (before)
            setenv("SDL_AUDIODRIVER", before->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

struct ScopedWorkingDir {
    fs::path before = fs::current_path();
    explicit ScopedWorkingDir(const fs::path& dir) { fs::current_path(dir); }
    ~ScopedWorkingDir() { fs::current_path(before); }
};

// A fresh directory with an empty assets folder.
struct ScratchAssets {
    fs::path dir;
    ScratchAssets()
    {
        std::string name = (fs::temp_directory_path() / "kh-audio-XXXXXX").string();
        dir = mkdtemp(name.data());
        fs::create_directory(dir / "assets");
    }
    ~ScratchAssets() { fs::remove_all(dir); }
};

// Copies of the cue files but no music track.
struct AssetsWithoutMusic : ScratchAssets {
    AssetsWithoutMusic()
    {
        for (const char* file : {"place.wav", "match.wav", "win.wav", "gameover.wav", "intro.wav", "end.wav"})
            fs::copy_file(project_root() / "assets" / file, dir / "assets" / file);
    }
};

// A WAV file as other programs write them: a sine of half the full scale, the same on every channel.
struct WavKind {
    const char* name;
    Uint16 tag;  // 1 PCM, 3 IEEE float, 0xFFFE extensible with a PCM sub-format
    Uint16 channels;
    Uint32 rate_hz;
    Uint16 bits;
    bool streamed = false;  // played from its file as it is, not converted and held whole
};

void put_le(std::vector<Uint8>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Uint8>(value >> (8 * i)));
}

std::vector<Uint8> sine_wav(const WavKind& kind, double seconds)
{
    constexpr double AMPLITUDE = 0.5;
    constexpr double PITCH_HZ = 441.0;
    const auto frames = static_cast<std::size_t>(seconds * kind.rate_hz);
    std::vector<Uint8> data;
    for (std::size_t f = 0; f < frames; ++f) {
        const double v = AMPLITUDE * std::sin(2 * std::numbers::pi * PITCH_HZ * static_cast<double>(f) / kind.rate_hz);
        for (int c = 0; c < kind.channels; ++c) {
            if (kind.tag == 3) {
                const float x = static_cast<float>(v);
                std::uint32_t bits = 0;
                std::memcpy(&bits, &x, sizeof bits);
                put_le(data, bits, 4);
            } else if (kind.bits == 8) {
                data.push_back(static_cast<Uint8>(std::lround(v * 127 + 128)));
            } else {
                const double full = std::ldexp(1.0, kind.bits - 1) - 1;
                put_le(data, static_cast<std::uint64_t>(std::llround(v * full)), kind.bits / 8);
            }
        }
    }
    const bool extensible = kind.tag == 0xFFFE;
    const Uint16 block = static_cast<Uint16>(kind.channels * kind.bits / 8);
    std::vector<Uint8> fmt;
    put_le(fmt, kind.tag, 2);
    put_le(fmt, kind.channels, 2);
    put_le(fmt, kind.rate_hz, 4);
    put_le(fmt, kind.rate_hz * block, 4);
    put_le(fmt, block, 2);
    put_le(fmt, kind.bits, 2);
    if (extensible) {
        put_le(fmt, 22, 2);
        put_le(fmt, kind.bits, 2);
        put_le(fmt, kind.channels == 1 ? 4 : 3, 4);
        for (const int b : {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71})
            fmt.push_back(static_cast<Uint8>(b));
    }
    std::vector<Uint8> file{'R', 'I', 'F', 'F'};
    put_le(file, 4 + 8 + fmt.size() + 8 + data.size() + 8 + 2, 4);
    for (const char c : std::string("WAVEfmt ")) file.push_back(static_cast<Uint8>(c));
    put_le(file, fmt.size(), 4);
    file.insert(file.end(), fmt.begin(), fmt.end());
    // A chunk of another kind, of odd length, padded: readers skip it.
    for (const char c : std::string("note")) file.push_back(static_cast<Uint8>(c));
    put_le(file, 1, 4);
    file.insert(file.end(), {'x', 0});
    for (const char c : std::string("data")) file.push_back(static_cast<Uint8>(c));
    put_le(file, data.size(), 4);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

void write_file(const fs::path& path, const std::vector<Uint8>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// One buffer mixed as the device would mix it next; the peak and whether both sides agree.
struct Heard {
    int peak = 0;
    bool sides_equal = true;
};
Heard mix_one_buffer(Audio& audio)
{
    std::vector<Sint16> buffer(MIX_BUFFER_FRAMES * MIX_SIDES);
    mix_audio(audio.mix, reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(buffer.size() * sizeof(Sint16)));
    Heard heard;
    for (std::size_t i = 0; i < buffer.size(); i += 2) {
        heard.peak = std::max({heard.peak, std::abs(buffer[i]), std::abs(buffer[i + 1])});
        heard.sides_equal = heard.sides_equal && buffer[i] == buffer[i + 1];
    }
    return heard;
}

// The device opened and the cues loaded, as at start-up.
struct Mixer {
    std::shared_ptr<Audio> audio = open_audio();
    Io io;
    Mixer()
    {
        io.sound = sound_of(audio);
        if (audio) load_cues(*audio);
    }
};

long playing_voices(const Audio& audio)
{
    return std::count_if(audio.mix.voices.begin(), audio.mix.voices.end(), [](const Voice& v) { return v.cue; });
}

TEST(AudioMixer, AMenuFramePlaysTheMusicWhichMAndRStop)
{
    ScopedAudioDriver driver("dummy");
    ScopedWorkingDir cwd(project_root());
    testing::internal::CaptureStdout();
    {
        Mixer mixer;
        Io& io = mixer.io;
        ASSERT_TRUE(io.sound.menu_music);
        GameState gs;
        gs.state = ScreenState::menu;

        apply_menu_music_rule(io);
        EXPECT_TRUE(io.sound.music_playing());
        {
            const AudioLock lock(mixer.audio->device);
            EXPECT_EQ(mixer.audio->mix.music.volume, 57);  // 0.45, fraction cut
        }

        toggle_music(gs, io);
        EXPECT_FALSE(io.sound.music_playing());
        toggle_music(gs, io);
        EXPECT_TRUE(io.sound.music_playing());

        start_game(gs, io, 256);
        EXPECT_TRUE(io.sound.music_playing());
        reset_game_to_menu(gs, io);
        EXPECT_FALSE(io.sound.music_playing());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(AudioMixer, EveryCueSoundsItsOwnFileAtItsOwnVolume)
{
    struct Case {
        Cue cue;
        const char* file;
        int volume;  // the table's fraction of 128, cut
    };
    const Case cases[] = {
        {Cue::place, "assets/place.wav", 51},  {Cue::match, "assets/match.wav", 32},
        {Cue::victory, "assets/win.wav", 76},  {Cue::gameover, "assets/gameover.wav", 64},
        {Cue::intro, "assets/intro.wav", 102}, {Cue::extro, "assets/end.wav", 51},
    };
    ScopedAudioDriver driver("dummy");
    ScopedWorkingDir cwd(project_root());
    Mixer mixer;
    ASSERT_TRUE(mixer.audio);
    const AudioLock lock(mixer.audio->device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // With every voice free the cue goes to the first one.
        mixer.audio->mix.voices = {};
        mixer.io.sound.start_cue(c.cue);
        const CueSound* started = mixer.audio->mix.voices[0].cue;
        ASSERT_NE(started, nullptr);
        const Samples expected = try_load_sound(c.file);
        ASSERT_GT(expected.length, 0U);
        ASSERT_EQ(started->samples.length, expected.length);
        EXPECT_EQ(std::memcmp(started->samples.bytes.get(), expected.bytes.get(), expected.length), 0);
        EXPECT_EQ(started->volume, c.volume);
    }
}

TEST(AudioMixer, StoppingACueSilencesEveryChannelPlayingItAndNoOther)
{
    ScopedAudioDriver driver("dummy");
    ScopedWorkingDir cwd(project_root());
    Mixer mixer;
    ASSERT_TRUE(mixer.audio);
    Sound& sound = mixer.io.sound;
    const AudioLock lock(mixer.audio->device);

    sound.start_cue(Cue::intro);
    sound.start_cue(Cue::extro);
    sound.start_cue(Cue::intro);
    ASSERT_EQ(playing_voices(*mixer.audio), 3);
    sound.stop_cue(Cue::intro);

    EXPECT_EQ(playing_voices(*mixer.audio), 1);
    EXPECT_EQ(mixer.audio->mix.voices[1].cue, &mixer.audio->cues[static_cast<std::size_t>(Cue::extro)]);
}

TEST(AudioMixer, AMissingTrackIsReportedOnEveryMenuFrameWhileTheCuesStillPlay)
{
    ScopedAudioDriver driver("dummy");
    AssetsWithoutMusic assets;
    ScopedWorkingDir cwd(assets.dir);
    Mixer mixer;
    ASSERT_TRUE(mixer.audio);
    Io& io = mixer.io;
    EXPECT_TRUE(io.sound.menu_music);  // formed although the file is missing

    testing::internal::CaptureStdout();
    apply_menu_music_rule(io);
    apply_menu_music_rule(io);
    const std::string out = testing::internal::GetCapturedStdout();

    const std::optional<std::string> error = io.sound.start_music_track();
    ASSERT_TRUE(error && !error->empty());
    const std::string line = "Konnte Musik nicht abspielen: " + *error + "\n";
    EXPECT_EQ(out, line + line);
    EXPECT_FALSE(io.sound.music_playing());

    GameState gs;
    gs.music_on = false;
    toggle_music(gs, io);  // nothing loaded to replay
    EXPECT_FALSE(io.sound.music_playing());

    const AudioLock lock(mixer.audio->device);
    io.sound.start_cue(Cue::intro);
    EXPECT_EQ(playing_voices(*mixer.audio), 1);
}

TEST(AudioMixer, TheMusicAndTheCuesPlayFromAWavOfAnyKind)
{
    const WavKind kinds[] = {
        {"16-bit mono at 44.1 kHz", 1, 1, 44100, 16, true},
        {"16-bit stereo at 44.1 kHz, extensible", 0xFFFE, 2, 44100, 16, true},
        {"8-bit mono at 22.05 kHz", 1, 1, 22050, 8},
        {"16-bit stereo at 48 kHz", 1, 2, 48000, 16},
        {"24-bit mono at 44.1 kHz", 1, 1, 44100, 24},
        {"float stereo at 32 kHz", 3, 2, 32000, 32},
    };
    constexpr double HALF_SCALE = 16383.5;
    ScopedAudioDriver driver("dummy");
    for (const WavKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ScratchAssets assets;
        const std::vector<Uint8> wav = sine_wav(kind, 0.5);
        write_file(assets.dir / "assets" / "music.wav", wav);
        write_file(assets.dir / "assets" / "place.wav", wav);
        ScopedWorkingDir cwd(assets.dir);
        Mixer mixer;
        ASSERT_TRUE(mixer.audio);
        const AudioLock lock(mixer.audio->device);

        ASSERT_EQ(mixer.io.sound.start_music_track(), std::nullopt);
        EXPECT_EQ(mixer.audio->music.held.length == 0, kind.streamed);
        const Heard music = mix_one_buffer(*mixer.audio);
        EXPECT_NEAR(music.peak, HALF_SCALE * 57 / 128, 0.03 * HALF_SCALE * 57 / 128);
        EXPECT_TRUE(music.sides_equal);

        mixer.io.sound.stop_music();
        mixer.io.sound.start_cue(Cue::place);
        const Heard cue = mix_one_buffer(*mixer.audio);
        EXPECT_NEAR(cue.peak, HALF_SCALE * 51 / 128, 0.03 * HALF_SCALE * 51 / 128);
        EXPECT_TRUE(cue.sides_equal);
        const Samples& place = mixer.audio->cues[static_cast<std::size_t>(Cue::place)].samples;
        EXPECT_NEAR(place.length, 0.5 * MIX_RATE_HZ * MIX_FRAME_BYTES, 0.01 * MIX_RATE_HZ * MIX_FRAME_BYTES)
            << "converted to the mixing rate";
    }
}

TEST(AudioMixer, TheLoadedTrackIsReplayedFromItsStartAndLoopsWithoutEnd)
{
    ScopedAudioDriver driver("dummy");
    ScratchAssets assets;
    // Shorter than two buffers, so that mixing three wraps round its end.
    write_file(assets.dir / "assets" / "music.wav", sine_wav({"short", 1, 1, 44100, 16, true}, 0.07));
    ScopedWorkingDir cwd(assets.dir);
    Mixer mixer;
    ASSERT_TRUE(mixer.audio);
    const AudioLock lock(mixer.audio->device);
    MusicStream& music = mixer.audio->mix.music;

    ASSERT_EQ(mixer.io.sound.start_music_track(), std::nullopt);
    for (int i = 0; i < 3; ++i) EXPECT_GT(mix_one_buffer(*mixer.audio).peak, 0) << "buffer " << i;
    EXPECT_TRUE(mixer.io.sound.music_playing());
    EXPECT_GT(music.position, 0);

    mixer.io.sound.stop_music();
    EXPECT_EQ(mix_one_buffer(*mixer.audio).peak, 0);
    mixer.io.sound.replay_loaded_music();
    EXPECT_EQ(music.position, 0);
    EXPECT_TRUE(mixer.io.sound.music_playing());
    EXPECT_GT(mix_one_buffer(*mixer.audio).peak, 0);
}

TEST(AudioMixer, WithoutADeviceTheWarningIsPrintedAndEverythingIsSilent)
{
    ScopedAudioDriver driver("nonexistent");
    ScopedWorkingDir cwd(project_root());
    testing::internal::CaptureStdout();
    {
        Mixer mixer;
        EXPECT_FALSE(mixer.audio);
        Io& io = mixer.io;
        EXPECT_FALSE(io.sound.menu_music);
        GameState gs;
        for (const Cue cue : {Cue::place, Cue::match, Cue::victory, Cue::gameover, Cue::intro, Cue::extro}) {
            io.sound.start_cue(cue);
            io.sound.stop_cue(cue);
        }
        apply_menu_music_rule(io);
        apply_highscore_music_rule(gs, io);
        toggle_music(gs, io);
        EXPECT_FALSE(gs.music_on);
        toggle_music(gs, io);
        start_screen_cue(io, Cue::intro);
        start_game(gs, io, 256);
        reset_game_to_menu(gs, io);
        EXPECT_FALSE(io.sound.music_playing());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), WARNING);
}

}  // namespace
