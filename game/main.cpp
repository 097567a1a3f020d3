// Kluckerhof!: no arguments, no options.

#include "game/program.hpp"

int main() { return run_program(); }
