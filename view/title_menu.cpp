// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/title_menu.hpp"

#include "view/canvas.hpp"
#include "view/palette.hpp"

#include <cmath>

using namespace title_menu_layout;

std::optional<int> button_at(SDL_Point pointer)
{
    for (std::size_t i = 0; i < BUTTONS.size(); ++i)
        if (rect_contains(BUTTONS[i].rect, pointer.x, pointer.y)) return static_cast<int>(i);
    return std::nullopt;
}

void draw_button(const Canvas& c, const Assets& assets, const SDL_Rect& rect, const std::string& text, bool lit)
{
    c.rounded_rect(rect, BUTTON_RADIUS, lit ? BTN_HOVER : BTN_BG);
    c.rounded_outline(rect, BUTTON_OUTLINE_W, BUTTON_RADIUS, BUTTON_OUTLINE);
    blit_centered(c, c.text(assets.font.get(), text, WHITE), rect.x + rect.w / 2, rect.y + rect.h / 2);
}

void paint_title_menu(const Canvas& c, const Assets& assets, const MenuScene& scene)
{
    c.blit(assets.menu_bg.get(), {0, 0});
    const double t = scene.anim_time;

    // Heights stay fractional until something is placed.
    const double float_y = TITLE_Y + TITLE_BOB * std::sin(t);
    SDL_Surface* title = c.text(assets.font_title.get(), "Kluckerhof!", ACCENT);
    const int title_w = title ? title->w : 0;
    const int title_left = TITLE_CX - title_w / 2;
    const int title_right = title_left + title_w;
    blit_centered(c, title, TITLE_CX, static_cast<int>(float_y));

    const double angle = ICON_SWAY * std::sin(1.8 * t);
    const int icon_y = static_cast<int>(float_y + ICON_BOB * std::sin(1.4 * t));
    SDL_Surface* right = c.turned(assets.chicken_icon_custom_right.get(), angle, ICON_ZOOM);
    SDL_Surface* left = c.turned(assets.chicken_icon_custom_left.get(), angle, ICON_ZOOM);
    if (right) c.blit(right, {title_right + ICON_GAP, icon_y - right->h / 2});
    if (left) c.blit(left, {title_left - ICON_GAP - left->w, icon_y - left->h / 2});

    for (std::size_t i = 0; i < BUTTONS.size(); ++i)
        draw_button(c, assets, BUTTONS[i].rect, BUTTONS[i].label, scene.lit_button == static_cast<int>(i));

    blit_centered(c, c.text(assets.font.get(), "Wähle per Klick oder Taste: E / M / H / S", WHITE), TITLE_CX,
                  KEY_LINE_Y);
}
