// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/info_screens.hpp"

#include "view/draw.hpp"
#include "view/palette.hpp"

#include <array>
#include <string>

using namespace info_screens_layout;

namespace {

void draw_centred_line(DrawList& list, TTF_Font* font, const std::string& text, SDL_Color color, int cy)
{
    draw_text_centred(list, font, text, color, CENTRE_X, cy);
}

// A hand-edited file can hold names of any length. A line far wider than the window shows only its
// middle, yet rendering all of it costs memory in proportion to its length (hundreds of megabytes
// for a long name), so such a line is cut to the characters that can reach the window and drawn
// where the whole line would put them.
constexpr std::size_t LONG_LINE_BYTES = 1024;
constexpr int LONG_LINE_MARGIN = 64;  // pixels kept beyond each window edge, for overhanging glyphs

std::size_t byte_offset_of(const std::string& text, std::size_t from, int code_points)
{
    std::size_t at = from;
    for (int n = 0; n < code_points && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

void draw_table_line(DrawList& list, TTF_Font* font, const std::string& line, int cy)
{
    int width = 0;
    if (line.size() <= LONG_LINE_BYTES || TTF_SizeUTF8(font, line.c_str(), &width, nullptr) != 0 ||
        width <= SCREEN_W + 2 * LONG_LINE_MARGIN) {
        draw_centred_line(list, font, line, WHITE, cy);
        return;
    }
    const int line_left = CENTRE_X - width / 2;
    int skipped_width = 0;
    int skipped = 0;
    TTF_MeasureUTF8(font, line.c_str(), -line_left - LONG_LINE_MARGIN, &skipped_width, &skipped);
    const std::size_t first = byte_offset_of(line, 0, skipped);
    TTF_SizeUTF8(font, line.substr(0, first).c_str(), &skipped_width, nullptr);
    int kept = 0;
    int kept_width = 0;
    TTF_MeasureUTF8(font, line.c_str() + first, SCREEN_W + 2 * LONG_LINE_MARGIN, &kept_width, &kept);
    const std::string visible = line.substr(first, byte_offset_of(line, first, kept + 1) - first);
    const SDL_Point part = text_size(font, visible);
    draw_text(list, font, visible, WHITE, {line_left + skipped_width, cy - part.y / 2});
}

}  // namespace

std::string shown_name(const std::string& name)
{
    std::string shown;
    shown.reserve(name.size());
    for (char c : name) {
        if (c == '\0')
            shown += REPLACEMENT_MARK;
        else
            shown += c;
    }
    return shown;
}

static_assert(TABLE_TOP_Y + TABLE_LINE_H * static_cast<int>(MAX_SHOWN_SCORES) - TABLE_LINE_H > SCREEN_H,
              "the store keeps every entry that can reach the window");

namespace {

void draw_back_hint(DrawList& list, const Assets& assets)
{
    draw_centred_line(list, assets.font.get(), "Drücke [Q] für Hauptmenü", WHITE, HINT_Y);
}

}  // namespace

DrawList paint_highscores(const Assets& assets, const HighscoreScene& scene)
{
    DrawList list;
    const std::vector<ScoreEntry>& entries = scene.entries;
    draw_picture(list, assets.menu_bg.get(), {0, 0});
    draw_centred_line(list, assets.font_title.get(), "Highscores", ACCENT, 80);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const long long cy = TABLE_TOP_Y + TABLE_LINE_H * static_cast<long long>(i);
        // A hand-edited file may hold thousands of entries; those below the window show nothing.
        if (cy - TABLE_LINE_H > SCREEN_H) break;
        const std::string line =
            std::to_string(i + 1) + ". " + shown_name(entries[i].name) + " — " + std::to_string(entries[i].score);
        draw_table_line(list, assets.font.get(), line, static_cast<int>(cy));
    }
    draw_back_hint(list, assets);
    return list;
}

DrawList paint_about(const Assets& assets, const AboutScene&)
{
    DrawList list;
    draw_picture(list, assets.menu_bg.get(), {0, 0});
    draw_veil(list, {0, 0, SCREEN_W, SCREEN_H}, {0, 0, 0, 180});
    draw_rounded_rect(list, ABOUT_PANEL, 18, PANEL);
    draw_rounded_outline(list, ABOUT_PANEL, 4, 18, ABOUT_FRAME);
    for (std::size_t i = 0; i < about_lines.size(); ++i) {
        const int cy = ABOUT_PANEL.y + 20 + 35 * static_cast<int>(i);
        draw_centred_line(list, assets.font.get(), about_lines[i], i == 0 ? ACCENT : WHITE, cy);
    }
    draw_back_hint(list, assets);
    return list;
}
