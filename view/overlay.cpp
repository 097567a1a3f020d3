// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/overlay.hpp"

#include "view/draw.hpp"
#include "view/layout.hpp"

using namespace overlay_layout;

namespace {

// The picture scaled to the window, made once; scaling a picture to its own size copies it.
SDL_Surface* window_picture(ViewCache& cache, SDL_Surface* image)
{
    if (image->w == SCREEN_W && image->h == SCREEN_H) return image;
    return kept(cache, cache.window_pictures, image, [&] { return scale_smooth(image, SCREEN_W, SCREEN_H); }).get();
}

// The panel depends on its height alone; the frame is drawn onto the layer, replacing its pixels,
// so it stays opaque in the blit.
SDL_Surface* panel_layer(ViewCache& cache, int panel_h)
{
    return kept(cache, cache.overlay_panels, panel_h, [&] {
               SurfacePtr panel = make_alpha_layer(PANEL_W, panel_h);
               if (panel) {
                   SDL_FillRect(panel.get(), nullptr,
                                SDL_MapRGBA(panel->format, PANEL.r, PANEL.g, PANEL.b, PANEL_ALPHA));
                   draw_rounded_outline(panel.get(), {0, 0, PANEL_W, panel_h}, FRAME_W, FRAME_RADIUS, FRAME);
               }
               return panel;
           }).get();
}

}  // namespace

bool overlay_picture_hides_all(ViewCache& cache, SDL_Surface* image)
{
    return kept(cache, cache.opaque_pictures, image, [&] {
        SDL_Surface* picture = window_picture(cache, image);
        return picture && is_opaque(picture);
    });
}

void draw_overlay(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const std::string& title,
                  const std::string& subtitle, SDL_Color color, SDL_Surface* image)
{
    if (image)
        blit_at(screen, window_picture(cache, image), 0, 0);
    else
        draw_veil(screen, VEIL_ALPHA);

    SDL_Surface* title_img = cached_text(cache, assets.font_big.get(), title, color);
    SDL_Surface* subtitle_img = cached_text(cache, assets.font.get(), subtitle, WHITE);
    const int title_h = title_img ? title_img->h : 0;
    int panel_h = title_h + 2 * MARGIN;
    if (subtitle_img) panel_h += LINE_GAP + subtitle_img->h;

    SDL_Surface* panel = panel_layer(cache, panel_h);
    if (!panel) return;
    blit_centered(screen, panel, PANEL_CX, PANEL_CY);

    const int panel_top = PANEL_CY - panel_h / 2;
    const int title_top = panel_top + MARGIN;
    if (title_img) blit_at(screen, title_img, PANEL_CX - title_img->w / 2, title_top);
    if (subtitle_img) blit_at(screen, subtitle_img, PANEL_CX - subtitle_img->w / 2, title_top + title_h + LINE_GAP);
}
