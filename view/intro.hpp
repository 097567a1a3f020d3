#pragma once
// The story screen the game opens with: outlined lines rolling up over the cage picture.

#include "game/assets.hpp"
#include "game/state.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <array>

// The story, line by line, 40 pixels apart; the empty lines are spacing.
inline constexpr std::array<const char*, 33> intro_text = {
    "In dunklen und engen Käfigen vegetieren sie…",
    "",
    "vergessen, eingesperrt, ohne Hoffnung.",
    "",
    "Doch DU kannst das ändern.",
    "",
    "Rette die Hühner.",
    "",
    "Bring sie in Sicherheit",
    "",
    "und schenke ihnen ein besseres Leben.",
    "", "", "", "",
    "--- KLUCKERHOF---",
    "", "", "",
    "[Zum Start beliebige Taste drücken.]",
    "", "", "", "", "", "", "", "", "", "",
    "ICH SAGTE: BELIEBIGE TASTE DRÜCKEN!",
    "BIST DU DUMM???",
    "FANG ENDLICH AN!!!",
};

// Paints one frame, then moves the text up by half a pixel.
void draw_intro(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs);
