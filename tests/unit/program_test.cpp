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
