#pragma once
// The play screen: board, ghost of the pair in hand, preview, counters and the clear animations.

#include "game/assets.hpp"
#include "game/state.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <optional>
#include <vector>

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
