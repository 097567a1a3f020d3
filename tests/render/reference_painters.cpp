// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The painters as first written: everything made afresh on every frame, nothing kept, and every
// picture turned and blended by the libraries themselves. The game's painters keep images between
// frames and do some of the turning and blending on their own; the render tests compare their
// frames with these, pixel for pixel.

#include "reference_painters.hpp"

#include "game/audio.hpp"
#include "highscore/store.hpp"
#include "view/board_view.hpp"
#include "view/draw.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/layout.hpp"
#include "view/overlay.hpp"
#include "view/palette.hpp"
#include "view/title_menu.hpp"

#include <SDL2_rotozoom.h>
#include <array>
#include <cmath>
#include <string>

namespace reference {

namespace {

// The library's own blits, not the game's.
void sdl_blit_at(SDL_Surface* dst, SDL_Surface* src, int x, int y)
{
    // A missing image or a failed text rendering draws nothing, so every caller can pass a
    // possibly null surface.
    if (!src) return;
    // SDL_BlitSurface reads only x and y of the destination rectangle and clips to dst, so the
    // zero width and height are never used.
    SDL_Rect to{x, y, 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

void sdl_blit_centered(SDL_Surface* dst, SDL_Surface* src, int cx, int cy)
{
    // Integer centring. For example, a 101-pixel-wide image at cx 356 starts at 356 − 50 = 306.
    if (src) sdl_blit_at(dst, src, cx - src->w / 2, cy - src->h / 2);
}

void sdl_blit_centered(SDL_Surface* dst, SDL_Surface* src, double cx, double cy)
{
    // Half the size is taken with integer division, then the double is cut toward zero. For
    // example, cy 100.5 with a 30-pixel height gives 85.5, placed at 85; −3.5 would give −3, not
    // −4.
    if (src) sdl_blit_at(dst, src, static_cast<int>(cx - src->w / 2), static_cast<int>(cy - src->h / 2));
}

void sdl_draw_veil(SDL_Surface* dst, Uint8 alpha)
{
    // A new veil the size of dst is made on every call and blended over everything drawn so far.
    SurfacePtr veil = make_veil(dst->w, dst->h, alpha);
    sdl_blit_at(dst, veil.get(), 0, 0);
}

}  // namespace

// ---- board view ----

namespace {

using namespace board_view_layout;

void draw_text(SDL_Surface* screen, const Assets& assets, const std::string& text, SDL_Color color, SDL_Point at)
{
    SurfacePtr image = render_text(assets.font.get(), text, color);
    sdl_blit_at(screen, image.get(), at.x, at.y);
}

void draw_ghost(SDL_Surface* screen, const Assets& assets, const GameState& gs, SDL_Point pointer)
{
    // A pointer outside the board shows no ghost at all.
    const BoardCell cell = board_cell_at(pointer.x, pointer.y);
    if (!on_board(cell)) return;
    const PairCells& cells = gs.current_pair.cells;
    const bool fits = can_place(gs.grid, cell.x, cell.y, cells);
    // A pair that fits is shown faintly untinted; one that does not fit gets the misfit opacity
    // and a red tint.
    const Uint8 opacity = fits ? GHOST_FITS_OPACITY : GHOST_MISFIT_OPACITY;
    const std::optional<SDL_Color> tint = fits ? std::nullopt : std::optional<SDL_Color>(RED);
    // The second cell may hang off the board; it is painted there all the same.
    for (const PairCell& c : cells)
        draw_chicken(screen, assets, cell_rect(cell.x + c.ox, cell.y + c.oy), c.type, opacity, tint);
}

void draw_preview(SDL_Surface* screen, const Assets& assets, const Pair& pair)
{
    for (const PairCell& c : pair.cells) {
        // Each cell sits at SIDE_X / PREVIEW_TOP, offset by whole tile pitches per cell offset,
        // and is drawn TILE_PAINTED wide.
        const SDL_Rect rect{SIDE_X + TILE_SIZE * c.ox, PREVIEW_TOP + TILE_SIZE * c.oy, TILE_PAINTED, TILE_PAINTED};
        draw_chicken(screen, assets, rect, c.type);
    }
}

}  // namespace

void draw_game(SDL_Surface* screen, const Assets& assets, GameState& gs, SDL_Point pointer, int dt)
{
    // The whole surface is cleared on every frame, so nothing from the last frame survives.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, BG.r, BG.g, BG.b));
    fill_rounded_rect(screen, BOARD_PANEL, PANEL_RADIUS, PANEL);
    // The grid is indexed [x][y], column first.
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) draw_chicken(screen, assets, cell_rect(x, y), gs.grid[x][y]);
    // The ghost is drawn over the placed chickens.
    draw_ghost(screen, assets, gs, pointer);

    draw_text(screen, assets, "Nächstes Paar:", WHITE, NEXT_LABEL);
    draw_preview(screen, assets, gs.next_pair);

    // Drawn after the ghost, so a ghost cell hanging below row 5 goes under the panel.
    fill_rounded_rect(screen, INFO_PANEL, PANEL_RADIUS, PANEL);
    draw_text(screen, assets, "Gerettet: " + std::to_string(gs.rescued) + "/" + std::to_string(gs.GOAL_CHICKENS),
              ACCENT, RESCUED_LINE);
    draw_text(screen, assets, "Züge: " + std::to_string(gs.moves), WHITE, MOVES_LINE);

    // Drawn last, over the panels. The call also advances and removes pops, so draw_game changes
    // gs on every call.
    reference::update_and_draw_pop_effects(screen, assets, gs.pop_effects, dt);
}

void draw_chicken(SDL_Surface* screen, const Assets& assets, const SDL_Rect& rect, int chicken_id, Uint8 opacity,
                  std::optional<SDL_Color> tint)
{
    // A negative id means an empty cell, drawn as a rounded square.
    if (chicken_id < 0) {
        fill_rounded_rect(screen, rect, CELL_RADIUS, EMPTY_CELL);
        return;
    }
    // The tile images are shared by every cell, so opacity and tint go onto a copy.
    SurfacePtr copy(SDL_DuplicateSurface(assets.chicken_images[chicken_id].get()));
    if (!copy) return;
    // The red tint is multiplied in with the same opacity as its alpha; the alpha modulation below
    // then fades the whole copy.
    if (tint) multiply_by_layer(copy.get(), {tint->r, tint->g, tint->b, opacity});
    SDL_SetSurfaceAlphaMod(copy.get(), opacity);
    sdl_blit_at(screen, copy.get(), rect.x, rect.y);
}

void update_and_draw_pop_effects(SDL_Surface* screen, const Assets& assets, std::vector<PopEffect>& pop_effects,
                                 int dt)
{
    for (PopEffect& pop : pop_effects) {
        // t grows by dt over POP_MS per frame, running from 0 toward 1.
        pop.t += dt / POP_MS;
        // Finished pops are skipped here and removed only after the loop, so the vector is never
        // changed while being iterated.
        if (pop.t >= 1.0) continue;
        // For example, at t 0.5: scale 1.125, opacity 127 (127.5 cut down), angle 0.5°. Over the
        // whole pop the picture shrinks from 1.25 to 1, fades to 0, and turns from −12° to 13°.
        const double scale = 1.0 + 0.25 * (1.0 - pop.t);
        const auto opacity = static_cast<Uint8>(255.0 * (1.0 - pop.t));
        const double angle = 25.0 * pop.t - 12.0;
        // Turned and zoomed anew each frame; the size of the resulting surface depends on the
        // angle, which is why it is centred.
        SurfacePtr turned(rotozoomSurface(assets.chicken_images[pop.img].get(), angle, scale, SMOOTHING_ON));
        if (!turned) continue;
        SDL_SetSurfaceAlphaMod(turned.get(), opacity);
        // Centred half a pitch into the cell, not on the middle of the 68-pixel tile.
        sdl_blit_centered(screen, turned.get(), PADDING + TILE_SIZE * pop.x + TILE_SIZE / 2,
                      PADDING + TILE_SIZE * pop.y + TILE_SIZE / 2);
    }
    // Drops every pop that reached 1, including any that were already done on entry.
    std::erase_if(pop_effects, [](const PopEffect& pop) { return pop.t >= 1.0; });
}

void draw_music_line(SDL_Surface* screen, const Assets& assets, bool music_on)
{
    draw_text(screen, assets, std::string("Musik: ") + (music_on ? "AN" : "AUS") + "  (Taste M)", GREY,
              MUSIC_LINE);
}

// ---- intro ----

namespace {

using namespace intro_layout;

}  // namespace

void draw_intro(SDL_Surface* screen, const Assets& assets, GameState& gs)
{
    sdl_blit_at(screen, assets.intro_bg, 0, 0);
    // SCREEN_W / 2 is integer division, 356, before it becomes a double.
    const double cx = SCREEN_W / 2;
    for (std::size_t i = 0; i < intro_text.size(); ++i) {
        // The black rendering is the same for all eight passes, so it is made once.
        SurfacePtr outline = render_text(assets.font.get(), intro_text[i], BLACK);
        SurfacePtr text = render_text(assets.font.get(), intro_text[i], WHITE);
        // A line whose white text fails is skipped outline and all.
        if (!text) continue;
        // Line i sits LINE_SPACING × i below the scroll position; positions stay fractional until
        // sdl_blit_centered cuts them.
        const double cy = gs.intro_y + LINE_SPACING * static_cast<double>(i);
        for (const SDL_Point& d : OUTLINE_OFFSETS) sdl_blit_centered(screen, outline.get(), cx + d.x, cy + d.y);
        sdl_blit_centered(screen, text.get(), cx, cy);
    }
    // Drawing also scrolls, so each call moves the story up by SCROLL_PER_FRAME.
    gs.intro_y -= SCROLL_PER_FRAME;
}

// ---- info screens ----

namespace {

using namespace info_screens_layout;

void draw_centred_text(SDL_Surface* screen, TTF_Font* font, const std::string& text, SDL_Color color, int cy)
{
    SurfacePtr image = render_text(font, text, color);
    sdl_blit_centered(screen, image.get(), CENTRE_X, cy);
}

void draw_back_hint(SDL_Surface* screen, const Assets& assets)
{
    draw_centred_text(screen, assets.font.get(), "Drücke [Q] für Hauptmenü", WHITE, HINT_Y);
}

}  // namespace

void draw_highscore_screen(SDL_Surface* screen, const Assets& assets, const GameState& gs, Io& io)
{
    sdl_blit_at(screen, assets.menu_bg.get(), 0, 0);
    // Run on every frame this screen is drawn, so the music rule is applied again each time.
    apply_highscore_music_rule(gs, io);
    draw_centred_text(screen, assets.font_title.get(), "Highscores", ACCENT, 80);

    // The scores are read again from io.scores on every frame.
    const std::vector<ScoreEntry> entries = load_scores(io.scores);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Worked in long long, so a very large entry count cannot overflow the product.
        const long long cy = TABLE_TOP_Y + TABLE_LINE_H * static_cast<long long>(i);
        // A hand-edited file may hold thousands of entries; those below the window show nothing.
        if (cy - TABLE_LINE_H > SCREEN_H) break;
        const std::string line =
            std::to_string(i + 1) + ". " + shown_name(entries[i].name) + " — " + std::to_string(entries[i].score);
        // cy is at most SCREEN_H + TABLE_LINE_H here, so it fits an int.
        draw_centred_text(screen, assets.font.get(), line, WHITE, static_cast<int>(cy));
    }
    draw_back_hint(screen, assets);
}

void draw_about(SDL_Surface* screen, const Assets& assets)
{
    // A veil of alpha 180 darkens whatever is beneath the panel.
    sdl_draw_veil(screen, 180);
    fill_rounded_rect(screen, ABOUT_PANEL, 18, PANEL);
    draw_rounded_outline(screen, ABOUT_PANEL, 4, 18, ABOUT_FRAME);
    for (std::size_t i = 0; i < about_lines.size(); ++i) {
        const int cy = ABOUT_PANEL.y + 20 + 35 * static_cast<int>(i);
        // The first line is the heading, in ACCENT; the rest are white.
        draw_centred_text(screen, assets.font.get(), about_lines[i], i == 0 ? ACCENT : WHITE, cy);
    }
}

void draw_about_screen(SDL_Surface* screen, const Assets& assets)
{
    // Background, then the about panel, then the hint, in that order, so the hint lies over the
    // veil.
    sdl_blit_at(screen, assets.menu_bg.get(), 0, 0);
    draw_about(screen, assets);
    draw_back_hint(screen, assets);
}

// ---- title menu ----

namespace {

using namespace title_menu_layout;

}  // namespace

void draw_button(SDL_Surface* screen, const Assets& assets, const SDL_Rect& rect, const std::string& text, bool hover)
{
    // Hover changes only the fill; the outline and the label are the same.
    fill_rounded_rect(screen, rect, BUTTON_RADIUS, hover ? BTN_HOVER : BTN_BG);
    draw_rounded_outline(screen, rect, BUTTON_OUTLINE_W, BUTTON_RADIUS, BUTTON_OUTLINE);
    SurfacePtr label = render_text(assets.font.get(), text, WHITE);
    sdl_blit_centered(screen, label.get(), rect.x + rect.w / 2, rect.y + rect.h / 2);
}

void draw_title_menu(SDL_Surface* screen, const Assets& assets, GameState& gs, Io& io, const FrameInput& frame)
{
    sdl_blit_at(screen, assets.menu_bg.get(), 0, 0);
    apply_menu_music_rule(io);
    // Advances the animation clock stored in gs by dt × ANIM_SPEED, so each call moves the
    // animation on.
    gs.title_anim_time += frame.dt * ANIM_SPEED;
    const double t = gs.title_anim_time;

    // Heights stay fractional until something is placed.
    const double float_y = TITLE_Y + TITLE_BOB * std::sin(t);
    SurfacePtr title = render_text(assets.font_title.get(), "Kluckerhof!", ACCENT);
    // If the title fails to render, its width counts as 0, and both icons are placed around
    // TITLE_CX.
    const int title_w = title ? title->w : 0;
    const int title_left = TITLE_CX - title_w / 2;
    const int title_right = title_left + title_w;
    // The title's height is float_y cut to an int, so it moves only when the whole pixel changes.
    sdl_blit_centered(screen, title.get(), TITLE_CX, static_cast<int>(float_y));

    // The sway runs 1.8 times and the icons' extra bob 1.4 times as fast as the title's bob.
    const double angle = ICON_SWAY * std::sin(1.8 * t);
    const int icon_y = static_cast<int>(float_y + ICON_BOB * std::sin(1.4 * t));
    // Turned anew every frame: the box of the turned picture changes with the angle.
    SurfacePtr right(rotozoomSurface(assets.chicken_icon_custom_right.get(), angle, ICON_ZOOM, SMOOTHING_ON));
    SurfacePtr left(rotozoomSurface(assets.chicken_icon_custom_left.get(), angle, ICON_ZOOM, SMOOTHING_ON));
    // The right icon starts ICON_GAP past the title's right edge, and the left icon ends ICON_GAP
    // before its left edge; both are centred on icon_y.
    if (right) sdl_blit_at(screen, right.get(), title_right + ICON_GAP, icon_y - right->h / 2);
    if (left) sdl_blit_at(screen, left.get(), title_left - ICON_GAP - left->w, icon_y - left->h / 2);

    // A button is drawn lit while the mouse lies inside its rectangle.
    for (const Button& button : BUTTONS)
        draw_button(screen, assets, button.rect, button.label,
                    rect_contains(button.rect, frame.mouse_pos.x, frame.mouse_pos.y));

    SurfacePtr keys = render_text(assets.font.get(), "Wähle per Klick oder Taste: E / M / H / S", WHITE);
    sdl_blit_centered(screen, keys.get(), TITLE_CX, KEY_LINE_Y);
}

// ---- overlay ----

namespace {

using namespace overlay_layout;

}  // namespace

void draw_overlay(SDL_Surface* screen, const Assets& assets, const std::string& title, const std::string& subtitle,
                  SDL_Color color, SDL_Surface* image)
{
    if (image) {
        // The image is scaled smoothly to the full frame and blitted over the board drawn before
        // it.
        SurfacePtr scaled = scale_smooth(image, SCREEN_W, SCREEN_H);
        sdl_blit_at(screen, scaled.get(), 0, 0);
    } else {
        // Without an image, the board stays visible under a veil of VEIL_ALPHA.
        sdl_draw_veil(screen, VEIL_ALPHA);
    }

    SurfacePtr title_img = render_text(assets.font_big.get(), title, color);
    SurfacePtr subtitle_img = render_text(assets.font.get(), subtitle, WHITE);
    const int title_h = title_img ? title_img->h : 0;
    // For example, a 50-pixel title with MARGIN 20 gives 90; a 30-pixel subtitle with LINE_GAP 10
    // adds 40, making 130. Without a subtitle, only the title and margins count.
    int panel_h = title_h + 2 * MARGIN;
    if (subtitle_img) panel_h += LINE_GAP + subtitle_img->h;

    // The frame is drawn onto the layer, replacing its pixels, so it stays opaque in the blit.
    SurfacePtr panel = make_alpha_layer(PANEL_W, panel_h);
    // Without the layer, neither the panel nor the texts are drawn.
    if (!panel) return;
    // The whole layer is filled with PANEL at PANEL_ALPHA, so the panel lets the scene show
    // through.
    SDL_FillRect(panel.get(), nullptr, SDL_MapRGBA(panel->format, PANEL.r, PANEL.g, PANEL.b, PANEL_ALPHA));
    draw_rounded_outline(panel.get(), {0, 0, PANEL_W, panel_h}, FRAME_W, FRAME_RADIUS, FRAME);
    sdl_blit_centered(screen, panel.get(), PANEL_CX, PANEL_CY);

    // The same integer halving as sdl_blit_centered, so the texts line up with the panel that was
    // blitted.
    const int panel_top = PANEL_CY - panel_h / 2;
    const int title_top = panel_top + MARGIN;
    if (title_img) sdl_blit_at(screen, title_img.get(), PANEL_CX - title_img->w / 2, title_top);
    // The subtitle sits LINE_GAP below the title's bottom, centred on PANEL_CX.
    if (subtitle_img)
        sdl_blit_at(screen, subtitle_img.get(), PANEL_CX - subtitle_img->w / 2, title_top + title_h + LINE_GAP);
}

// ---- draw dispatch ----

void draw_screen(SDL_Surface* screen, const Assets& assets, GameState& gs, Io& io, const FrameInput& frame)
{
    // The play screen and the three message screens all draw the board first. Each of those
    // draw_game calls advances the pops by dt.
    switch (gs.state) {
    case ScreenState::intro: draw_intro(screen, assets, gs); break;
    case ScreenState::menu: draw_title_menu(screen, assets, gs, io, frame); break;
    case ScreenState::playing:
        draw_game(screen, assets, gs, io.pointer(), frame.dt);
        draw_music_line(screen, assets, gs.music_on);
        break;
    case ScreenState::gameover:
        draw_game(screen, assets, gs, io.pointer(), frame.dt);
        draw_overlay(screen, assets, "Du hast es nicht geschafft.", "Drücke [R] für einen neuen Versuch.", RED,
                     assets.gameover_bg.get());
        break;
    case ScreenState::victory:
        draw_game(screen, assets, gs, io.pointer(), frame.dt);
        draw_overlay(screen, assets, "Du hast alle Hühner gerettet!", "Drücke [Enter] für Highscore", ACCENT,
                     assets.victory_bg.get());
        break;
    case ScreenState::enter_name:
        draw_game(screen, assets, gs, io.pointer(), frame.dt);
        // No colour and no image are given, so the defaults apply: an ACCENT title over a veil.
        draw_overlay(screen, assets, "Gib deinen Namen ein:", "Name: " + gs.name_input);
        break;
    case ScreenState::highscore: draw_highscore_screen(screen, assets, gs, io); break;
    case ScreenState::about: draw_about_screen(screen, assets); break;
    }
}

}  // namespace reference
