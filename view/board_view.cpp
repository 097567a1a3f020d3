// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/board_view.hpp"

#include "view/canvas.hpp"
#include "view/palette.hpp"

#include <string>

using namespace board_view_layout;

namespace {

void draw_text(const Canvas& c, const Assets& assets, const std::string& text, SDL_Color color, SDL_Point at)
{
    c.blit(c.text(assets.font.get(), text, color), at);
}

void draw_cell(const Canvas& c, const Assets& assets, const SDL_Rect& rect, int chicken)
{
    if (chicken < 0)
        c.rounded_rect(rect, CELL_RADIUS, EMPTY_CELL);
    else
        c.blit(assets.chicken_images[chicken].get(), {rect.x, rect.y});
}

void draw_ghost(const Canvas& c, const Assets& assets, const BoardScene& scene)
{
    if (!scene.ghost) return;
    const BoardCell cell = *scene.ghost;
    const bool fits = can_place(scene.grid, cell.x, cell.y, scene.hand);
    // The second cell may hang off the board; it is painted there all the same.
    for (const PairCell& p : scene.hand) {
        const SDL_Rect rect = cell_rect(cell.x + p.ox, cell.y + p.oy);
        SDL_Surface* tile = assets.chicken_images[p.type].get();
        if (fits)
            c.blit_faded(tile, {rect.x, rect.y}, GHOST_FITS_OPACITY);
        else
            c.blit_tinted(tile, {rect.x, rect.y}, GHOST_MISFIT_OPACITY, RED);
    }
}

// A pop's picture and where it lies; no picture when it could not be turned.
struct PopPicture {
    SDL_Surface* image = nullptr;
    SDL_Point at{0, 0};
    Uint8 opacity = 0;
};

PopPicture pop_picture(const Canvas& c, const Assets& assets, const PopEffect& pop)
{
    const double scale = 1.0 + 0.25 * (1.0 - pop.t);
    const auto opacity = static_cast<Uint8>(255.0 * (1.0 - pop.t));
    const double angle = 25.0 * pop.t - 12.0;
    SDL_Surface* image = c.turned(assets.chicken_images[pop.img].get(), angle, scale);
    if (!image) return {};
    // Centred half a pitch into the cell, not on the middle of the 68-pixel tile.
    return {image,
            {PADDING + TILE_SIZE * pop.x + TILE_SIZE / 2 - image->w / 2,
             PADDING + TILE_SIZE * pop.y + TILE_SIZE / 2 - image->h / 2},
            opacity};
}

}  // namespace

void draw_board_under_pops(const Canvas& c, const Assets& assets, const BoardScene& scene)
{
    c.fill(BG);
    c.rounded_rect(BOARD_PANEL, PANEL_RADIUS, PANEL);
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) draw_cell(c, assets, cell_rect(x, y), scene.grid[x][y]);
    draw_ghost(c, assets, scene);

    draw_text(c, assets, "Nächstes Paar:", WHITE, NEXT_LABEL);
    for (const PairCell& p : scene.next)
        draw_cell(c, assets, {SIDE_X + TILE_SIZE * p.ox, PREVIEW_TOP + TILE_SIZE * p.oy, TILE_PAINTED, TILE_PAINTED},
                  p.type);

    // Drawn after the ghost, so a ghost cell hanging below row 5 goes under the panel.
    c.rounded_rect(INFO_PANEL, PANEL_RADIUS, PANEL);
    draw_text(c, assets, "Gerettet: " + std::to_string(scene.rescued) + "/" + std::to_string(scene.goal), ACCENT,
              RESCUED_LINE);
    draw_text(c, assets, "Züge: " + std::to_string(scene.moves), WHITE, MOVES_LINE);
}

void draw_pops(const Canvas& c, const Assets& assets, const std::vector<PopEffect>& pops)
{
    for (const PopEffect& pop : pops) {
        const PopPicture picture = pop_picture(c, assets, pop);
        if (picture.image) c.blit_faded(picture.image, picture.at, picture.opacity);
    }
}

std::vector<SDL_Rect> pop_rects(const Canvas& c, const Assets& assets, const std::vector<PopEffect>& pops)
{
    std::vector<SDL_Rect> rects;
    for (const PopEffect& pop : pops) {
        const PopPicture picture = pop_picture(c, assets, pop);
        if (picture.image) rects.push_back({picture.at.x, picture.at.y, picture.image->w, picture.image->h});
    }
    return rects;
}

void draw_board_over_pops(const Canvas& c, const Assets& assets, const BoardScene& scene)
{
    if (scene.music_on)
        draw_text(c, assets, std::string("Musik: ") + (*scene.music_on ? "AN" : "AUS") + "  (Taste M)", GREY,
                  MUSIC_LINE);
}

void draw_board(const Canvas& c, const Assets& assets, const BoardScene& scene)
{
    draw_board_under_pops(c, assets, scene);
    draw_pops(c, assets, scene.pops);
    draw_board_over_pops(c, assets, scene);
}

void paint_play(const Canvas& c, const Assets& assets, const BoardScene& scene)
{
    if (!scene.pops.empty()) {
        draw_board(c, assets, scene);
        return;
    }
    const auto draw = [&] { draw_board(c, assets, scene); };
    c.keep_frame(scene, std::cref(draw));
}
