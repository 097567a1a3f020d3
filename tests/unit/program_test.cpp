// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/program.hpp"

#include "fake_io.hpp"

#include <gtest/gtest.h>

TEST(Loop, ACloseRequestLetsTheFramesLaterEventsRun)
{
    FakeIo fake;
    GameState gs;
    gs.state = ScreenState::menu;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const SDL_Event& event : {quit, key_down(SDLK_e)}) handle_loop_event(gs, fake.io, FrameInput{}, event);
    EXPECT_FALSE(gs.running);
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.GOAL_CHICKENS, 128);
}

TEST(Loop, F11TogglesFullscreenOnEveryScreenAndIsNoOtherKey)
{
    for (ScreenState screen : {ScreenState::intro, ScreenState::menu, ScreenState::playing, ScreenState::gameover,
                               ScreenState::victory, ScreenState::enter_name, ScreenState::highscore,
                               ScreenState::about}) {
        FakeIo fake;
        GameState gs;
        gs.state = screen;
        gs.name_input = "Jörg";
        SDL_Event up = key_down(SDLK_F11);
        up.type = SDL_KEYUP;
        handle_loop_event(gs, fake.io, FrameInput{}, key_down(SDLK_F11));
        handle_loop_event(gs, fake.io, FrameInput{}, up);
        EXPECT_TRUE(gs.fullscreen) << static_cast<int>(screen);
        handle_loop_event(gs, fake.io, FrameInput{}, key_down(SDLK_F11, true));
        EXPECT_TRUE(gs.fullscreen) << "a held F11 toggles once";
        handle_loop_event(gs, fake.io, FrameInput{}, key_down(SDLK_F11));
        EXPECT_FALSE(gs.fullscreen) << "and again back to the window";
        EXPECT_EQ(gs.state, screen) << "no screen sees F11, not even the intro that leaves on any key";
        EXPECT_EQ(gs.name_input, "Jörg");
        EXPECT_TRUE(gs.running);
        EXPECT_TRUE(fake.calls.empty()) << "not even a screen's opening cue";
    }
}

TEST(Loop, TheGameStartHookSeesEachNewGameSoAKeyAndAClickInOneFrameWin)
{
    FakeIo fake;
    fake.now = 1000;
    fake.pointer = {PADDING + 2 * TILE_SIZE + 30, PADDING + 2 * TILE_SIZE + 30};  // inside cell (2, 2)
    int started = 0;
    fake.io.game_started = [&started](GameState& gs) {
        ++started;
        gs.rescued = gs.GOAL_CHICKENS;
    };
    GameState gs;
    gs.state = ScreenState::menu;
    for (const SDL_Event& event : {key_down(SDLK_e), mouse_down(fake.pointer.x, fake.pointer.y)})
        handle_loop_event(gs, fake.io, FrameInput{}, event);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(gs.state, ScreenState::victory);
}
