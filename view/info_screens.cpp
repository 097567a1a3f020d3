// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/info_screens.hpp"

#include "game/audio.hpp"
#include "highscore/store.hpp"
#include "view/draw.hpp"
#include "view/layout.hpp"
#include "view/palette.hpp"

#include <array>
#include <string>

using namespace info_screens_layout;

namespace {

void draw_centred_text(SDL_Surface* screen, ViewCache& cache, TTF_Font* font, const std::string& text,
                       SDL_Color color, int cy)
{
    blit_centered(screen, cached_text(cache, font, text, color), CENTRE_X, cy);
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

void draw_table_line(SDL_Surface* screen, ViewCache& cache, TTF_Font* font, const std::string& line, int cy)
{
    int width = 0;
    if (line.size() <= LONG_LINE_BYTES || TTF_SizeUTF8(font, line.c_str(), &width, nullptr) != 0 ||
        width <= SCREEN_W + 2 * LONG_LINE_MARGIN) {
        draw_centred_text(screen, cache, font, line, WHITE, cy);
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
    SurfacePtr part = render_text(font, visible, WHITE);
    if (part) blit_at(screen, part.get(), line_left + skipped_width, cy - part->h / 2);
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

namespace {

void draw_back_hint(SDL_Surface* screen, const Assets& assets, ViewCache& cache)
{
    draw_centred_text(screen, cache, assets.font.get(), "Drücke [Q] für Hauptmenü", WHITE, HINT_Y);
}

}  // namespace

static_assert(TABLE_TOP_Y + TABLE_LINE_H * static_cast<int>(MAX_SHOWN_SCORES) - TABLE_LINE_H > SCREEN_H,
              "the store keeps every entry that can reach the window");

void draw_highscore_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const GameState& gs, Io& io)
{
    apply_highscore_music_rule(gs, io);
    // Read on every frame (the store skips the file while it is unchanged); the frame is only drawn
    // anew when the table read differs from the last.
    HighscoreFrame table{load_scores(io.scores)};
    draw_cached_frame(screen, cache, table, [&] {
        blit_at(screen, assets.menu_bg.get(), 0, 0);
        draw_centred_text(screen, cache, assets.font_title.get(), "Highscores", ACCENT, 80);
        const std::vector<ScoreEntry>& entries = table.entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const long long cy = TABLE_TOP_Y + TABLE_LINE_H * static_cast<long long>(i);
            // A hand-edited file may hold thousands of entries; those below the window show nothing.
            if (cy - TABLE_LINE_H > SCREEN_H) break;
            const std::string line =
                std::to_string(i + 1) + ". " + shown_name(entries[i].name) + " — " + std::to_string(entries[i].score);
            draw_table_line(screen, cache, assets.font.get(), line, static_cast<int>(cy));
        }
        draw_back_hint(screen, assets, cache);
    });
}

void draw_about(SDL_Surface* screen, const Assets& assets, ViewCache& cache)
{
    draw_veil(screen, 180);
    fill_rounded_rect(screen, ABOUT_PANEL, 18, PANEL);
    draw_rounded_outline(screen, ABOUT_PANEL, 4, 18, ABOUT_FRAME);
    for (std::size_t i = 0; i < about_lines.size(); ++i) {
        const int cy = ABOUT_PANEL.y + 20 + 35 * static_cast<int>(i);
        draw_centred_text(screen, cache, assets.font.get(), about_lines[i], i == 0 ? ACCENT : WHITE, cy);
    }
}

void draw_about_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache)
{
    // Nothing on this screen ever changes, and the menu picture covers the whole window.
    draw_cached_frame(screen, cache, AboutFrame{}, [&] {
        blit_at(screen, assets.menu_bg.get(), 0, 0);
        draw_about(screen, assets, cache);
        draw_back_hint(screen, assets, cache);
    });
}
