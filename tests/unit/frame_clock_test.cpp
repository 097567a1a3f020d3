// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/frame_clock.hpp"

#include <gtest/gtest.h>

// The first frame goes up as soon as start-up is done; from then on frames keep 1/FPS s apart.
// Only the lower bounds are checked: a loaded machine may make any frame later, never earlier.
TEST(FrameClock, TheFirstFrameWaitsForNothingTheNextKeepTheirDistance)
{
    FrameClock clock;
    EXPECT_EQ(tick(clock), 0);
    for (int frame = 0; frame < 3; ++frame) EXPECT_GE(tick(clock), 1000 / FPS);
}

// After the loop slept, the frame that wakes goes up at once and is measured from the wake-up.
TEST(FrameClock, AfterARestTheNextFrameIsAFirstFrameAgain)
{
    FrameClock clock;
    tick(clock);
    tick(clock);
    SDL_Delay(50);  // a rest far longer than a frame
    restart(clock);
    EXPECT_EQ(tick(clock), 0);
    EXPECT_GE(tick(clock), 1000 / FPS);
}
