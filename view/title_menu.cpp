// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/title_menu.hpp"

#include "game/audio.hpp"
#include "view/draw.hpp"
#include "view/turn.hpp"
#include "view/layout.hpp"
#include "view/palette.hpp"

#include <array>
#include <cmath>

using namespace title_menu_layout;

void draw_button(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const SDL_Rect& rect,
                 const std::string& text, bool hover)
{
    fill_rounded_rect(screen, rect, BUTTON_RADIUS, hover ? BTN_HOVER : BTN_BG);
    draw_rounded_outline(screen, rect, BUTTON_OUTLINE_W, BUTTON_RADIUS, BUTTON_OUTLINE);
    blit_centered(screen, cached_text(cache, assets.font.get(), text, WHITE), rect.x + rect.w / 2, rect.y + rect.h / 2);
}

void draw_title_menu(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, Io& io,
                     const FrameInput& frame)
{
    blit_at(screen, assets.menu_bg.get(), 0, 0);
    apply_menu_music_rule(io);
    gs.title_anim_time += frame.dt * ANIM_SPEED;
    const double t = gs.title_anim_time;

    // Heights stay fractional until something is placed.
    const double float_y = TITLE_Y + TITLE_BOB * std::sin(t);
    SDL_Surface* title = cached_text(cache, assets.font_title.get(), "Kluckerhof!", ACCENT);
    const int title_w = title ? title->w : 0;
    const int title_left = TITLE_CX - title_w / 2;
    const int title_right = title_left + title_w;
    blit_centered(screen, title, TITLE_CX, static_cast<int>(float_y));

    const double angle = ICON_SWAY * std::sin(1.8 * t);
    const int icon_y = static_cast<int>(float_y + ICON_BOB * std::sin(1.4 * t));
    // Turned anew every frame: the box of the turned picture changes with the angle.
    SurfacePtr right = rotozoom_smooth(assets.chicken_icon_custom_right.get(), angle, ICON_ZOOM);
    SurfacePtr left = rotozoom_smooth(assets.chicken_icon_custom_left.get(), angle, ICON_ZOOM);
    if (right) blit_at(screen, right.get(), title_right + ICON_GAP, icon_y - right->h / 2);
    if (left) blit_at(screen, left.get(), title_left - ICON_GAP - left->w, icon_y - left->h / 2);

    for (const Button& button : BUTTONS)
        draw_button(screen, assets, cache, button.rect, button.label,
                    rect_contains(button.rect, frame.mouse_pos.x, frame.mouse_pos.y));

    blit_centered(screen, cached_text(cache, assets.font.get(), "Wähle per Klick oder Taste: E / M / H / S", WHITE),
                  TITLE_CX, KEY_LINE_Y);
}
