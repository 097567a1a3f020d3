// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/board_view.hpp"

#include "view/draw.hpp"
#include "view/turn.hpp"
#include "view/layout.hpp"
#include "view/palette.hpp"

#include <algorithm>
#include <string>

using namespace board_view_layout;

namespace {

void draw_text(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const std::string& text, SDL_Color color,
               SDL_Point at)
{
    blit_at(screen, cached_text(cache, assets.font.get(), text, color), at.x, at.y);
}

void draw_ghost(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const GameState& gs, SDL_Point pointer)
{
    const BoardCell cell = board_cell_at(pointer.x, pointer.y);
    if (!on_board(cell)) return;
    const PairCells& cells = gs.current_pair.cells;
    const bool fits = can_place(gs.grid, cell.x, cell.y, cells);
    const Uint8 opacity = fits ? GHOST_FITS_OPACITY : GHOST_MISFIT_OPACITY;
    const std::optional<SDL_Color> tint = fits ? std::nullopt : std::optional<SDL_Color>(RED);
    // The second cell may hang off the board; it is painted there all the same.
    for (const PairCell& c : cells)
        draw_chicken(screen, assets, cache, cell_rect(cell.x + c.ox, cell.y + c.oy), c.type, opacity, tint);
}

void draw_preview(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const Pair& pair)
{
    for (const PairCell& c : pair.cells) {
        const SDL_Rect rect{SIDE_X + TILE_SIZE * c.ox, PREVIEW_TOP + TILE_SIZE * c.oy, TILE_PAINTED, TILE_PAINTED};
        draw_chicken(screen, assets, cache, rect, c.type);
    }
}

}  // namespace

void draw_game(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, SDL_Point pointer,
               int dt)
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, BG.r, BG.g, BG.b));
    fill_rounded_rect(screen, BOARD_PANEL, PANEL_RADIUS, PANEL);
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) draw_chicken(screen, assets, cache, cell_rect(x, y), gs.grid[x][y]);
    draw_ghost(screen, assets, cache, gs, pointer);

    draw_text(screen, assets, cache, "Nächstes Paar:", WHITE, NEXT_LABEL);
    draw_preview(screen, assets, cache, gs.next_pair);

    // Drawn after the ghost, so a ghost cell hanging below row 5 goes under the panel.
    fill_rounded_rect(screen, INFO_PANEL, PANEL_RADIUS, PANEL);
    draw_text(screen, assets, cache,
              "Gerettet: " + std::to_string(gs.rescued) + "/" + std::to_string(gs.GOAL_CHICKENS), ACCENT,
              RESCUED_LINE);
    draw_text(screen, assets, cache, "Züge: " + std::to_string(gs.moves), WHITE, MOVES_LINE);

    update_and_draw_pop_effects(screen, assets, gs.pop_effects, dt);
}

void draw_chicken(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const SDL_Rect& rect, int chicken_id,
                  Uint8 opacity, std::optional<SDL_Color> tint)
{
    if (chicken_id < 0) {
        fill_rounded_rect(screen, rect, CELL_RADIUS, EMPTY_CELL);
        return;
    }
    SDL_Surface* tile = assets.chicken_images[chicken_id].get();
    SDL_Surface* drawn = tile;
    if (tint) {
        // The tile images are shared by every cell, so the tint goes onto a copy, made once.
        drawn = kept(cache, cache.tiles, TileKey{chicken_id, opacity, color_key(*tint)}, [&] {
                    SurfacePtr copy(SDL_DuplicateSurface(tile));
                    if (copy) multiply_by_layer(copy.get(), {tint->r, tint->g, tint->b, opacity});
                    return copy;
                }).get();
        if (!drawn) return;
    }
    blit_with_opacity(screen, drawn, rect.x, rect.y, opacity);
}

void update_and_draw_pop_effects(SDL_Surface* screen, const Assets& assets, std::vector<PopEffect>& pop_effects,
                                 int dt)
{
    // Pops born in one placement share t, and so their turned image when they share a tile.
    struct Turned {
        int img;
        double t;
        Uint8 opacity;
        SurfacePtr image;
    };
    std::vector<Turned> turned;
    for (PopEffect& pop : pop_effects) {
        pop.t += dt / POP_MS;
        if (pop.t >= 1.0) continue;
        auto same = std::find_if(turned.begin(), turned.end(),
                                 [&](const Turned& done) { return done.img == pop.img && done.t == pop.t; });
        if (same == turned.end()) {
            const double scale = 1.0 + 0.25 * (1.0 - pop.t);
            const auto opacity = static_cast<Uint8>(255.0 * (1.0 - pop.t));
            const double angle = 25.0 * pop.t - 12.0;
            SurfacePtr image = rotozoom_smooth(assets.chicken_images[pop.img].get(), angle, scale);
            if (!image) continue;
            same = turned.insert(turned.end(), Turned{pop.img, pop.t, opacity, std::move(image)});
        }
        // Centred half a pitch into the cell, not on the middle of the 68-pixel tile.
        SDL_Surface* image = same->image.get();
        blit_with_opacity(screen, image, PADDING + TILE_SIZE * pop.x + TILE_SIZE / 2 - image->w / 2,
                          PADDING + TILE_SIZE * pop.y + TILE_SIZE / 2 - image->h / 2, same->opacity);
    }
    std::erase_if(pop_effects, [](const PopEffect& pop) { return pop.t >= 1.0; });
}

void advance_pop_effects(std::vector<PopEffect>& pop_effects, int dt)
{
    for (PopEffect& pop : pop_effects) pop.t += dt / POP_MS;
    std::erase_if(pop_effects, [](const PopEffect& pop) { return pop.t >= 1.0; });
}

BoardFrame board_frame(const GameState& gs, SDL_Point pointer)
{
    const auto cells = [](const PairCells& p) {
        return std::array<int, 6>{p[0].ox, p[0].oy, p[0].type, p[1].ox, p[1].oy, p[1].type};
    };
    const BoardCell cell = board_cell_at(pointer.x, pointer.y);
    return {static_cast<int>(gs.state),
            gs.grid,
            cells(gs.current_pair.cells),
            on_board(cell) ? std::optional(std::pair(cell.x, cell.y)) : std::nullopt,
            cells(gs.next_pair.cells),
            gs.rescued,
            gs.GOAL_CHICKENS,
            gs.moves,
            gs.music_on,
            gs.name_input};
}

void draw_music_line(SDL_Surface* screen, const Assets& assets, ViewCache& cache, bool music_on)
{
    draw_text(screen, assets, cache, std::string("Musik: ") + (music_on ? "AN" : "AUS") + "  (Taste M)", GREY,
              MUSIC_LINE);
}
