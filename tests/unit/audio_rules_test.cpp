// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The music rules against a recording sound: which calls each screen and key makes, and in what order.

#include "fake_io.hpp"
#include "game/audio.hpp"
#include "game/play.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Even with the setting off, the menu rule starts the track. The expected calls are exactly a
// start and then a stop, so the game opens silent.
TEST(AudioRules, MenuPlaysWithTheSettingOffAndAGameStartedThenBeginsSilent)
{
    FakeIo fake;
    GameState gs;
    gs.state = ScreenState::menu;
    gs.music_on = false;

    apply_menu_music_rule(fake.io);
    EXPECT_TRUE(fake.playing);
    // With music_on false, this call must stop the menu's track. A second start here would show up
    // as a third call in the list.
    start_game(gs, fake.io, 256);

    EXPECT_EQ(fake.calls, (Calls{"start music", "stop music"}));
    EXPECT_FALSE(fake.playing);
}

TEST(AudioRules, MDuringPlayStopsTheMusicAndAgainReplaysTheLoadedTrack)
{
    FakeIo fake;
    GameState gs;
    // With music_on left at its default, the game starts with the track playing, as the assertion
    // checks. Clearing the calls leaves only the two toggles to compare.
    start_game(gs, fake.io, 256);
    ASSERT_TRUE(fake.playing);
    fake.calls.clear();

    // The first toggle turns the setting off and stops the track. The second turns it back on.
    toggle_music(gs, fake.io);
    EXPECT_FALSE(gs.music_on);
    EXPECT_FALSE(fake.playing);
    toggle_music(gs, fake.io);
    EXPECT_TRUE(gs.music_on);

    // Replayed from its start, not loaded again.
    EXPECT_EQ(fake.calls, (Calls{"stop music", "replay music"}));
}

TEST(AudioRules, WithoutAMixerMOnlyFlipsTheSetting)
{
    FakeIo fake;
    // menu_music false stands for a missing mixer. The toggle must still flip the setting but make
    // no sound call, so playing stays false.
    fake.io.sound.menu_music = false;
    GameState gs;
    gs.music_on = false;

    toggle_music(gs, fake.io);

    EXPECT_TRUE(gs.music_on);
    EXPECT_FALSE(fake.playing);
}

TEST(AudioRules, LeavingAGameWithRStopsTheMusicAndTheMenuStartsItAfresh)
{
    FakeIo fake;
    GameState gs;
    start_game(gs, fake.io, 256);
    fake.calls.clear();

    // Leaving the game stops the track. The first menu frame after that starts it, and the second
    // finds it playing.
    reset_game_to_menu(gs, fake.io);
    apply_menu_music_rule(fake.io);
    apply_menu_music_rule(fake.io);  // already playing: left alone

    EXPECT_EQ(fake.calls, (Calls{"stop music", "start music"}));
}

TEST(AudioRules, AfterAWinTheMusicStaysStoppedUntilTheHighScoreScreenWithTheSettingOn)
{
    // The same steps run with the setting on and off. playing starts true because a game's music
    // may still run when the victory screen opens.
    for (const bool music_on : {true, false}) {
        SCOPED_TRACE(music_on ? "setting on" : "setting off");
        FakeIo fake;
        fake.playing = true;
        GameState gs;
        gs.music_on = music_on;

        start_screen_cue(fake.io, Cue::extro);  // the first event on the victory screen
        apply_highscore_music_rule(gs, fake.io);

        // The extro cue stops the music before it sounds. The high score rule then starts the
        // track only when the setting is on.
        Calls expected{"stop music", "start extro"};
        if (music_on) expected.push_back("start music");
        EXPECT_EQ(fake.calls, expected);
    }
}

TEST(AudioRules, MenuAndHighScoreRulesStartTheTrackOnlyWhenTheyShould)
{
    struct Case {
        const char* name;
        bool highscore;
        bool music_on;
        bool playing;
        bool menu_music;
        bool starts;
    };
    // Columns are highscore, music_on, playing, menu_music, starts. The menu ignores the setting,
    // while the high score screen needs it on. Neither starts a playing track or one without a
    // music path.
    const Case cases[] = {
        {"menu, setting off", false, false, false, true, true},
        {"menu, already playing", false, true, true, true, false},
        {"menu, no music path", false, true, false, false, false},
        {"high scores, setting on", true, true, false, true, true},
        {"high scores, setting off", true, false, false, true, false},
        {"high scores, already playing", true, true, true, true, false},
        {"high scores, no music path", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeIo fake;
        fake.playing = c.playing;
        fake.io.sound.menu_music = c.menu_music;
        GameState gs;
        gs.music_on = c.music_on;

        if (c.highscore)
            apply_highscore_music_rule(gs, fake.io);
        else
            apply_menu_music_rule(fake.io);

        EXPECT_EQ(fake.calls, c.starts ? Calls{"start music"} : Calls{});
    }
}

TEST(AudioRules, TheMenuReportsAFailedStartOnEveryFrameTheHighScoreScreenNever)
{
    FakeIo fake;
    // With an error set, the fake records each start but leaves playing false. So every rule tries
    // again on each call.
    fake.music_error = "Datei fehlt";
    GameState gs;

    testing::internal::CaptureStdout();
    apply_menu_music_rule(fake.io);
    apply_menu_music_rule(fake.io);
    // The high score rule also tries a start, giving the third call, but it prints nothing, so
    // only the two menu lines appear.
    apply_highscore_music_rule(gs, fake.io);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "Konnte Musik nicht abspielen: Datei fehlt\nKonnte Musik nicht abspielen: Datei fehlt\n");
    EXPECT_EQ(fake.calls, (Calls{"start music", "start music", "start music"}));
}

}  // namespace
