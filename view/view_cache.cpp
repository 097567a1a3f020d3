// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/view_cache.hpp"

#include "view/draw.hpp"

// Keeps the painters' images between frames. kept stamps each entry it returns with the current
// frame, begin_frame drops the entries the previous frame did not stamp and then advances the
// count, and draw_cached_frame either copies a stored whole screen or lets the painter draw and
// stores the result under its key.
Uint32 color_key(SDL_Color c)
{
    // Packs the colour as RGBA into one word, so {255, 0, 0, 255} gives 0xFF0000FF and colours
    // differing only in alpha get different keys.
    return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 | static_cast<Uint32>(c.b) << 8 | c.a;
}

void begin_frame(ViewCache& cache)
{
    // cache.frame is still the number of the frame just drawn, since the increment comes after.
    const auto stale = [&](const auto& entry) { return entry.second.used != cache.frame; };
    std::erase_if(cache.texts, stale);
    std::erase_if(cache.tiles, stale);
    std::erase_if(cache.window_pictures, stale);
    std::erase_if(cache.opaque_pictures, stale);
    std::erase_if(cache.overlay_panels, stale);
    // The frame's pixels stay allocated for the next screen that keeps one: only its key goes.
    if (cache.whole_frame.used != cache.frame) cache.whole_frame.key.reset();
    ++cache.frame;
}

SDL_Surface* cached_text(ViewCache& cache, TTF_Font* font, const std::string& text, SDL_Color color)
{
    return kept(cache, cache.texts, TextKey{font, color_key(color), text}, [&] {
               return render_text(font, text, color);
           }).get();
}

bool is_opaque(SDL_Surface* image)
{
    // Without an alpha mask every pixel counts as opaque; an image with no pixels also gives true.
    if (!image->format->Amask) return true;
    SDL_LockSurface(image);
    bool opaque = true;
    for (int y = 0; y < image->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w && opaque; ++x) opaque = (row[x] & image->format->Amask) == image->format->Amask;
    }
    SDL_UnlockSurface(image);
    return opaque;
}

void draw_cached_frame(SDL_Surface* screen, ViewCache& cache, const FrameKey& key, const std::function<void()>& draw)
{
    CachedFrame& cached = cache.whole_frame;
    cached.used = cache.frame;
    // A changed window size or format redraws even when the key matches.
    if (cached.key == key && cached.pixels && cached.pixels->format->format == screen->format->format &&
        cached.pixels->w == screen->w && cached.pixels->h == screen->h) {
        SDL_BlitSurface(cached.pixels.get(), nullptr, screen, nullptr);
        return;
    }
    draw();
    if (!cached.pixels || cached.pixels->format->format != screen->format->format || cached.pixels->w != screen->w ||
        cached.pixels->h != screen->h) {
        cached.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, screen->format->format));
        if (cached.pixels) SDL_SetSurfaceBlendMode(cached.pixels.get(), SDL_BLENDMODE_NONE);
    }
    if (!cached.pixels) {
        // With no surface to hold it, no key is kept either, so no later frame can match.
        cached.key.reset();
        return;
    }
    // The screen is the window's surface: opaque, so copying it takes every pixel as it is.
    SDL_BlendMode own = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(screen, &own);
    SDL_SetSurfaceBlendMode(screen, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(screen, nullptr, cached.pixels.get(), nullptr);
    SDL_SetSurfaceBlendMode(screen, own);
    cached.key = key;
}
