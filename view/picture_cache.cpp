// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Making the cached pictures, and dropping those no longer shown.

#include "view/picture_cache.hpp"

#include "view/draw.hpp"

#include <type_traits>

namespace {

// Red goes in the top byte and alpha in the lowest, so each colour has its own key: {255, 0, 0,
// 255} gives 0xFF0000FF.
Uint32 color_key(SDL_Color c)
{
    return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 | static_cast<Uint32>(c.b) << 8 | c.a;
}

TextKey key_of(const TextStep& s) { return {s.font, color_key(s.color), s.text}; }
TintKey key_of(const TintedStep& s) { return {s.picture, s.opacity, color_key(s.tint)}; }
ScaleKey key_of(const ScaledStep& s) { return {s.picture, s.to.w, s.to.h}; }
VeilKey key_of(const VeilStep& s) { return {s.rect.w, s.rect.h, color_key(s.color)}; }

// Only a missing key calls make; a new entry takes the current sweep, and a found one keeps its
// stamp, which only sweep_cache renews. Whatever make returns is kept, a null result too, so a
// failed picture is not made again while its entry stays.
template <typename Key, typename T, typename Make>
T& cached(std::map<Key, Cached<T>>& entries, const Key& key, unsigned sweep, Make make)
{
    auto found = entries.find(key);
    if (found == entries.end()) found = entries.emplace(key, Cached<T>{make(), sweep}).first;
    return found->second.value;
}

SurfacePtr tinted_copy(const TintedStep& s)
{
    // A failed duplicate is returned as null and left untinted.
    SurfacePtr copy(SDL_DuplicateSurface(s.picture));
    if (copy) multiply_by_layer(copy.get(), {s.tint.r, s.tint.g, s.tint.b, s.opacity});
    return copy;
}

template <typename Key, typename T>
void mark(std::map<Key, Cached<T>>& entries, const Key& key, unsigned sweep)
{
    // An absent key is not added: marking only keeps what a draw already made.
    if (const auto found = entries.find(key); found != entries.end()) found->second.used = sweep;
}

template <typename Key, typename T>
void drop_unmarked(std::map<Key, Cached<T>>& entries, unsigned sweep)
{
    std::erase_if(entries, [sweep](const auto& entry) { return entry.second.used != sweep; });
}

}  // namespace

SDL_Surface* cached_text(PictureCache& c, const TextStep& s)
{
    return cached(c.texts, key_of(s), c.sweep, [&] { return render_text(s.font, s.text, s.color); }).get();
}

SDL_Surface* cached_tinted(PictureCache& c, const TintedStep& s)
{
    return cached(c.tinted, key_of(s), c.sweep, [&] { return tinted_copy(s); }).get();
}

SDL_Surface* cached_scaled(PictureCache& c, const ScaledStep& s)
{
    return cached(c.scaled, key_of(s), c.sweep, [&] { return scale_smooth(s.picture, s.to.w, s.to.h); }).get();
}

SDL_Surface* cached_veil(PictureCache& c, const VeilStep& s)
{
    return cached(c.veils, key_of(s), c.sweep, [&] { return make_veil(s.rect.w, s.rect.h, s.color); }).get();
}

bool cached_opaque(PictureCache& c, SDL_Surface* picture)
{
    return cached(c.opaque, picture, c.sweep, [&] { return is_opaque(picture); });
}

// The sweep is raised first, so every stamp from before counts as unused; each entry the shown
// list names is then stamped, and all others are dropped. An entry made for a list other than
// `shown` survives only if `shown` names it too.
void sweep_cache(PictureCache& c, const DrawList& shown)
{
    ++c.sweep;
    for (const DrawStep& step : shown) {
        std::visit(
            [&](const auto& s) {
                using Step = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<Step, TextStep>) mark(c.texts, key_of(s), c.sweep);
                if constexpr (std::is_same_v<Step, TintedStep>) mark(c.tinted, key_of(s), c.sweep);
                if constexpr (std::is_same_v<Step, ScaledStep>) mark(c.scaled, key_of(s), c.sweep);
                if constexpr (std::is_same_v<Step, VeilStep>) mark(c.veils, key_of(s), c.sweep);
                if constexpr (std::is_same_v<Step, PictureStep>) mark(c.opaque, s.picture, c.sweep);
                // The opacity entry for a scaled step is keyed by the scaled surface, found
                // through the scaled map, so it is marked only while that scaled entry exists.
                if constexpr (std::is_same_v<Step, ScaledStep>) {
                    // A scaled picture's own opacity is asked, not its source's.
                    if (const auto found = c.scaled.find(key_of(s)); found != c.scaled.end())
                        mark(c.opaque, found->second.value.get(), c.sweep);
                }
            },
            step.kind);
    }
    // All marking ends before any dropping, since marking an opacity entry looks up the scaled
    // map.
    drop_unmarked(c.texts, c.sweep);
    drop_unmarked(c.tinted, c.sweep);
    drop_unmarked(c.scaled, c.sweep);
    drop_unmarked(c.veils, c.sweep);
    drop_unmarked(c.opaque, c.sweep);
}
