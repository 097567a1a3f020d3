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
bool load_fonts(Assets& assets);

// Loads a picture below the resource base, by default with per-pixel alpha; on failure gives null
// and an error text naming the file.
SurfacePtr load_picture(const std::string& relative, std::string& error, Uint32 format = SDL_PIXELFORMAT_ARGB8888);

// Loads every picture; on failure gives false and an error text naming the file.
bool load_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error);

// The same in two parts: the story screen's first frame needs only the 22 font and its picture,
// so the program shows that frame before loading the rest.
bool load_first_screen_font(Assets& assets, FontLookups& lookups);
bool load_other_fonts(Assets& assets, FontLookups& lookups);
bool load_first_screen_images(Assets& assets, std::string& error);
bool load_other_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error);
