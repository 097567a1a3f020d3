#include "view/info_screens.hpp"

#include "game/audio.hpp"
#include "highscore/store.hpp"
#include "view/draw.hpp"
#include "view/layout.hpp"
#include "view/palette.hpp"

#include <array>
#include <string>

namespace {

constexpr int CENTRE_X = SCREEN_W / 2;
constexpr int HINT_Y = SCREEN_H - 60;
constexpr int TABLE_TOP_Y = 150;  // centre of the first entry
constexpr int TABLE_LINE_H = 30;

constexpr std::array<const char*, 8> about_lines = {
    "Kluckerhof! ",
    "von Team Kluckerhof",
    "Sounds: Team Kluckerhof und ",
    "das Programm SoX auf Debian",
    "Grafiken: Team Kluckerhof auf Debian (SVG)",
    "",
    "Rette die Hühner aus der Legebatterie!",
    "Website / Kontakt: siehe README, Abschnitt „Kontakt“",
};
constexpr SDL_Rect ABOUT_PANEL{53, 136, 605, 300};
constexpr SDL_Color ABOUT_FRAME{61, 32, 42, 255};

void draw_centred_text(SDL_Surface* screen, ViewCache& cache, TTF_Font* font, const std::string& text,
                       SDL_Color color, int cy)
{
    blit_centered(screen, cached_text(cache, font, text, color), CENTRE_X, cy);
}

void draw_back_hint(SDL_Surface* screen, const Assets& assets, ViewCache& cache)
{
    draw_centred_text(screen, cache, assets.font.get(), "Drücke [Q] für Hauptmenü", WHITE, HINT_Y);
}

}  // namespace

void draw_highscore_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const GameState& gs, Io& io)
{
    apply_highscore_music_rule(gs, io);
    // Read on every frame; the frame is only drawn anew when the table read differs from the last.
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
                std::to_string(i + 1) + ". " + entries[i].name + " — " + std::to_string(entries[i].score);
            draw_centred_text(screen, cache, assets.font.get(), line, WHITE, static_cast<int>(cy));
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
