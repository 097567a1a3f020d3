// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/wav_file.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr Uint16 WAVE_FORMAT_PCM = 0x0001;
constexpr Uint16 WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
// The format chunk up to the tag of an extensible format's sub-format.
constexpr Uint32 FMT_EXTENSIBLE_BYTES = 26;
constexpr Uint32 FMT_PLAIN_BYTES = 16;

// Little-endian reads from raw bytes. le32 joins two le16 halves, e.g. the bytes 44 AC 00 00 give
// 0xAC44, which is 44100.
Uint16 le16(const Uint8* p) { return static_cast<Uint16>(p[0] | p[1] << 8); }
Uint32 le32(const Uint8* p) { return static_cast<Uint32>(le16(p)) | static_cast<Uint32>(le16(p + 2)) << 16; }

// With an object size of 1, SDL_RWread gives the count of bytes read, so a short read at the end
// of the file and a read error both give false.
bool read_exactly(SDL_RWops* file, Uint8* into, std::size_t bytes) { return SDL_RWread(file, into, 1, bytes) == bytes; }

std::string sdl_error()
{
    const char* error = SDL_GetError();
    // SDL_GetError gives an empty text when no error was set, so a fallback keeps the message from
    // being empty.
    return error && *error ? error : "unbekannter Fehler";
}

// The format chunk describes 16-bit PCM at the mixing rate, with one or two channels.
bool streamable(const Uint8* fmt, Uint32 fmt_bytes)
{
    const Uint16 tag = le16(fmt);
    // An extensible format keeps its real encoding in the first two bytes of the sub-format at
    // offset 24. A shorter chunk falls back to the tag itself, which then fails the PCM test.
    const Uint16 encoding = tag == WAVE_FORMAT_EXTENSIBLE && fmt_bytes >= FMT_EXTENSIBLE_BYTES ? le16(fmt + 24) : tag;
    const Uint16 channels = le16(fmt + 2);
    // Offset 4 holds the sample rate, 12 the block size and 14 the bits per sample. The block size
    // must be two bytes per channel, e.g. 4 for stereo.
    return encoding == WAVE_FORMAT_PCM && (channels == 1 || channels == 2) && le32(fmt + 4) == MIX_RATE_HZ &&
           le16(fmt + 12) == channels * 2 && le16(fmt + 14) == 16;
}

}  // namespace

Samples load_wav(SDL_RWops* file, SDL_AudioFormat format, std::string& error)
{
    SDL_AudioSpec read_as{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Rewinds so that earlier reading of FILE does not matter. The 0 tells SDL not to close FILE,
    // which stays the caller's.
    if (SDL_RWseek(file, 0, RW_SEEK_SET) < 0 || !SDL_LoadWAV_RW(file, 0, &read_as, &buffer, &length)) {
        error = sdl_error();
        return {};
    }
    // From here the buffer SDL allocated is owned, so every early return below frees it.
    Samples loaded{std::unique_ptr<Uint8[], SdlFree>(buffer), length};
    SDL_AudioCVT cvt{};
    const int needed =
        SDL_BuildAudioCVT(&cvt, read_as.format, read_as.channels, read_as.freq, format, MIX_SIDES, MIX_RATE_HZ);
    if (needed < 0) {
        error = sdl_error();
        return {};
    }
    // SDL_BuildAudioCVT gives 0 when the file already matches the target, so the loaded samples
    // are returned unconverted.
    if (needed == 0) return loaded;
    // The length is cut to whole frames, e.g. 16-bit stereo has 4-byte frames, so 1003 bytes
    // become 1000. A file shorter than one frame gives empty samples with no error text.
    const Uint32 frame_bytes = SDL_AUDIO_BITSIZE(read_as.format) / 8U * read_as.channels;
    cvt.len = static_cast<int>(length - length % frame_bytes);
    if (cvt.len == 0) return {};
    // The conversion works in place and may grow the data by len_mult, so the buffer holds len
    // times len_mult bytes.
    Samples converted{std::unique_ptr<Uint8[], SdlFree>(
                          static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * cvt.len_mult))),
                      0};
    if (!converted.bytes) {
        error = "zu wenig Speicher";
        return {};
    }
    std::memcpy(converted.bytes.get(), loaded.bytes.get(), static_cast<std::size_t>(cvt.len));
    loaded = Samples{};  // the conversion needs only the copy
    cvt.buf = converted.bytes.get();
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = sdl_error();
        return {};
    }
    converted.length = static_cast<Uint32>(cvt.len_cvt);
    // The conversion works in floats and may need many times the result's size.
    if (void* fitted = SDL_realloc(converted.bytes.get(), std::max<std::size_t>(converted.length, 1))) {
        // The size passed is at least 1, so realloc never frees the block. After a successful
        // realloc the old pointer is invalid, so it is released, not freed, before the new one is
        // taken. When realloc fails, the larger buffer is kept.
        static_cast<void>(converted.bytes.release());
        converted.bytes.reset(static_cast<Uint8*>(fitted));
    }
    return converted;
}

std::optional<PcmStretch> find_streamable_pcm(SDL_RWops* file)
{
    // A size SDL cannot tell is negative, which makes the data check below fail.
    const Sint64 size = SDL_RWsize(file);
    Uint8 riff[12];
    if (SDL_RWseek(file, 0, RW_SEEK_SET) < 0 || !read_exactly(file, riff, sizeof riff) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // plain stays false until a fmt chunk is streamable, so a data chunk before any fmt chunk
    // gives nothing. A later fmt chunk overrides an earlier one.
    bool plain = false;
    int channels = 0;
    // Every chunk moves the reading on by at least its header, so the end of the file ends this.
    for (;;) {
        Uint8 header[8];
        if (!read_exactly(file, header, sizeof header)) return std::nullopt;
        const Uint32 chunk_bytes = le32(header + 4);
        const Sint64 start = SDL_RWtell(file);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            Uint8 fmt[FMT_EXTENSIBLE_BYTES]{};
            // At most 26 bytes are read. The rest of a longer chunk is passed over by the seek
            // below.
            const Uint32 bytes = std::min(chunk_bytes, FMT_EXTENSIBLE_BYTES);
            if (chunk_bytes < FMT_PLAIN_BYTES || !read_exactly(file, fmt, bytes)) return std::nullopt;
            plain = streamable(fmt, bytes);
            channels = le16(fmt + 2);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!plain || start < 0) return std::nullopt;
            const Sint64 frame_bytes = channels * 2;
            // A header that claims more than the file holds is clipped. E.g. 1000 bytes claimed
            // from offset 44 in a 601-byte file give 557, then 556 for 4-byte stereo frames.
            const Sint64 bytes = std::min<Sint64>(chunk_bytes, size - start);
            if (bytes < frame_bytes) return std::nullopt;
            return PcmStretch{start, bytes - bytes % frame_bytes, channels};
        }
        // Chunks are padded to an even length.
        if (start < 0 || SDL_RWseek(file, start + chunk_bytes + (chunk_bytes & 1U), RW_SEEK_SET) < 0)
            return std::nullopt;
    }
}
