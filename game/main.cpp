// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Kluckerhof!: no arguments, no options.

#include "game/program.hpp"

int main() { return run_program(); }
