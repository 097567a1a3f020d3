#pragma once
// The high-score table and the about panel, both left with Q.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/state.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <array>

// The about panel's eight lines; the first is drawn in the accent colour.
inline constexpr std::array<const char*, 8> about_lines = {
    "Kluckerhof! ",
    "von Team Kluckerhof",
    "Sounds: Team Kluckerhof und ",
    "das Programm SoX auf Debian",
    "Grafiken: Team Kluckerhof auf Debian (SVG)",
    "",
    "Rette die Hühner aus der Legebatterie!",
    "Website / Kontakt: siehe README",
};

// Reads the score file on every frame, so a change made by another program shows at once.
void draw_highscore_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const GameState& gs, Io& io);
void draw_about_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache);
void draw_about(SDL_Surface* screen, const Assets& assets, ViewCache& cache);
