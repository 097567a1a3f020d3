// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/message.hpp"

#include "view/draw.hpp"

using namespace message_layout;

// Layers are drawn in order, each over the last: the board when the scene has one, then either the
// picture stretched to the whole window or a veil of alpha VEIL_ALPHA, then the panel and its
// text.
void draw_message(DrawList& list, const Assets& assets, const MessageScene& scene)
{
    if (scene.board) draw_board(list, assets, *scene.board);
    if (scene.picture)
        draw_scaled(list, scene.picture, {0, 0, SCREEN_W, SCREEN_H});
    else
        draw_veil(list, {0, 0, SCREEN_W, SCREEN_H}, {0, 0, 0, VEIL_ALPHA});

    TTF_Font* font_big = assets.font_big.get();
    TTF_Font* font = assets.font.get();
    const SDL_Point title = text_size(font_big, scene.title);
    const SDL_Point subtitle = text_size(font, scene.subtitle);
    // The panel fits its text: a title 40 pixels high and a subtitle 24 high give 40 + 2 * 20 + 15
    // + 24 = 119 pixels, while a subtitle of no height adds no gap.
    int panel_h = title.y + 2 * MARGIN;
    if (subtitle.y > 0) panel_h += LINE_GAP + subtitle.y;

    // A see-through panel inside an opaque frame; the frame's rounded corners leave the panel's
    // square ones showing.
    const SDL_Rect panel{PANEL_CX - PANEL_W / 2, PANEL_CY - panel_h / 2, PANEL_W, panel_h};
    draw_veil(list, panel, {PANEL.r, PANEL.g, PANEL.b, PANEL_ALPHA});
    draw_rounded_outline(list, panel, FRAME_W, FRAME_RADIUS, FRAME);

    const int title_top = panel.y + MARGIN;
    draw_text(list, font_big, scene.title, scene.color, {PANEL_CX - title.x / 2, title_top});
    draw_text(list, font, scene.subtitle, WHITE, {PANEL_CX - subtitle.x / 2, title_top + title.y + LINE_GAP});
}

DrawList paint_message(const Assets& assets, const MessageScene& scene)
{
    DrawList list;
    draw_message(list, assets, scene);
    return list;
}
