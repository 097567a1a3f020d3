// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The real mixer on SDL's dummy driver, which plays in real time into nothing, and with a driver
// that does not exist, as on a machine without a sound card.

#include "game/audio.hpp"
#include "game/play.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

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

// A fresh directory holding copies of the cue files but no music track.
struct AssetsWithoutMusic {
    fs::path dir;
    AssetsWithoutMusic()
    {
        std::string name = (fs::temp_directory_path() / "kh-audio-XXXXXX").string();
        dir = mkdtemp(name.data());
        fs::create_directory(dir / "assets");
        for (const char* file : {"place.wav", "match.wav", "win.wav", "gameover.wav", "intro.wav", "end.wav"})
            fs::copy_file(project_root() / "assets" / file, dir / "assets" / file);
    }
    ~AssetsWithoutMusic() { fs::remove_all(dir); }
};

// The mixer opened and the cues loaded, as at start-up; the Sound goes before the mixer closes.
struct Mixer {
    Io io;
    Mixer()
    {
        io.sound = open_audio();
        load_cues(io.sound);
    }
    ~Mixer()
    {
        io.sound = Sound{};
        close_audio();
    }
};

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
        EXPECT_EQ(Mix_VolumeMusic(-1), 57);  // 0.45, fraction cut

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
        {Cue::place, "assets/place.wav", 51},    {Cue::match, "assets/match.wav", 32},
        {Cue::victory, "assets/win.wav", 76},    {Cue::gameover, "assets/gameover.wav", 64},
        {Cue::intro, "assets/intro.wav", 102},   {Cue::extro, "assets/end.wav", 51},
    };
    ScopedAudioDriver driver("dummy");
    ScopedWorkingDir cwd(project_root());
    Mixer mixer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // With every channel free the cue goes to the first one, which keeps it after a short cue
        // has ended.
        Mix_HaltChannel(-1);
        mixer.io.sound.start_cue(c.cue);
        const Mix_Chunk* started = Mix_GetChunk(0);
        ASSERT_NE(started, nullptr);
        const ChunkPtr expected = try_load_sound(c.file);
        ASSERT_TRUE(expected);
        EXPECT_EQ(started->alen, expected->alen);
        EXPECT_EQ(started->volume, c.volume);
    }
}

TEST(AudioMixer, StoppingACueSilencesEveryChannelPlayingItAndNoOther)
{
    ScopedAudioDriver driver("dummy");
    ScopedWorkingDir cwd(project_root());
    Mixer mixer;
    Sound& sound = mixer.io.sound;

    sound.start_cue(Cue::intro);
    sound.start_cue(Cue::extro);
    sound.start_cue(Cue::intro);
    ASSERT_EQ(Mix_Playing(-1), 3);
    sound.stop_cue(Cue::intro);

    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(AudioMixer, AMissingTrackIsReportedOnEveryMenuFrameWhileTheCuesStillPlay)
{
    ScopedAudioDriver driver("dummy");
    AssetsWithoutMusic assets;
    ScopedWorkingDir cwd(assets.dir);
    Mixer mixer;
    Io& io = mixer.io;
    EXPECT_TRUE(io.sound.menu_music);  // formed although the file is missing

    testing::internal::CaptureStdout();
    apply_menu_music_rule(io);
    apply_menu_music_rule(io);
    const std::string out = testing::internal::GetCapturedStdout();

    const std::string error = io.sound.start_music_track();
    ASSERT_FALSE(error.empty());
    const std::string line = "Konnte Musik nicht abspielen: " + error + "\n";
    EXPECT_EQ(out, line + line);
    EXPECT_FALSE(io.sound.music_playing());

    GameState gs;
    gs.music_on = false;
    toggle_music(gs, io);  // nothing loaded to replay
    EXPECT_FALSE(io.sound.music_playing());

    io.sound.start_cue(Cue::intro);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(AudioMixer, WithoutADeviceTheWarningIsPrintedAndEverythingIsSilent)
{
    ScopedAudioDriver driver("nonexistent");
    ScopedWorkingDir cwd(project_root());
    testing::internal::CaptureStdout();
    {
        Mixer mixer;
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
