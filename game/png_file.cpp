// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/png_file.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// A larger buffer than stdio's default reads a full-window picture in a few calls.
constexpr std::size_t FILE_BUFFER_BYTES = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "";

    Decoder()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, on_error, on_warning);
        if (png) info = png_create_info_struct(png);
    }
    ~Decoder() { png_destroy_read_struct(&png, &info, nullptr); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // libpng may not return from its error handler: it jumps back to the setjmp of the step
    // that is running, with the message kept here for the report.
    [[noreturn]] static void on_error(png_structp png, png_const_charp text)
    {
        auto* decoder = static_cast<Decoder*>(png_get_error_ptr(png));
        std::snprintf(decoder->message, sizeof decoder->message, "%s", text);
        png_longjmp(png, 1);
    }
    // Warnings (a chunk libpng does not know, a doubtful colour profile) leave the pixels intact.
    static void on_warning(png_structp, png_const_charp) {}
};

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;  // 3 or 4 after the transforms below
    int passes = 1;    // 7 for an interlaced file
    std::size_t row_bytes = 0;
};

// The two steps that call libpng. A fault jumps back into them, past any destructor between the
// jump and the setjmp, so they hold nothing that has one.
bool read_header(Decoder& d, std::FILE* file, Header& header)
{
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_init_io(d.png, file);
    // Each chunk's CRC already covers the compressed pixels, so a damaged file is still refused;
    // the second checksum, over the inflated pixels, would cost a pass over the whole picture.
    png_set_option(d.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(d.png, d.info);
    // Every PNG becomes 8-bit RGB or RGBA: palettes and grey expanded, a transparent colour made alpha.
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    header.passes = png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    header.width = png_get_image_width(d.png, d.info);
    header.height = png_get_image_height(d.png, d.info);
    header.channels = png_get_channels(d.png, d.info);
    header.row_bytes = png_get_rowbytes(d.png, d.info);
    return true;
}

// One row of 8-bit RGB or RGBA into ARGB8888, or into RGB888, whose unused top byte SDL leaves 0.
void pack_row(const png_byte* in, int channels, bool keep_alpha, Uint32* out, png_uint_32 width)
{
    if (channels == 3) {
        const Uint32 top = keep_alpha ? 0xFF000000u : 0u;
        for (png_uint_32 x = 0; x < width; ++x, in += 3)
            out[x] = top | Uint32{in[0]} << 16 | Uint32{in[1]} << 8 | in[2];
    } else {
        const Uint32 alpha_mask = keep_alpha ? 0xFF000000u : 0u;
        for (png_uint_32 x = 0; x < width; ++x, in += 4)
            out[x] = (Uint32{in[3]} << 24 & alpha_mask) | Uint32{in[0]} << 16 | Uint32{in[1]} << 8 | in[2];
    }
}

// An interlaced file comes in passes that each add pixels to every row, so its rows are all kept
// until the last pass; otherwise one row is decoded and packed at a time. The end of the file after
// the pixels (the text chunks and the end marker) is not read: nothing of it is shown.
bool read_rows(Decoder& d, const Header& header, png_byte* rows, bool keep_alpha, SDL_Surface* out)
{
    if (setjmp(png_jmpbuf(d.png))) return false;
    const bool keep_rows = header.passes > 1;
    for (int pass = 0; pass < header.passes; ++pass) {
        for (png_uint_32 y = 0; y < header.height; ++y) {
            png_byte* row = rows + (keep_rows ? y * header.row_bytes : 0);
            png_read_row(d.png, row, nullptr);
            if (pass == header.passes - 1)
                pack_row(row, header.channels, keep_alpha,
                         reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch), header.width);
        }
    }
    return true;
}

}  // namespace

SurfacePtr read_png(const std::string& path, Uint32 format, std::string& error)
{
    const FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::error_code(errno, std::generic_category()).message();
        return nullptr;
    }
    std::setvbuf(file.get(), nullptr, _IOFBF, FILE_BUFFER_BYTES);
    Decoder decoder;
    if (!decoder.info) {
        error = "libpng konnte nicht gestartet werden";
        return nullptr;
    }
    Header header;
    if (!read_header(decoder, file.get(), header)) {
        error = decoder.message;
        return nullptr;
    }

    const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width), static_cast<int>(header.height),
                                                  32, direct ? format : Uint32{SDL_PIXELFORMAT_ARGB8888}));
    if (!out) {
        error = SDL_GetError();
        return nullptr;
    }
    std::vector<png_byte> rows(header.row_bytes * (header.passes > 1 ? header.height : 1));
    if (!read_rows(decoder, header, rows.data(), out->format->Amask != 0, out.get())) {
        error = decoder.message;
        return nullptr;
    }
    if (direct) return out;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(out.get(), format, 0));
    if (!converted) error = SDL_GetError();
    return converted;
}
