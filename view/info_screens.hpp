// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The high-score table and the about panel, both left with Q.

#include "highscore/store.hpp"
#include "view/assets.hpp"
#include "view/draw_list.hpp"
#include "view/layout.hpp"

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

// Where the info screens put their lines and the about panel.
namespace info_screens_layout {

inline constexpr int CENTRE_X = SCREEN_W / 2;
inline constexpr int HINT_Y = SCREEN_H - 60;
inline constexpr int TABLE_TOP_Y = 150;  // centre of the first entry
inline constexpr int TABLE_LINE_H = 30;

inline constexpr SDL_Rect ABOUT_PANEL{53, 136, 605, 300};
inline constexpr SDL_Color ABOUT_FRAME{61, 32, 42, 255};

}  // namespace info_screens_layout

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

// A stored name as its line shows it: a NUL would end the text for the font renderer and cut
// the rest of the line, score included, so it shows as the replacement mark.
inline constexpr const char* REPLACEMENT_MARK = "\uFFFD";
std::string shown_name(const std::string& name);

// Everything the high-score screen shows in one frame: the table as read from the file this frame.
struct HighscoreScene {
    std::vector<ScoreEntry> entries;
    bool operator==(const HighscoreScene&) const = default;
};

// The about screen never changes.
struct AboutScene {
    bool operator==(const AboutScene&) const = default;
};

DrawList paint_highscores(const Assets& assets, const HighscoreScene& scene);
DrawList paint_about(const Assets& assets, const AboutScene& scene);
