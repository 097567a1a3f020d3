// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Finding the assets below the resource base, and loading the pictures at start-up.

#include "game/assets.hpp"

#include "view/draw.hpp"
#include "view/layout.hpp"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

std::string resource_path(const std::string& relative)
{
#ifdef KLUCKERHOF_INSTALLED_DATA_DIR
    // An installed game reads what its package unpacked, wherever it was started from.
    return (std::filesystem::path(KLUCKERHOF_INSTALLED_DATA_DIR) / relative).string();
#else
    // If the working directory cannot be read, the path is left relative as given, so opening it
    // still resolves against wherever the process runs.
    std::error_code ec;
    const auto base = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(relative) : base / relative).string();
#endif
}

SurfacePtr load_picture(const std::string& relative, std::string& error, Uint32 format)
{
    const std::string path = resource_path(relative);
    const SurfacePtr loaded(IMG_Load(path.c_str()));
    // Conversion is skipped when loading failed, so both failures reach the one error branch
    // below, and IMG_GetError reports whichever of the two SDL recorded last.
    SurfacePtr converted(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), format, 0) : nullptr);
    if (!converted) {
        // With `ec` set, current_path gives an empty path, so the message is still built rather
        // than throwing.
        std::error_code ec;
        error = "Bild konnte nicht geladen werden: " + path +
                " (Arbeitsverzeichnis: " + std::filesystem::current_path(ec).string() + "): " + IMG_GetError();
    }
    return converted;
}

namespace {

// Scales a picture once, at load, to the size it is drawn at.
bool scale_once(SurfacePtr& picture, int w, int h, const std::string& relative, std::string& error)
{
    // The scaled surface replaces the loaded one; a null result is taken as failure and leaves the
    // picture empty.
    picture = scale_smooth(picture.get(), w, h);
    if (!picture) error = "Bild konnte nicht skaliert werden: " + relative + ": " + SDL_GetError();
    return picture != nullptr;
}

}  // namespace

bool load_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error)
{
    // The menu's picture covers the window and is copied opaque, in the window's format.
    assets.menu_bg = load_picture("assets/BG.png", error, screen_format->format);
    if (!assets.menu_bg) return false;
    // Only a picture whose size differs from the window is scaled, and the scaled copy is
    // converted back to the window's format chosen above.
    if (assets.menu_bg->w != SCREEN_W || assets.menu_bg->h != SCREEN_H) {
        if (!scale_once(assets.menu_bg, SCREEN_W, SCREEN_H, "assets/BG.png", error)) return false;
        assets.menu_bg.reset(SDL_ConvertSurface(assets.menu_bg.get(), screen_format, 0));
        if (!assets.menu_bg) {
            error = std::string("Bild konnte nicht umgewandelt werden: assets/BG.png: ") + SDL_GetError();
            return false;
        }
    }
    SDL_SetSurfaceBlendMode(assets.menu_bg.get(), SDL_BLENDMODE_NONE);

    assets.gameover_bg = load_picture("assets/GameOverScreen.png", error);
    if (!assets.gameover_bg) return false;
    assets.victory_bg = load_picture("assets/WinScreen.png", error);
    if (!assets.victory_bg) return false;
    assets.chicken_icon_custom_right = load_picture("assets/chickensleep.png", error);
    if (!assets.chicken_icon_custom_right) return false;
    assets.chicken_icon_custom_left = load_picture("assets/chickensleep1.png", error);
    if (!assets.chicken_icon_custom_left) return false;
    // The intro shares the game-over surface without owning it, so it stays valid only while
    // `gameover_bg` holds that picture.
    assets.intro_bg = assets.gameover_bg.get();

    // For example, i = 2 loads "assets/chicken2.png"; every tile is scaled to a TILE_PAINTED
    // square whatever its file size, and the first failing file stops the loop.
    for (int i = 0; i < CHICKEN_TYPES; ++i) {
        const std::string file = "assets/chicken" + std::to_string(i) + ".png";
        assets.chicken_images[i] = load_picture(file, error);
        if (!assets.chicken_images[i]) return false;
        if (!scale_once(assets.chicken_images[i], TILE_PAINTED, TILE_PAINTED, file, error)) return false;
    }
    return true;
}
