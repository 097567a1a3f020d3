// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/intro.hpp"

#include "view/canvas.hpp"
#include "view/palette.hpp"

using namespace intro_layout;

namespace {

// Centred on (cx, cy) as blit_centered places a fractional centre.
int corner(double centre, int size) { return static_cast<int>(centre - size / 2); }

void draw_intro(const Canvas& c, const Assets& assets, const IntroFrame& frame)
{
    c.blit(assets.intro_bg, {0, 0});
    for (const IntroLine& placed : frame.lines) {
        // Each pass is blended onto what the passes before it left, so they cannot be merged into
        // one image without changing pixels.
        SDL_Surface* outline = c.text(assets.font.get(), intro_text[placed.line], BLACK);
        SDL_Surface* text = c.text(assets.font.get(), intro_text[placed.line], WHITE);
        for (std::size_t k = 0; k < OUTLINE_OFFSETS.size(); ++k) c.blit(outline, {placed.left[k], placed.top[k]});
        c.blit(text, {placed.left.back(), placed.top.back()});
    }
}

}  // namespace

IntroFrame place_intro(const Canvas& c, const Assets& assets, const IntroScene& scene)
{
    IntroFrame frame;
    const double cx = SCREEN_W / 2;
    for (std::size_t i = 0; i < intro_text.size(); ++i) {
        SDL_Surface* outline = c.text(assets.font.get(), intro_text[i], BLACK);
        SDL_Surface* text = c.text(assets.font.get(), intro_text[i], WHITE);
        if (!text || !outline) continue;
        const double cy = scene.y + LINE_SPACING * static_cast<double>(i);
        IntroLine placed{static_cast<int>(i), {}, {}};
        bool reaches_in = false;
        for (std::size_t k = 0; k <= OUTLINE_OFFSETS.size(); ++k) {
            SDL_Surface* pass = k < OUTLINE_OFFSETS.size() ? outline : text;
            const SDL_Point d = k < OUTLINE_OFFSETS.size() ? OUTLINE_OFFSETS[k] : SDL_Point{0, 0};
            placed.left[k] = corner(cx + d.x, pass->w);
            placed.top[k] = corner(cy + d.y, pass->h);
            reaches_in = reaches_in || (placed.top[k] < SCREEN_H && placed.top[k] + pass->h > 0);
        }
        // A line wholly above or below the window draws nothing.
        if (reaches_in) frame.lines.push_back(placed);
    }
    return frame;
}

void paint_intro(const Canvas& c, const Assets& assets, const IntroScene& scene)
{
    const IntroFrame frame = place_intro(c, assets, scene);
    c.unless_shown(frame, [&] { draw_intro(c, assets, frame); });
}
