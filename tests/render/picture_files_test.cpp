// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The game decodes its PNGs with libpng straight into the formats it keeps them in; every picture
// must come out exactly as SDL_image's reading followed by SDL's conversion to that format.

#include "game/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ARGB8888 holds the pictures, RGB888 is the window's format on X11 (the menu's picture is read
// into it); RGB565 goes through the conversion by SDL.
constexpr Uint32 FORMATS[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565};

SurfacePtr sdl_images(const std::string& path, Uint32 format)
{
    const SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), format, 0));
}

// libpng's simplified reading, for the one kind SDL_image gets wrong: grey with a see-through
// grey, whose grey and alpha it takes for 16-bit RGB.
SurfacePtr libpngs_simplified(const std::string& path, Uint32 format)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
    image.format = PNG_FORMAT_BGRA;  // ARGB8888 in memory
    const SurfacePtr argb(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                         static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!argb || !png_image_finish_read(&image, nullptr, argb->pixels, argb->pitch, nullptr)) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(argb.get(), format, 0));
}

::testing::AssertionResult same_pixels(SDL_Surface* got, SDL_Surface* want)
{
    if (got->format->format != want->format->format)
        return ::testing::AssertionFailure() << SDL_GetPixelFormatName(got->format->format) << " instead of "
                                             << SDL_GetPixelFormatName(want->format->format);
    if (got->w != want->w || got->h != want->h)
        return ::testing::AssertionFailure()
               << got->w << " x " << got->h << " instead of " << want->w << " x " << want->h;
    const int bytes = got->w * got->format->BytesPerPixel;
    for (int y = 0; y < got->h; ++y) {
        const auto* g = static_cast<const Uint8*>(got->pixels) + y * got->pitch;
        const auto* w = static_cast<const Uint8*>(want->pixels) + y * want->pitch;
        for (int i = 0; i < bytes; ++i)
            if (g[i] != w[i])
                return ::testing::AssertionFailure()
                       << "row " << y << ", byte " << i << ": " << int{g[i]} << " instead of " << int{w[i]};
    }
    return ::testing::AssertionSuccess();
}

void expect_as_the_library_reads(const std::string& path,
                                 SurfacePtr (*the_librarys)(const std::string&, Uint32) = sdl_images)
{
    for (const Uint32 format : FORMATS) {
        SCOPED_TRACE(path + " as " + SDL_GetPixelFormatName(format));
        const SurfacePtr want = the_librarys(path, format);
        ASSERT_NE(want, nullptr) << IMG_GetError();
        std::string error;
        const SurfacePtr got = read_png(path, format, error);
        ASSERT_NE(got, nullptr) << error;
        EXPECT_TRUE(same_pixels(got.get(), want.get()));
    }
}

// A PNG of any kind, written with libpng's full interface, its samples noise.
struct Kind {
    const char* name;
    int colour_type;
    int bit_depth;
    bool interlaced;
    bool transparent_colour;  // a tRNS chunk: some palette entries, or one grey or RGB value
};

void write_png(const std::string& path, const Kind& kind, int w, int h)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, kind.bit_depth, kind.colour_type,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::mt19937 rng(static_cast<unsigned>(kind.colour_type * 100 + kind.bit_depth));
    const int max = (1 << kind.bit_depth) - 1;
    std::vector<png_color> palette(static_cast<std::size_t>(max) + 1);
    std::vector<png_byte> alphas(palette.size() / 2);
    if (kind.colour_type == PNG_COLOR_TYPE_PALETTE) {
        for (png_color& c : palette)
            c = {static_cast<png_byte>(rng()), static_cast<png_byte>(rng()), static_cast<png_byte>(rng())};
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (kind.transparent_colour) {
        // Pixels of the colour 1 (a grey or RGB sample of 1 in every channel) or of the first
        // palette entries are see-through; the noise below makes some.
        png_color_16 key{0, 1, 1, 1, 1};
        for (png_byte& a : alphas) a = static_cast<png_byte>(rng() % 3 == 0 ? 0 : rng());
        if (kind.colour_type == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    std::vector<png_byte> pixels(row_bytes * static_cast<std::size_t>(h));
    for (png_byte& b : pixels) b = static_cast<png_byte>(rng() % 4 == 0 ? 0 : rng());
    if (kind.transparent_colour && kind.bit_depth == 8 && kind.colour_type != PNG_COLOR_TYPE_PALETTE)
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 9) pixels[i] = pixels[i + 1] = pixels[i + 2] = 1;
    std::vector<png_bytep> rows;
    for (int y = 0; y < h; ++y) rows.push_back(pixels.data() + static_cast<std::size_t>(y) * row_bytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

class PictureFiles : public ::testing::Test {
protected:
    fs::path dir_ = fs::temp_directory_path() / ("kh-png-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override { fs::remove_all(dir_); }
};

}  // namespace

TEST_F(PictureFiles, EveryAssetAsTheLibraryReadsIt)
{
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("assets")) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        expect_as_the_library_reads(entry.path().string());
    }
    EXPECT_GT(pictures, 0) << "no pictures below " << fs::current_path();
}

// The game's files are all 8-bit RGB or RGBA; a picture swapped for one of another kind still
// reads as the library reads it.
TEST_F(PictureFiles, EveryKindOfPngAsTheLibraryReadsIt)
{
    const Kind kinds[] = {
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4, false, false},
        {"grey 8-bit, one grey see-through", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2, false, false},
        {"palette 8-bit, entries see-through", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"RGB, one colour see-through", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"RGB interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = (dir_ / "kind.png").string();
        write_png(path, kind, 37, 23);
        const bool misread_by_sdl_image = kind.colour_type == PNG_COLOR_TYPE_GRAY && kind.transparent_colour;
        expect_as_the_library_reads(path, misread_by_sdl_image ? libpngs_simplified : sdl_images);
    }
}

// Whatever the library refuses is refused, with libpng's or the system's reason.
TEST_F(PictureFiles, BrokenFilesAreRefusedWithTheReason)
{
    std::FILE* in = std::fopen("assets/chicken0.png", "rb");
    ASSERT_NE(in, nullptr);
    std::vector<char> png(static_cast<std::size_t>(fs::file_size("assets/chicken0.png")));
    ASSERT_EQ(std::fread(png.data(), 1, png.size(), in), png.size());
    std::fclose(in);
    std::vector<char> scrambled_header = png;
    for (std::size_t i = 8; i < 56; ++i) scrambled_header[i] = static_cast<char>(200 + i);
    std::vector<char> flipped_pixel = png;
    flipped_pixel[png.size() / 2] ^= 0x10;

    const struct {
        const char* name;
        std::vector<char> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "Read Error"},
        {"no PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, "Not a PNG file"},
        {"cut in half", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}, ""},
        {"header scrambled", scrambled_header, ""},
        {"a pixel byte flipped", flipped_pixel, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir_ / "broken.png").string();
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        if (!c.bytes.empty()) std::fwrite(c.bytes.data(), 1, c.bytes.size(), out);
        std::fclose(out);
        EXPECT_EQ(SurfacePtr(IMG_Load(path.c_str())), nullptr) << "the library reads it";
        std::string error;
        EXPECT_EQ(read_png(path, SDL_PIXELFORMAT_ARGB8888, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(read_png((dir_ / "missing.png").string(), SDL_PIXELFORMAT_ARGB8888, error), nullptr);
    EXPECT_EQ(error, "No such file or directory");
}
