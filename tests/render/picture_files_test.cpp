// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Loading the pictures: a broken or missing file is refused with a text naming it and SDL_image's
// reason, and every picture is kept in the format and at the size it is drawn with.

#include "game/assets.hpp"
#include "view/layout.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<char> bytes_of(const fs::path& path)
{
    std::vector<char> bytes(static_cast<std::size_t>(fs::file_size(path)));
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return {};
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    bytes.resize(read);
    return bytes;
}

void write_bytes(const fs::path& path, const std::vector<char>& bytes)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// A working directory of its own holding links to the real assets, left again at the end.
class PictureFiles : public ::testing::Test {
protected:
    fs::path before_ = fs::current_path();
    fs::path dir_ = fs::temp_directory_path() / ("kh-pictures-" + std::to_string(::getpid()));

    void SetUp() override
    {
        fs::create_directories(dir_ / "assets");
        for (const fs::directory_entry& entry : fs::directory_iterator(before_ / "assets"))
            if (entry.is_regular_file()) fs::create_symlink(entry.path(), dir_ / "assets" / entry.path().filename());
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(before_);
        fs::remove_all(dir_);
    }
    // Puts `bytes` in place of the asset `name`.
    void replace(const std::string& name, const std::vector<char>& bytes)
    {
        fs::remove(dir_ / "assets" / name);
        write_bytes(dir_ / "assets" / name, bytes);
    }
};

}  // namespace

TEST_F(PictureFiles, BrokenOrMissingPicturesAreRefusedNamingTheFileAndTheReason)
{
    const std::vector<char> png = bytes_of(before_ / "assets/chicken0.png");
    ASSERT_GT(png.size(), 100u);
    std::vector<char> scrambled_header = png;
    for (std::size_t i = 8; i < 56; ++i) scrambled_header[i] = static_cast<char>(200 + i);
    std::vector<char> flipped_pixel = png;
    flipped_pixel[png.size() / 2] ^= 0x10;

    const struct {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"no PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
        {"cut in half", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
        {"header scrambled", scrambled_header},
        {"a pixel byte flipped", flipped_pixel},
    };
    const std::string path = (dir_ / "assets/chicken0.png").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replace("chicken0.png", c.bytes);
        std::string error;
        EXPECT_EQ(load_picture("assets/chicken0.png", error), nullptr);
        const std::string reason = IMG_GetError();
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }

    fs::remove(path);
    std::string error;
    EXPECT_EQ(load_picture("assets/chicken0.png", error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(IMG_GetError()), std::string::npos) << error;
}

// Painters blit the menu's picture opaque onto the window unscaled, the tiles at their painted
// size, and blend the rest; the files themselves may have any size.
TEST_F(PictureFiles, EveryPictureIsKeptInItsFormatAtTheSizeItIsDrawn)
{
    // A menu picture and a tile of other sizes than the committed ones, and opaque.
    const SurfacePtr small_menu(SDL_CreateRGBSurfaceWithFormat(0, 356, 286, 24, SDL_PIXELFORMAT_RGB24));
    const SurfacePtr big_tile(SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(small_menu && big_tile);
    SDL_FillRect(small_menu.get(), nullptr, SDL_MapRGB(small_menu->format, 10, 120, 230));
    SDL_FillRect(big_tile.get(), nullptr, SDL_MapRGB(big_tile->format, 230, 20, 90));
    fs::remove(dir_ / "assets/BG.png");
    fs::remove(dir_ / "assets/chicken2.png");
    ASSERT_EQ(IMG_SavePNG(small_menu.get(), "assets/BG.png"), 0) << IMG_GetError();
    ASSERT_EQ(IMG_SavePNG(big_tile.get(), "assets/chicken2.png"), 0) << IMG_GetError();

    SDL_PixelFormat* screen_format = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(screen_format, nullptr);
    Assets assets;
    std::string error;
    const bool loaded = load_images(assets, screen_format, error);
    SDL_FreeFormat(screen_format);
    ASSERT_TRUE(loaded) << error;

    SDL_Surface* menu = assets.menu_bg.get();
    EXPECT_EQ(menu->format->format, SDL_PIXELFORMAT_RGB888);
    EXPECT_EQ(menu->w, SCREEN_W);
    EXPECT_EQ(menu->h, SCREEN_H);
    SDL_BlendMode mode{};
    SDL_GetSurfaceBlendMode(menu, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(menu->pixels)[(SCREEN_H / 2) * menu->pitch / 4 + SCREEN_W / 2], menu->format,
               &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{10, 120, 230})) << "the file's own picture";

    for (SDL_Surface* picture : {assets.gameover_bg.get(), assets.victory_bg.get(),
                                 assets.chicken_icon_custom_right.get(), assets.chicken_icon_custom_left.get()})
        EXPECT_EQ(picture->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(assets.intro_bg, assets.gameover_bg.get()) << "the story shows the game-over picture";
    for (const SurfacePtr& tile : assets.chicken_images) {
        EXPECT_EQ(tile->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(tile->w, TILE_PAINTED);
        EXPECT_EQ(tile->h, TILE_PAINTED);
    }
}

// A start from the wrong folder finds no picture at all; the error names the menu's, the first.
TEST_F(PictureFiles, WithNoAssetsTheMenuPictureIsNamed)
{
    fs::remove_all(dir_ / "assets");
    SDL_PixelFormat* screen_format = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(screen_format, nullptr);
    Assets assets;
    std::string error;
    EXPECT_FALSE(load_images(assets, screen_format, error));
    SDL_FreeFormat(screen_format);
    EXPECT_NE(error.find((dir_ / "assets/BG.png").string()), std::string::npos) << error;
}
