// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/assets.hpp"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::array<const char*, 4> EMOJI_FONTS = {"Segoe UI Emoji", "Noto Color Emoji", "Apple Color Emoji",
                                                    "Arial Unicode MS"};
// Narrow enough that the longest lines fit their places at 22, 36 and 44 pixels.
constexpr const char* DEFAULT_FONT_FAMILY = "DejaVu Sans Condensed";

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::optional<MatchedFont> match_family(const char* family)
{
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family)));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return std::nullopt;
    FcChar8* file = nullptr;
    FcChar8* matched_family = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matched_family) != FcResultMatch) return std::nullopt;
    return MatchedFont{reinterpret_cast<const char*>(file), reinterpret_cast<const char*>(matched_family)};
}

const std::optional<MatchedFont>& look_up(FontLookups& lookups, const char* family)
{
    const auto [answer, new_question] = lookups.answers.try_emplace(family);
    if (new_question) answer->second = match_family(family);
    return answer->second;
}

// On failure the error says why: fontconfig found no font at all, or SDL_ttf could not open the one found.
TTF_Font* open_default_font(int size, FontLookups& lookups)
{
    const auto& match = look_up(lookups, DEFAULT_FONT_FAMILY);
    if (!match) {
        SDL_SetError("die Schriftsuche (fontconfig) fand keine einzige Schrift");
        return nullptr;
    }
    return TTF_OpenFont(match->file.c_str(), size);
}

// fontconfig answers every family with its closest substitute, so a family only counts as
// installed when the font it matched carries that very name; otherwise it is the default font.
TTF_Font* open_family(const char* family, int size, FontLookups& lookups)
{
    const auto& match = look_up(lookups, family);
    if (match && strcasecmp(match->family.c_str(), family) == 0) return TTF_OpenFont(match->file.c_str(), size);
    return open_default_font(size, lookups);
}

bool renders_wider_than_zero(TTF_Font* font, const char* text)
{
    SurfacePtr probe(TTF_RenderUTF8_Blended(font, text, SDL_Color{0, 0, 0, 255}));
    return probe && probe->w > 0;
}

}  // namespace

TTF_Font* load_font(int size, FontLookups& lookups, const char* test_text)
{
    for (const char* family : EMOJI_FONTS) {
        TTF_Font* font = open_family(family, size, lookups);
        if (!font) continue;
        // An emoji-only font draws no letters, and every text of the game is made of letters.
        // Tried at each size, as SDL_ttf draws at that size; only the lookups are shared.
        if (renders_wider_than_zero(font, test_text) && TTF_GlyphIsProvided32(font, 'A')) return font;
        TTF_CloseFont(font);
    }
    return open_default_font(size, lookups);
}

bool load_fonts(Assets& assets)
{
    FontLookups lookups;
    // Stops at the first failure, so that SDL_ttf's error text is that one's.
    for (const auto& [font, size] : {std::pair{&assets.font, FONT_SIZE}, std::pair{&assets.font_big, FONT_BIG_SIZE},
                                     std::pair{&assets.font_title, FONT_TITLE_SIZE}}) {
        font->reset(load_font(size, lookups));
        if (!*font) return false;
    }
    return true;
}
