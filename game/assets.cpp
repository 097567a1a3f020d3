// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/assets.hpp"

#include "game/png_file.hpp"
#include "view/draw.hpp"
#include "view/layout.hpp"

#include <filesystem>
#include <system_error>

std::string resource_path(const std::string& relative)
{
#ifdef KLUCKERHOF_INSTALLED_DATA_DIR
    // An installed game reads what its package unpacked, wherever it was started from.
    return (std::filesystem::path(KLUCKERHOF_INSTALLED_DATA_DIR) / relative).string();
#else
    std::error_code ec;
    const auto base = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(relative) : base / relative).string();
#endif
}

SurfacePtr load_picture(const std::string& relative, std::string& error, Uint32 format)
{
    const std::string path = resource_path(relative);
    std::string reason;
    SurfacePtr loaded = read_png(path, format, reason);
    if (!loaded) {
        std::error_code ec;
        error = "Bild konnte nicht geladen werden: " + path +
                " (Arbeitsverzeichnis: " + std::filesystem::current_path(ec).string() + "): " + reason;
    }
    return loaded;
}

bool load_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error)
{
    return load_first_screen_images(assets, error) && load_other_images(assets, screen_format, error);
}

bool load_first_screen_images(Assets& assets, std::string& error)
{
    assets.gameover_bg = load_picture("assets/GameOverScreen.png", error);
    assets.intro_bg = assets.gameover_bg.get();
    if (assets.gameover_bg) return true;
    // A start from the wrong folder names the menu's picture, the first in the list of pictures,
    // whichever is loaded first.
    std::string menu_error;
    if (!load_picture("assets/BG.png", menu_error)) error = menu_error;
    return false;
}

bool load_other_images(Assets& assets, const SDL_PixelFormat* screen_format, std::string& error)
{
    // The menu's picture is drawn opaque in the window's format; one of the window's size is
    // decoded straight into it.
    assets.menu_bg = load_picture("assets/BG.png", error, screen_format->format);
    if (!assets.menu_bg) return false;
    if (assets.menu_bg->w != SCREEN_W || assets.menu_bg->h != SCREEN_H) {
        SurfacePtr menu_scaled = scale_smooth(assets.menu_bg.get(), SCREEN_W, SCREEN_H);
        assets.menu_bg.reset(menu_scaled ? SDL_ConvertSurface(menu_scaled.get(), screen_format, 0) : nullptr);
        if (!assets.menu_bg) {
            error = "Bild konnte nicht skaliert werden: assets/BG.png";
            return false;
        }
    }
    SDL_SetSurfaceBlendMode(assets.menu_bg.get(), SDL_BLENDMODE_NONE);  // stored opaque

    assets.victory_bg = load_picture("assets/WinScreen.png", error);
    if (!assets.victory_bg) return false;
    assets.chicken_icon_custom_right = load_picture("assets/chickensleep.png", error);
    if (!assets.chicken_icon_custom_right) return false;
    assets.chicken_icon_custom_left = load_picture("assets/chickensleep1.png", error);
    if (!assets.chicken_icon_custom_left) return false;

    for (int i = 0; i < CHICKEN_TYPES; ++i) {
        const std::string file = "assets/chicken" + std::to_string(i) + ".png";
        SurfacePtr tile = load_picture(file, error);
        if (!tile) return false;
        assets.chicken_images[i] = scale_smooth(tile.get(), TILE_PAINTED, TILE_PAINTED);
        if (!assets.chicken_images[i]) {
            error = "Bild konnte nicht skaliert werden: " + file;
            return false;
        }
    }
    return true;
}
