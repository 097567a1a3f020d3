#include "view/overlay.hpp"

#include "view/draw.hpp"
#include "view/layout.hpp"

namespace {

constexpr Uint8 VEIL_ALPHA = 180;
constexpr int PANEL_W = SCREEN_W * 8 / 10;  // 569
constexpr int PANEL_CX = SCREEN_W / 2;
constexpr int PANEL_CY = SCREEN_H / 2 - 20;
constexpr int MARGIN = 20;    // above the title and below the last line
constexpr int LINE_GAP = 15;  // between title and subtitle
constexpr Uint8 PANEL_ALPHA = 200;
constexpr SDL_Color FRAME{40, 40, 50, 255};
constexpr int FRAME_W = 4;
constexpr int FRAME_RADIUS = 18;

}  // namespace

void draw_overlay(SDL_Surface* screen, const Assets& assets, const std::string& title, const std::string& subtitle,
                  SDL_Color color, SDL_Surface* image)
{
    if (image) {
        SurfacePtr scaled = scale_smooth(image, SCREEN_W, SCREEN_H);
        blit_at(screen, scaled.get(), 0, 0);
    } else {
        draw_veil(screen, VEIL_ALPHA);
    }

    SurfacePtr title_img = render_text(assets.font_big.get(), title, color);
    SurfacePtr subtitle_img = render_text(assets.font.get(), subtitle, WHITE);
    const int title_h = title_img ? title_img->h : 0;
    int panel_h = title_h + 2 * MARGIN;
    if (subtitle_img) panel_h += LINE_GAP + subtitle_img->h;

    // The frame is drawn onto the layer, replacing its pixels, so it stays opaque in the blit.
    SurfacePtr panel = make_alpha_layer(PANEL_W, panel_h);
    if (!panel) return;
    SDL_FillRect(panel.get(), nullptr, SDL_MapRGBA(panel->format, PANEL.r, PANEL.g, PANEL.b, PANEL_ALPHA));
    draw_rounded_outline(panel.get(), {0, 0, PANEL_W, panel_h}, FRAME_W, FRAME_RADIUS, FRAME);
    blit_centered(screen, panel.get(), PANEL_CX, PANEL_CY);

    const int panel_top = PANEL_CY - panel_h / 2;
    const int title_top = panel_top + MARGIN;
    if (title_img) blit_at(screen, title_img.get(), PANEL_CX - title_img->w / 2, title_top);
    if (subtitle_img)
        blit_at(screen, subtitle_img.get(), PANEL_CX - subtitle_img->w / 2, title_top + title_h + LINE_GAP);
}
