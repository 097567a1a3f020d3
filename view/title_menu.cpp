// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/title_menu.hpp"

#include "view/draw.hpp"
#include "view/palette.hpp"

#include <cmath>

using namespace title_menu_layout;

// Tests the buttons in BUTTONS order, so the first one containing the pointer wins. A pointer
// outside every button gives nullopt.
std::optional<int> button_at(SDL_Point pointer)
{
    for (std::size_t i = 0; i < BUTTONS.size(); ++i)
        if (rect_contains(BUTTONS[i].rect, pointer.x, pointer.y)) return static_cast<int>(i);
    return std::nullopt;
}

void draw_button(DrawList& list, const Assets& assets, const SDL_Rect& rect, const std::string& text, bool lit)
{
    // Fill before outline, so the outline lies on top. The label is centred on the rect's
    // midpoint, using integer halves.
    draw_rounded_rect(list, rect, BUTTON_RADIUS, lit ? BTN_HOVER : BTN_BG);
    draw_rounded_outline(list, rect, BUTTON_OUTLINE_W, BUTTON_RADIUS, BUTTON_OUTLINE);
    draw_text_centred(list, assets.font.get(), text, WHITE, rect.x + rect.w / 2, rect.y + rect.h / 2);
}

namespace {

// The title bobbing between the two chickens, which sway and bob a little out of step with it.
void draw_title(DrawList& list, const Assets& assets, double t)
{
    // Heights stay fractional until something is placed.
    const double float_y = TITLE_Y + TITLE_BOB * std::sin(t);
    TTF_Font* font = assets.font_title.get();
    // The title is measured so that the chickens can be placed against its edges. With a width of
    // 300, title_left is TITLE_CX - 150 and title_right is TITLE_CX + 150.
    const SDL_Point title = text_size(font, "Kluckerhof!");
    const int title_left = TITLE_CX - title.x / 2;
    const int title_right = title_left + title.x;
    draw_text(list, font, "Kluckerhof!", ACCENT, {title_left, static_cast<int>(float_y) - title.y / 2});

    // The sway runs at 1.8 t and the bob at 1.4 t against the title's t, so the chickens drift out
    // of step with it. Both chickens share one angle.
    const double angle = ICON_SWAY * std::sin(1.8 * t);
    const int icon_y = static_cast<int>(float_y + ICON_BOB * std::sin(1.4 * t));
    SDL_Surface* right = assets.chicken_icon_custom_right.get();
    // The turned box grows with the angle, so its size is taken before placing. The right
    // chicken's left edge sits ICON_GAP past the title. The left chicken's right edge sits
    // ICON_GAP before it.
    const SDL_Point right_size = rotated_size(right, angle, ICON_ZOOM);
    draw_rotated(list, right, angle, ICON_ZOOM, {title_right + ICON_GAP, icon_y - right_size.y / 2});
    SDL_Surface* left = assets.chicken_icon_custom_left.get();
    const SDL_Point left_size = rotated_size(left, angle, ICON_ZOOM);
    draw_rotated(list, left, angle, ICON_ZOOM, {title_left - ICON_GAP - left_size.x, icon_y - left_size.y / 2});
}

}  // namespace

DrawList paint_title_menu(const Assets& assets, const MenuScene& scene)
{
    DrawList list;
    // Steps draw in list order, so the background goes first.
    draw_picture(list, assets.menu_bg.get(), {0, 0});
    draw_title(list, assets, scene.anim_time);
    for (std::size_t i = 0; i < BUTTONS.size(); ++i)
        draw_button(list, assets, BUTTONS[i].rect, BUTTONS[i].label, scene.lit_button == static_cast<int>(i));
    draw_text_centred(list, assets.font.get(), "Wähle per Klick oder Taste: E / M / H / S", WHITE, TITLE_CX,
                      KEY_LINE_Y);
    return list;
}
