#pragma once
// The title menu: background, the bobbing title between two swaying chickens, the buttons and
// the line naming the menu keys.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/state.hpp"
#include "view/view_cache.hpp"

#include <SDL.h>

#include <string>

// Also starts the menu music when none plays and advances the title animation by the frame's dt.
void draw_title_menu(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, Io& io,
                     const FrameInput& frame);
void draw_button(SDL_Surface* screen, const Assets& assets, ViewCache& cache, const SDL_Rect& rect,
                 const std::string& text, bool hover);
