// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Fonts and pictures, loaded once at start-up and read-only afterwards.

#include "board/board.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <memory>
#include <string>

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

struct Assets {
    FontPtr font;        // 22
    FontPtr font_big;    // 36
    FontPtr font_title;  // 44
    SurfacePtr menu_bg;  // opaque, already window-sized
    SurfacePtr gameover_bg;
    SurfacePtr victory_bg;
    SurfacePtr chicken_icon_custom_right;
    SurfacePtr chicken_icon_custom_left;
    SDL_Surface* intro_bg = nullptr;  // the game-over picture itself, drawn unscaled
    std::array<SurfacePtr, CHICKEN_TYPES> chicken_images;  // 68 x 68 each
};

inline constexpr int FONT_SIZE = 22;
inline constexpr int FONT_BIG_SIZE = 36;
inline constexpr int FONT_TITLE_SIZE = 44;

// Gives the full path of an asset below the resource base (the working directory, made absolute).
std::string resource_path(const std::string& relative);

TTF_Font* load_font(int size, const char* test_text = "\xF0\x9F\x90\x94");
bool load_fonts(Assets& assets);

// Loads a picture below the resource base with per-pixel alpha; on failure gives null and an
// error text naming the file.
SurfacePtr load_picture(const std::string& relative, std::string& error);

// Loads every picture; on failure gives false and an error text naming the file.
bool load_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error);

// The same in two parts: the story screen's first frame needs only the 22 font and its picture,
// so the program shows that frame before loading the rest.
bool load_first_screen_font(Assets& assets);
bool load_other_fonts(Assets& assets);
bool load_first_screen_images(Assets& assets, std::string& error);
bool load_other_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error);
