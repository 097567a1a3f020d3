// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/intro.hpp"

#include "view/canvas.hpp"
#include "view/palette.hpp"

using namespace intro_layout;

void paint_intro(const Canvas& c, const Assets& assets, const IntroScene& scene)
{
    c.blit(assets.intro_bg, {0, 0});
    const double cx = SCREEN_W / 2;
    for (std::size_t i = 0; i < intro_text.size(); ++i) {
        // Each pass is blended onto what the passes before it left, so they cannot be merged into
        // one image without changing pixels.
        SDL_Surface* outline = c.text(assets.font.get(), intro_text[i], BLACK);
        SDL_Surface* text = c.text(assets.font.get(), intro_text[i], WHITE);
        if (!text) continue;
        const double cy = scene.y + LINE_SPACING * static_cast<double>(i);
        for (const SDL_Point& d : OUTLINE_OFFSETS) blit_centered(c, outline, cx + d.x, cy + d.y);
        blit_centered(c, text, cx, cy);
    }
}
