// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// A build for the end-to-end tests only: every game starts with its goal already reached, so that
// the first placement wins and the road of a win can be driven in the real window. The shipped
// game has no such path.

#include "game/program.hpp"

int main()
{
    return run_program([](GameState& gs) { gs.rescued = gs.GOAL_CHICKENS; });
}
