// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/intro.hpp"

#include "view/canvas.hpp"
#include "view/palette.hpp"

#include <algorithm>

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

// The rectangle every pass of the line lies in.
SDL_Rect line_area(const IntroLine& placed)
{
    const auto [left, right] = std::minmax_element(placed.left.begin(), placed.left.end());
    const auto [top, bottom] = std::minmax_element(placed.top.begin(), placed.top.end());
    return {*left, *top, *right - *left + placed.w, *bottom - *top + placed.h};
}

// Whether the picture, drawn from the window's corner, replaces every pixel of the window: it
// covers the window and is copied rather than blended, or blended but opaque.
bool hides_window(const Canvas& c, SDL_Surface* picture)
{
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(picture, &mode);
    return picture->w >= SCREEN_W && picture->h >= SCREEN_H && (mode == SDL_BLENDMODE_NONE || c.opaque(picture));
}

// Only a picture that hides the window leaves every pixel around the lines alike from frame to
// frame; one that does not is blended onto the frame before, so such a story is drawn whole.
Motion intro_motion(const Canvas& c, const Assets& assets, const IntroFrame& frame)
{
    if (!assets.intro_bg || !hides_window(c, assets.intro_bg)) return {IntroStill{}, {{0, 0, SCREEN_W, SCREEN_H}}};
    Motion motion{IntroStill{}, {}};
    for (const IntroLine& placed : frame.lines) motion.areas.push_back(line_area(placed));
    return motion;
}

}  // namespace

IntroFrame place_intro(const Canvas& c, const Assets& assets, const IntroScene& scene)
{
    IntroFrame frame;
    const double cx = SCREEN_W / 2;
    for (std::size_t i = 0; i < intro_text.size(); ++i) {
        // The outline and the text are one text in two colours, so of one size; an empty line
        // has no picture and draws nothing.
        const SDL_Point size = c.text_size(assets.font.get(), intro_text[i]);
        if (size.x <= 0 || size.y <= 0) continue;
        const double cy = scene.y + LINE_SPACING * static_cast<double>(i);
        IntroLine placed{static_cast<int>(i), {}, {}, size.x, size.y};
        bool reaches_in = false;
        for (std::size_t k = 0; k <= OUTLINE_OFFSETS.size(); ++k) {
            const SDL_Point d = k < OUTLINE_OFFSETS.size() ? OUTLINE_OFFSETS[k] : SDL_Point{0, 0};
            placed.left[k] = corner(cx + d.x, size.x);
            placed.top[k] = corner(cy + d.y, size.y);
            reaches_in = reaches_in || (placed.top[k] < SCREEN_H && placed.top[k] + size.y > 0);
        }
        // A line wholly above or below the window draws nothing.
        if (reaches_in) frame.lines.push_back(placed);
    }
    return frame;
}

void paint_intro(const Canvas& c, const Assets& assets, const IntroScene& scene)
{
    const IntroFrame frame = place_intro(c, assets, scene);
    c.unless_shown(frame, intro_motion(c, assets, frame), [&] { draw_intro(c, assets, frame); });
}
