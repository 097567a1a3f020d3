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

// An image kept while frames draw it: one that the last frame did not draw is dropped, so that a
// screen keeps only its own images and one left behind gives its memory back.
struct Kept {
    SurfacePtr image;   // null where there is nothing to draw, or nothing better than the source
    unsigned used = 0;  // the frame that last drew it
};

// A rendered text by font, colour and text.
using TextKey = std::tuple<TTF_Font*, Uint32, std::string>;
// A tinted tile, by chicken, opacity (the tint layer's alpha) and tint.
using TileKey = std::tuple<int, Uint8, Uint32>;

// A whole window's frame that depends on nothing but its key. Only one screen shows at a time,
// so one frame is kept: the last one made.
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
    std::optional<FrameKey> key;
    SurfacePtr pixels;  // in the format of the window it was drawn for
    unsigned used = 0;
};

struct ViewCache {
    unsigned frame = 0;  // counts the frames drawn
    std::map<TextKey, Kept> texts;
    std::map<TileKey, Kept> tiles;
    // Pictures of the assets, by source: as drawn unscaled (null: the source itself), and scaled
    // to the window for the message overlay when they are not window-sized already.
    std::map<SDL_Surface*, Kept> opaque_pictures;
    std::map<SDL_Surface*, Kept> window_pictures;
    std::map<int, Kept> overlay_panels;  // by height
    CachedFrame whole_frame;
};

// Called once at the start of every frame: drops what the last frame did not draw.
void begin_frame(ViewCache& cache);

// The kept image under `key`, made by `make` when there is none; valid for the rest of the frame.
template <typename Key, typename Make>
SDL_Surface* kept(const ViewCache& cache, std::map<Key, Kept>& images, const Key& key, Make&& make)
{
    auto found = images.find(key);
    if (found == images.end()) found = images.emplace(key, Kept{make(), 0}).first;
    found->second.used = cache.frame;
    return found->second.image.get();
}

// The rendered text, owned by the cache and valid for the rest of the frame; null for "".
SDL_Surface* cached_text(ViewCache& cache, TTF_Font* font, const std::string& text, SDL_Color color);

// True when every pixel of the image is fully opaque.
bool is_opaque(SDL_Surface* image);

// A copy in `format` that replaces what it is drawn over, when every pixel of the picture is fully
// opaque: a blended blit writes a fully opaque source pixel unchanged, so a plain copy gives the
// same pixels. Null when the picture has see-through pixels.
SurfacePtr opaque_copy(SDL_Surface* picture, const SDL_PixelFormat* format);
// An asset picture as it is drawn onto `like`: its opaque copy, made once, or the picture itself.
SDL_Surface* as_drawn(ViewCache& cache, SDL_Surface* picture, const SDL_Surface* like);

// Copies the cached frame onto the screen when its key matches; otherwise calls `draw`, which must
// cover the whole window with opaque pixels first, and keeps the result under the key.
void draw_cached_frame(SDL_Surface* screen, ViewCache& cache, const FrameKey& key, const std::function<void()>& draw);

Uint32 color_key(SDL_Color c);
