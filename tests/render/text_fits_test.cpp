// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Every fixed text of every screen, measured with the real fonts against the room it is drawn in.
// The widths are printed, so a change of face shows what it costs.

#include "render_fixture.hpp"

#include "view/board_view.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/overlay.hpp"
#include "view/title_menu.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Face { normal, big, title };

struct Text {
    std::string text;
    Face face;
    int room_w;         // pixels across the text may take
    int room_h = 1000;  // and down, where a line has a box of its own
    std::string where;
};

// The music line and the preview label start at the side column and may reach the window's edge.
constexpr int SIDE_ROOM = SCREEN_W - board_view_layout::SIDE_X;
// Inside a button: clear of its rounded corners on both sides.
constexpr int button_room(const SDL_Rect& r) { return r.w - 2 * title_menu_layout::BUTTON_RADIUS; }
// Inside the message panel and the about panel: clear of their frames and margins.
constexpr int PANEL_ROOM = overlay_layout::PANEL_W - 2 * overlay_layout::MARGIN;
constexpr int ABOUT_ROOM = info_screens_layout::ABOUT_PANEL.w - 2 * 18;
// Lines drawn across the whole window keep a margin; the intro's outline adds 2 pixels a side.
constexpr int WINDOW_ROOM = SCREEN_W - 2 * PADDING;

std::vector<Text> fixed_texts()
{
    std::vector<Text> texts = {
        {"Musik: AN  (Taste M)", Face::normal, SIDE_ROOM, 1000, "play: music line"},
        {"Musik: AUS  (Taste M)", Face::normal, SIDE_ROOM, 1000, "play: music line"},
        {"Nächstes Paar:", Face::normal, SIDE_ROOM, 1000, "play: preview label"},
        {"Du hast es nicht geschafft.", Face::big, PANEL_ROOM, 1000, "game over: title"},
        {"Drücke [R] für einen neuen Versuch.", Face::normal, PANEL_ROOM, 1000, "game over: second line"},
        {"Du hast alle Hühner gerettet!", Face::big, PANEL_ROOM, 1000, "victory: title"},
        {"Drücke [Enter] für Highscore", Face::normal, PANEL_ROOM, 1000, "victory: second line"},
        {"Gib deinen Namen ein:", Face::big, PANEL_ROOM, 1000, "name entry: title"},
        {"Kluckerhof!", Face::title, WINDOW_ROOM, 1000, "menu: title"},
        {"Wähle per Klick oder Taste: E / M / H / S", Face::normal, WINDOW_ROOM, 1000, "menu: key line"},
        {"Highscores", Face::title, WINDOW_ROOM, 1000, "high scores: title"},
        {"Drücke [Q] für Hauptmenü", Face::normal, WINDOW_ROOM, 1000, "high scores, about: hint"},
    };
    for (const auto& button : title_menu_layout::BUTTONS)
        texts.push_back({button.label, Face::normal, button_room(button.rect), button.rect.h, "menu: button"});
    for (const char* line : about_lines)
        if (*line) texts.push_back({line, Face::normal, ABOUT_ROOM, 35, "about: line"});
    for (const char* line : intro_text)
        if (*line) texts.push_back({line, Face::normal, WINDOW_ROOM - 4, 1000, "intro: line"});
    return texts;
}

}  // namespace

class TextFitsTest : public RenderTest {};

TEST_F(TextFitsTest, EveryFixedTextFitsItsRoom)
{
    for (const Text& t : fixed_texts()) {
        TTF_Font* font = t.face == Face::big     ? assets().font_big.get()
                         : t.face == Face::title ? assets().font_title.get()
                                                 : assets().font.get();
        // Measured as drawn: the rendered line, not the font's advance sum.
        SurfacePtr drawn(TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255}));
        ASSERT_NE(drawn, nullptr) << t.text << ": " << TTF_GetError();
        std::printf("%4d / %4d px  %-26s %s\n", drawn->w, t.room_w, t.where.c_str(), t.text.c_str());
        EXPECT_LE(drawn->w, t.room_w) << t.where << ": \"" << t.text << "\"";
        EXPECT_LE(TTF_FontAscent(font) - TTF_FontDescent(font), t.room_h) << t.where << ": \"" << t.text << "\"";
    }
}
