// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Loading the fonts and pictures at start-up.

#include "view/assets.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>

// Gives the full path of an asset below the resource base (the working directory, made absolute).
std::string resource_path(const std::string& relative);

// A font fontconfig found for a family: its file, and the family it really is.
struct MatchedFont {
    std::string file;
    std::string family;
};

// What fontconfig answered for each family asked so far (nothing: it found no font at all). Every
// size asks the same questions in the same order, and each is asked only once.
struct FontLookups {
    std::map<std::string, std::optional<MatchedFont>> answers;
};

TTF_Font* load_font(int size, FontLookups& lookups, const char* test_text = "\xF0\x9F\x90\x94");
// Loads the three fonts, 22, 36 and 44, asking fontconfig each question once.
bool load_fonts(Assets& assets);

// Loads a picture below the resource base with SDL_image and converts it to `format` (by default
// with per-pixel alpha); on failure gives null and an error text naming the file and the reason.
SurfacePtr load_picture(const std::string& relative, std::string& error, Uint32 format = SDL_PIXELFORMAT_ARGB8888);

// Loads every picture, each scaled once where its place on screen asks for it; on failure gives
// false and an error text naming the file. The menu's picture comes first, so that a start from
// the wrong folder names it.
bool load_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error);
