// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The straightforward painters, kept by the tests as the measure of the game's own: each makes
// every image afresh on every frame, as the screens were first described.

#include "game/assets.hpp"
#include "game/io.hpp"
#include "game/state.hpp"
#include "view/palette.hpp"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace reference {

void draw_game(SDL_Surface* screen, const Assets& assets, GameState& gs, SDL_Point pointer, int dt);
void draw_chicken(SDL_Surface* screen, const Assets& assets, const SDL_Rect& rect, int chicken_id,
                  Uint8 opacity = 255, std::optional<SDL_Color> tint = std::nullopt);
void update_and_draw_pop_effects(SDL_Surface* screen, const Assets& assets, std::vector<PopEffect>& pop_effects,
                                 int dt);
void draw_music_line(SDL_Surface* screen, const Assets& assets, bool music_on);
void draw_intro(SDL_Surface* screen, const Assets& assets, GameState& gs);
void draw_highscore_screen(SDL_Surface* screen, const Assets& assets, const GameState& gs, Io& io);
void draw_about_screen(SDL_Surface* screen, const Assets& assets);
void draw_about(SDL_Surface* screen, const Assets& assets);
void draw_title_menu(SDL_Surface* screen, const Assets& assets, GameState& gs, Io& io, const FrameInput& frame);
void draw_button(SDL_Surface* screen, const Assets& assets, const SDL_Rect& rect, const std::string& text, bool hover);
void draw_overlay(SDL_Surface* screen, const Assets& assets, const std::string& title, const std::string& subtitle,
                  SDL_Color color = ACCENT, SDL_Surface* image = nullptr);
// The draw dispatch: the board view first under every message.
void draw_screen(SDL_Surface* screen, const Assets& assets, GameState& gs, Io& io, const FrameInput& frame);

}  // namespace reference
