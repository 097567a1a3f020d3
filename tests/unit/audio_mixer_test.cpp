// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The real mixer on SDL's dummy driver, which plays in real time into nothing, and with a driver
// that does not exist, as on a machine without a sound card. What plays is asked of SDL2_mixer
// under its lock, so that the device's thread cannot end a short cue meanwhile.

#include "game/audio.hpp"
#include "game/play.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string WARNING = "Warnung: Mixer konnte nicht initialisiert werden (kein Sound).\n";
const std::string MUSIC_FAILED = "Konnte Musik nicht abspielen: ";
constexpr const char* CUE_NAMES[] = {"place.wav", "match.wav", "win.wav", "gameover.wav", "intro.wav", "end.wav"};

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

// A fresh directory with copies of the cue files and no music track.
struct ScratchAssets {
    fs::path dir;
    ScratchAssets()
    {
        std::string name = (fs::temp_directory_path() / "kh-audio-XXXXXX").string();
        dir = mkdtemp(name.data());
        fs::create_directory(dir / "assets");
        for (const char* file : CUE_NAMES) copy(file);
    }
    ~ScratchAssets() { fs::remove_all(dir); }
    void copy(const char* file) const { fs::copy_file(project_root() / "assets" / file, dir / "assets" / file); }
    void write(const char* file, const std::string& bytes) const
    {
        std::ofstream(dir / "assets" / file, std::ios::binary) << bytes;
    }
};

// A WAV header whose format chunk is cut short: no reader can play it.
const std::string BROKEN_WAV = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22);

// The mixer opened and the cues loaded, as at start-up.
struct Mixer {
    std::shared_ptr<Audio> audio = open_audio();
    Io io;
    Mixer()
    {
        io.sound = sound_of(audio);
        if (audio) load_cues(*audio);
    }
    Mix_Chunk* chunk(Cue cue) const { return audio->cues[static_cast<std::size_t>(cue)].get(); }
};

// SDL2_mixer keeps its device to itself; it is the one device open.
SDL_AudioDeviceID mixer_device()
{
    constexpr SDL_AudioDeviceID MOST_DEVICES = 16;  // SDL2 opens no more at once
    for (SDL_AudioDeviceID id = 1; id <= MOST_DEVICES; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    ADD_FAILURE() << "no audio device open";
    return 0;
}

// Holds the device's thread off the mix while it lives; SDL2_mixer's own calls take the lock again.
struct MixerLock {
    SDL_AudioDeviceID device = mixer_device();
    MixerLock() { SDL_LockAudioDevice(device); }
    ~MixerLock() { SDL_UnlockAudioDevice(device); }
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;
};

// The chunk of every channel that plays, in channel order.
std::vector<Mix_Chunk*> playing_chunks()
{
    std::vector<Mix_Chunk*> playing;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) playing.push_back(Mix_GetChunk(channel));
    return playing;
}

TEST(AudioMixer, AMenuFramePlaysTheMusicWhichMAndRStop)
{
    ScopedAudioDriver driver("dummy");
    ScratchAssets assets;
    assets.copy("music.wav");
    ScopedWorkingDir cwd(assets.dir);
    testing::internal::CaptureStdout();
    {
        Mixer mixer;
        Io& io = mixer.io;
        ASSERT_TRUE(io.sound.menu_music);
        GameState gs;
        gs.state = ScreenState::menu;

        apply_menu_music_rule(io);
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_VolumeMusic(-1), 57);  // 0.45, fraction cut
        // Loading it again while it plays replaces it.
        EXPECT_EQ(io.sound.start_music_track(), std::nullopt);
        EXPECT_TRUE(Mix_PlayingMusic());

        start_game(gs, io, 256);
        EXPECT_TRUE(io.sound.music_playing());
        reset_game_to_menu(gs, io);
        EXPECT_FALSE(io.sound.music_playing());
        EXPECT_FALSE(Mix_PlayingMusic());

        toggle_music(gs, io);
        EXPECT_FALSE(Mix_PlayingMusic());
        // M replays the loaded track: without its file it could not be loaded again.
        fs::remove(assets.dir / "assets" / "music.wav");
        toggle_music(gs, io);
        EXPECT_TRUE(Mix_PlayingMusic());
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
    const MixerLock lock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Mix_HaltChannel(-1);
        mixer.io.sound.start_cue(c.cue);
        const std::vector<Mix_Chunk*> playing = playing_chunks();
        ASSERT_EQ(playing.size(), 1U);
        ASSERT_EQ(playing[0], mixer.chunk(c.cue));
        const ChunkPtr expected(Mix_LoadWAV(c.file));
        ASSERT_TRUE(expected) << Mix_GetError();
        ASSERT_EQ(playing[0]->alen, expected->alen);
        EXPECT_TRUE(std::equal(expected->abuf, expected->abuf + expected->alen, playing[0]->abuf));
        EXPECT_EQ(Mix_VolumeChunk(playing[0], -1), c.volume);
    }
}

TEST(AudioMixer, CuesPlayAlongsideEachOtherAndStoppingOneHaltsExactlyItsChannels)
{
    ScopedAudioDriver driver("dummy");
    ScopedWorkingDir cwd(project_root());
    Mixer mixer;
    ASSERT_TRUE(mixer.audio);
    Sound& sound = mixer.io.sound;
    const MixerLock lock;
    Mix_Chunk* intro = mixer.chunk(Cue::intro);
    Mix_Chunk* extro = mixer.chunk(Cue::extro);

    sound.start_cue(Cue::intro);
    sound.start_cue(Cue::extro);
    sound.start_cue(Cue::intro);
    ASSERT_EQ(playing_chunks(), (std::vector{intro, extro, intro}));

    sound.stop_cue(Cue::intro);
    EXPECT_EQ(playing_chunks(), (std::vector{extro}));
    // Started again, it takes the first free channel; stopping a cue no channel plays halts nothing.
    sound.start_cue(Cue::intro);
    sound.stop_cue(Cue::victory);
    EXPECT_EQ(playing_chunks(), (std::vector{intro, extro}));
}

TEST(AudioMixer, AMusicTrackThatCannotBeStartedIsReportedOnEveryMenuFrameWhileTheCuesStillPlay)
{
    struct Case {
        const char* name;
        std::optional<std::string> music;  // the file's bytes; none: no file
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"broken", BROKEN_WAV},
    };
    ScopedAudioDriver driver("dummy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchAssets assets;
        if (c.music) assets.write("music.wav", *c.music);
        ScopedWorkingDir cwd(assets.dir);
        Mixer mixer;
        ASSERT_TRUE(mixer.audio);
        Io& io = mixer.io;
        EXPECT_TRUE(io.sound.menu_music);  // formed although the track cannot play

        testing::internal::CaptureStdout();
        apply_menu_music_rule(io);
        const std::string first = testing::internal::GetCapturedStdout();
        const std::string error = Mix_GetError();
        testing::internal::CaptureStdout();
        apply_menu_music_rule(io);
        const std::string second = testing::internal::GetCapturedStdout();

        ASSERT_FALSE(error.empty());
        EXPECT_EQ(first, MUSIC_FAILED + error + "\n");
        EXPECT_EQ(second, first);
        EXPECT_FALSE(Mix_PlayingMusic());

        GameState gs;
        gs.music_on = false;
        toggle_music(gs, io);  // nothing loaded to replay
        EXPECT_FALSE(Mix_PlayingMusic());

        const MixerLock lock;
        io.sound.start_cue(Cue::intro);
        EXPECT_EQ(playing_chunks(), (std::vector{mixer.chunk(Cue::intro)}));
    }
}

TEST(AudioMixer, ACueThatDoesNotLoadIsSilentAndLeavesTheOthersAlone)
{
    ScopedAudioDriver driver("dummy");
    ScratchAssets assets;
    assets.write("place.wav", BROKEN_WAV);
    fs::remove(assets.dir / "assets" / "match.wav");
    ScopedWorkingDir cwd(assets.dir);
    testing::internal::CaptureStdout();
    {
        Mixer mixer;
        ASSERT_TRUE(mixer.audio);
        EXPECT_EQ(mixer.chunk(Cue::place), nullptr);
        EXPECT_EQ(mixer.chunk(Cue::match), nullptr);
        Sound& sound = mixer.io.sound;
        const MixerLock lock;

        sound.start_cue(Cue::intro);
        sound.start_cue(Cue::place);
        sound.start_cue(Cue::match);
        sound.stop_cue(Cue::place);
        sound.stop_cue(Cue::match);
        EXPECT_EQ(playing_chunks(), (std::vector{mixer.chunk(Cue::intro)}));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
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
