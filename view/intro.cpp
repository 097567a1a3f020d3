// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/intro.hpp"

#include "view/draw.hpp"
#include "view/layout.hpp"
#include "view/palette.hpp"

#include <array>

using namespace intro_layout;

void draw_intro(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs)
{
    blit_at(screen, assets.intro_bg, 0, 0);
    const double cx = SCREEN_W / 2;
    for (std::size_t i = 0; i < intro_text.size(); ++i) {
        // Each pass is blended onto what the passes before it left, so they cannot be merged into
        // one image without changing pixels; only the renderings are kept.
        SDL_Surface* outline = cached_text(cache, assets.font.get(), intro_text[i], BLACK);
        SDL_Surface* text = cached_text(cache, assets.font.get(), intro_text[i], WHITE);
        if (!text) continue;
        const double cy = gs.intro_y + LINE_SPACING * static_cast<double>(i);
        for (const SDL_Point& d : OUTLINE_OFFSETS) blit_centered(screen, outline, cx + d.x, cy + d.y);
        blit_centered(screen, text, cx, cy);
    }
    gs.intro_y -= SCROLL_PER_FRAME;
}
