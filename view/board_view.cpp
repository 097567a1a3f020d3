// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/board_view.hpp"

#include "view/draw.hpp"
#include "view/palette.hpp"

#include <string>

using namespace board_view_layout;

namespace {

// A negative chicken number marks an empty cell, painted as a rounded rectangle; any other number
// picks its tile picture, drawn from the cell's top-left corner.
void draw_cell(DrawList& list, const Assets& assets, const SDL_Rect& rect, int chicken)
{
    if (chicken < 0)
        draw_rounded_rect(list, rect, CELL_RADIUS, EMPTY_CELL);
    else
        draw_picture(list, assets.chicken_images[chicken].get(), {rect.x, rect.y});
}

void draw_ghost(DrawList& list, const Assets& assets, const BoardScene& scene)
{
    if (!scene.ghost) return;
    const BoardCell cell = *scene.ghost;
    // One verdict for the whole pair, so both ghost tiles appear faded together or tinted red
    // together.
    const bool fits = can_place(scene.grid, cell.x, cell.y, scene.hand);
    // The second cell may hang off the board; it is painted there all the same.
    for (const PairCell& p : scene.hand) {
        const SDL_Rect rect = cell_rect(cell.x + p.ox, cell.y + p.oy);
        SDL_Surface* tile = assets.chicken_images[p.type].get();
        if (fits)
            draw_picture(list, tile, {rect.x, rect.y}, GHOST_FITS_OPACITY);
        else
            draw_tinted(list, tile, {rect.x, rect.y}, GHOST_MISFIT_OPACITY, RED);
    }
    // The frame surrounds only the ghost's anchor cell, grown by CURSOR_MARGIN on each side, so it
    // lies in the gaps around the tile.
    if (scene.cursor) {
        const SDL_Rect rect = cell_rect(cell.x, cell.y);
        draw_rounded_outline(
            list,
            {rect.x - CURSOR_MARGIN, rect.y - CURSOR_MARGIN, rect.w + 2 * CURSOR_MARGIN, rect.h + 2 * CURSOR_MARGIN},
            CURSOR_WIDTH, CURSOR_RADIUS, ACCENT);
    }
}

// A cleared tile grows, rotates and fades as its animation runs, centred half a pitch into its
// cell, not on the middle of the 68-pixel tile.
void draw_pop(DrawList& list, const Assets& assets, const PopEffect& pop)
{
    // At t = 0 the scale is 1.25, the opacity 255 and the angle -12 degrees; at t = 1 they are
    // 1.0, 0 and 13 degrees.
    const double scale = 1.0 + 0.25 * (1.0 - pop.t);
    const auto opacity = static_cast<Uint8>(255.0 * (1.0 - pop.t));
    const double angle = 25.0 * pop.t - 12.0;
    SDL_Surface* tile = assets.chicken_images[pop.img].get();
    const SDL_Point size = rotated_size(tile, angle, scale);
    // A rotated size of zero or less leaves nothing to draw, so no step is added.
    if (size.x <= 0 || size.y <= 0) return;
    // The position subtracts half the rotated size, so the tile turns about the cell's centre
    // whatever its rotated bounds.
    draw_rotated(list, tile, angle, scale,
                 {PADDING + TILE_SIZE * pop.x + TILE_SIZE / 2 - size.x / 2,
                  PADDING + TILE_SIZE * pop.y + TILE_SIZE / 2 - size.y / 2},
                 opacity);
}

}  // namespace

void draw_board(DrawList& list, const Assets& assets, const BoardScene& scene)
{
    TTF_Font* font = assets.font.get();
    // The opaque fill comes first, giving the canvas a cover step from which every dirty rectangle
    // can be drawn afresh.
    draw_fill(list, BG);
    draw_rounded_rect(list, BOARD_PANEL, PANEL_RADIUS, PANEL);
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) draw_cell(list, assets, cell_rect(x, y), scene.grid[x][y]);
    draw_ghost(list, assets, scene);

    draw_text(list, font, "Nächstes Paar:", WHITE, NEXT_LABEL);
    for (const PairCell& p : scene.next)
        draw_cell(list, assets, {SIDE_X + TILE_SIZE * p.ox, PREVIEW_TOP + TILE_SIZE * p.oy, TILE_PAINTED, TILE_PAINTED},
                  p.type);

    // Drawn after the ghost, so a ghost cell hanging below row 5 goes under the panel.
    draw_rounded_rect(list, INFO_PANEL, PANEL_RADIUS, PANEL);
    draw_text(list, font, "Gerettet: " + std::to_string(scene.rescued) + "/" + std::to_string(scene.goal), ACCENT,
              RESCUED_LINE);
    draw_text(list, font, "Züge: " + std::to_string(scene.moves), WHITE, MOVES_LINE);

    // Pops are drawn after both panels, so they lie over them.
    for (const PopEffect& pop : scene.pops) draw_pop(list, assets, pop);
    // Without a value the music line is left out entirely.
    if (scene.music_on)
        draw_text(list, font, std::string("Musik: ") + (*scene.music_on ? "AN" : "AUS") + "  (Taste M)", GREY,
                  MUSIC_LINE);
}

DrawList paint_play(const Assets& assets, const BoardScene& scene)
{
    DrawList list;
    draw_board(list, assets, scene);
    return list;
}
