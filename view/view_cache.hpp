// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// What the painters keep from one frame to the next so that a frame costs little. Every entry is
// exactly the image the painter would otherwise make afresh, so the pixels never change; the
// program's loop owns one cache for the whole run and hands it to the painters.

#include "board/board.hpp"
#include "game/assets.hpp"
#include "highscore/store.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

// What is kept while frames use it: an entry that the last frame did not use is dropped, so that
// a screen keeps only its own images and one left behind gives its memory back.
template <typename T>
struct Kept {
    T value;
    unsigned used = 0;  // the frame that last used it
};

// A rendered text by font, colour and text.
using TextKey = std::tuple<TTF_Font*, Uint32, std::string>;
// A tinted tile, by chicken, opacity (the tint layer's alpha) and tint.
using TileKey = std::tuple<int, Uint8, Uint32>;

// What a whole window's frame depends on, screen by screen. Only one screen shows at a time, so
// one frame is kept: the last one made.
struct AboutFrame {
    bool operator==(const AboutFrame&) const = default;
};
struct HighscoreFrame {
    std::vector<ScoreEntry> entries;  // as read from the file this frame
    bool operator==(const HighscoreFrame&) const = default;
};
struct OverlayFrame {  // the message over an opaque picture
    SDL_Surface* picture;
    std::string title;
    std::string subtitle;
    Uint32 color;
    bool operator==(const OverlayFrame&) const = default;
};
struct BoardFrame {  // a board screen while no clear animation runs
    int state;  // the ScreenState, which also fixes the message over the board
    Grid grid;
    std::array<int, 6> hand;                   // offsets and chicken of both cells
    std::optional<std::pair<int, int>> ghost;  // the board cell under the pointer
    std::array<int, 6> next;
    int rescued;
    int goal;
    int moves;
    bool music_on;
    std::string name;
    bool operator==(const BoardFrame&) const = default;
};
using FrameKey = std::variant<AboutFrame, HighscoreFrame, OverlayFrame, BoardFrame>;

struct CachedFrame {
    std::optional<FrameKey> key;  // none while no frame is kept
    SurfacePtr pixels;            // in the window's format; stays allocated from one still screen to the next
    unsigned used = 0;
};

struct ViewCache {
    unsigned frame = 0;  // counts the frames drawn
    std::map<TextKey, Kept<SurfacePtr>> texts;  // null for an empty text
    std::map<TileKey, Kept<SurfacePtr>> tiles;
    // The message overlay's pictures, by source: scaled to the window unless they are window-sized
    // already, and whether that is opaque everywhere.
    std::map<SDL_Surface*, Kept<SurfacePtr>> window_pictures;
    std::map<SDL_Surface*, Kept<bool>> opaque_pictures;
    std::map<int, Kept<SurfacePtr>> overlay_panels;  // by height
    CachedFrame whole_frame;
};

// Called once at the start of every frame: drops what the last frame did not draw.
void begin_frame(ViewCache& cache);

// The entry under `key`, made by `make` when there is none; valid for the rest of the frame.
template <typename Key, typename T, typename Make>
T& kept(const ViewCache& cache, std::map<Key, Kept<T>>& entries, const Key& key, Make&& make)
{
    auto found = entries.find(key);
    if (found == entries.end()) found = entries.emplace(key, Kept<T>{make(), 0}).first;
    found->second.used = cache.frame;
    return found->second.value;
}

// The rendered text, owned by the cache and valid for the rest of the frame; null for "".
SDL_Surface* cached_text(ViewCache& cache, TTF_Font* font, const std::string& text, SDL_Color color);

// True when every pixel of the image is fully opaque.
bool is_opaque(SDL_Surface* image);

// Copies the cached frame onto the screen when its key matches; otherwise calls `draw`, which must
// cover the whole window with opaque pixels first, and keeps the result under the key.
void draw_cached_frame(SDL_Surface* screen, ViewCache& cache, const FrameKey& key, const std::function<void()>& draw);

Uint32 color_key(SDL_Color c);
