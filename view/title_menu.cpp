// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/title_menu.hpp"

#include "view/canvas.hpp"
#include "view/palette.hpp"
#include "view/turn.hpp"

#include <cmath>
#include <vector>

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

namespace {

// A chicken as placed this frame: its picture before it is turned, and the turned picture's box.
struct TurnedIcon {
    SDL_Surface* picture = nullptr;
    SDL_Rect box{};
};

// The moving part of the menu as placed this frame; a picture may be null.
struct TitlePlacement {
    SDL_Surface* title = nullptr;
    SDL_Point title_at{};
    double angle = 0.0;  // degrees, both chickens'
    TurnedIcon right;
    TurnedIcon left;
};

TitlePlacement place_title(const Canvas& c, const Assets& assets, double t)
{
    TitlePlacement placed;
    // Heights stay fractional until something is placed.
    const double float_y = TITLE_Y + TITLE_BOB * std::sin(t);
    placed.title = c.text(assets.font_title.get(), "Kluckerhof!", ACCENT);
    const int title_w = placed.title ? placed.title->w : 0;
    const int title_left = TITLE_CX - title_w / 2;
    const int title_right = title_left + title_w;
    if (placed.title)
        placed.title_at = {TITLE_CX - placed.title->w / 2, static_cast<int>(float_y) - placed.title->h / 2};

    placed.angle = ICON_SWAY * std::sin(1.8 * t);
    const int icon_y = static_cast<int>(float_y + ICON_BOB * std::sin(1.4 * t));
    // Turned anew on every frame, so not made as pictures: the canvas blends them as it turns them.
    const auto icon = [&](SDL_Surface* picture) {
        const SDL_Point size = turned_size(picture, placed.angle, ICON_ZOOM);
        return TurnedIcon{picture, {0, icon_y - size.y / 2, size.x, size.y}};
    };
    placed.right = icon(assets.chicken_icon_custom_right.get());
    placed.right.box.x = title_right + ICON_GAP;
    placed.left = icon(assets.chicken_icon_custom_left.get());
    placed.left.box.x = title_left - ICON_GAP - placed.left.box.w;
    return placed;
}

// Where the title and the chickens lie, each apart: the gaps between them stand still. The title
// is one picture wherever it bobs, and it bobs by a pixel only every few frames; the chickens turn
// on every frame.
Motion title_motion(const TitlePlacement& placed, std::optional<int> lit)
{
    Motion motion{MenuStill{lit}, {}};
    for (const TurnedIcon& icon : {placed.right, placed.left})
        if (icon.box.w > 0) motion.areas.push_back(icon.box);
    if (placed.title) motion.rigid.push_back({placed.title_at.x, placed.title_at.y, placed.title->w, placed.title->h});
    return motion;
}

void draw_title_menu(const Canvas& c, const Assets& assets, const TitlePlacement& placed, std::optional<int> lit)
{
    c.blit(assets.menu_bg.get(), {0, 0});
    c.blit(placed.title, placed.title_at);
    for (const TurnedIcon& icon : {placed.right, placed.left})
        if (icon.box.w > 0) c.blit_turned(icon.picture, placed.angle, ICON_ZOOM, {icon.box.x, icon.box.y});

    for (std::size_t i = 0; i < BUTTONS.size(); ++i)
        draw_button(c, assets, BUTTONS[i].rect, BUTTONS[i].label, lit == static_cast<int>(i));

    blit_centered(c, c.text(assets.font.get(), "Wähle per Klick oder Taste: E / M / H / S", WHITE), TITLE_CX,
                  KEY_LINE_Y);
}

}  // namespace

void paint_title_menu(const Canvas& c, const Assets& assets, const MenuScene& scene)
{
    const TitlePlacement placed = place_title(c, assets, scene.anim_time);
    c.unless_shown(scene, title_motion(placed, scene.lit_button),
                   [&] { draw_title_menu(c, assets, placed, scene.lit_button); });
}
