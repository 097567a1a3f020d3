// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/intro.hpp"

#include "view/draw.hpp"
#include "view/palette.hpp"

using namespace intro_layout;

namespace {

// Centred on (cx, cy) as a fractional centre is: the corner is cut toward zero once it is formed.
int corner(double centre, int size) { return static_cast<int>(centre - size / 2); }

}  // namespace

DrawList paint_intro(const Assets& assets, const IntroScene& scene)
{
    DrawList list;
    draw_picture(list, assets.intro_bg, {0, 0});
    TTF_Font* font = assets.font.get();
    const double cx = SCREEN_W / 2;
    for (std::size_t i = 0; i < intro_text.size(); ++i) {
        // The outline and the text are one text in two colours, so of one size; an empty line
        // draws nothing.
        const SDL_Point size = text_size(font, intro_text[i]);
        if (size.x <= 0 || size.y <= 0) continue;
        const double cy = scene.y + LINE_SPACING * static_cast<double>(i);
        bool reaches_in = false;
        for (const SDL_Point d : OUTLINE_OFFSETS) {
            const int top = corner(cy + d.y, size.y);
            reaches_in = reaches_in || (top < SCREEN_H && top + size.y > 0);
        }
        const int text_top = corner(cy, size.y);
        reaches_in = reaches_in || (text_top < SCREEN_H && text_top + size.y > 0);
        // A line wholly above or below the window draws nothing.
        if (!reaches_in) continue;
        // Each pass is blended onto what the passes before it left, so they cannot be merged into
        // one picture without changing pixels.
        for (const SDL_Point d : OUTLINE_OFFSETS)
            draw_text(list, font, intro_text[i], BLACK, {corner(cx + d.x, size.x), corner(cy + d.y, size.y)});
        draw_text(list, font, intro_text[i], WHITE, {corner(cx, size.x), text_top});
    }
    return list;
}
