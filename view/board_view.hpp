// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The play screen: board, ghost of the pair in hand, preview, counters and the clear animations.

#include "game/assets.hpp"
#include "game/state.hpp"
#include "view/layout.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <optional>
#include <vector>

// Where and how the board view paints. The tests' reference painters read the same values.
namespace board_view_layout {

inline constexpr int PANEL_RADIUS = 16;
inline constexpr int CELL_RADIUS = 12;
inline constexpr SDL_Color EMPTY_CELL{60, 65, 80, 255};

// The board panel reaches 6 pixels beyond the cells on every side.
inline constexpr SDL_Rect BOARD_PANEL{PADDING - 6, PADDING - 6, GRID_W * TILE_SIZE + 12, GRID_H * TILE_SIZE + 12};
inline constexpr SDL_Rect INFO_PANEL{PADDING - 6, GRID_H * TILE_SIZE + 2 * PADDING - 6, GRID_W * TILE_SIZE + 12,
                              INFO_PANEL_H};

// The column right of the board, in the window's extra 240 pixels.
inline constexpr int SIDE_X = GRID_W * TILE_SIZE + 2 * PADDING + 20;  // 492
inline constexpr SDL_Point NEXT_LABEL{SIDE_X, 30};
inline constexpr int PREVIEW_TOP = 60;
inline constexpr SDL_Point MUSIC_LINE{SIDE_X, 215};
inline constexpr SDL_Point RESCUED_LINE{30, 482};
inline constexpr SDL_Point MOVES_LINE{30, 512};

inline constexpr Uint8 GHOST_FITS_OPACITY = 140;
inline constexpr Uint8 GHOST_MISFIT_OPACITY = 180;

inline constexpr double POP_MS = 220.0;

}  // namespace board_view_layout

// `pointer` is the pointer position read at drawing time; it places the ghost.
void draw_game(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, SDL_Point pointer,
               int dt);
void draw_chicken(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const SDL_Rect& rect, int chicken_id,
                  Uint8 opacity = 255, std::optional<SDL_Color> tint = std::nullopt);
void update_and_draw_pop_effects(SDL_Surface* screen, const Assets& assets, std::vector<PopEffect>& pop_effects,
                                 int dt);
// What update_and_draw_pop_effects does to the records, for a frame where the view is hidden.
void advance_pop_effects(std::vector<PopEffect>& pop_effects, int dt);
// Everything a board screen shows while no clear animation runs, for keeping its frame.
BoardFrame board_frame(const GameState& gs, SDL_Point pointer);
// The line under the preview that shows the music setting; drawn in `playing` only.
void draw_music_line(SDL_Surface* screen, const Assets& assets, ViewCache& cache, bool music_on);
