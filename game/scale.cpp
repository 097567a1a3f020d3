// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/scale.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int WEIGHT_BITS = 8;
constexpr std::uint32_t WEIGHT_ONE = 1u << WEIGHT_BITS;
constexpr std::uint32_t EVEN_BYTES = 0x00FF00FFu;

// Where a picture pixel samples the frame along one axis: the frame pixel left of (or above) the
// sample, the next one, and the weight of the next one in 1/256.
struct Sample {
    int first;
    int second;
    std::uint32_t weight;
};

// The picture pixel's middle, taken back into the frame, is the sample point, clamped to the
// frame's edge pixels.
Sample sample_at(int picture_pos, int picture_size, int frame_size)
{
    constexpr int FRACTION_BITS = 16;
    const std::int64_t point = ((2 * static_cast<std::int64_t>(picture_pos) + 1) * frame_size << FRACTION_BITS) /
                                   (2 * static_cast<std::int64_t>(picture_size)) -
                               (std::int64_t{1} << (FRACTION_BITS - 1));
    if (point <= 0) return {0, 0, 0};
    const int first = static_cast<int>(point >> FRACTION_BITS);
    if (first >= frame_size - 1) return {frame_size - 1, frame_size - 1, 0};
    return {first, first + 1, static_cast<std::uint32_t>(point >> (FRACTION_BITS - WEIGHT_BITS)) & (WEIGHT_ONE - 1)};
}

// Two pixels mixed by weight, each channel on its own: the even and the odd bytes are mixed in
// turn, each in a 16-bit lane of its own.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    const std::uint32_t keep = WEIGHT_ONE - weight;
    const std::uint32_t even = (((a & EVEN_BYTES) * keep + (b & EVEN_BYTES) * weight) >> WEIGHT_BITS) & EVEN_BYTES;
    const std::uint32_t odd =
        ((((a >> 8) & EVEN_BYTES) * keep + ((b >> 8) & EVEN_BYTES) * weight) >> WEIGHT_BITS) & EVEN_BYTES;
    return even | odd << 8;
}

const std::uint32_t* row(const SDL_Surface* surface, int y)
{
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

}  // namespace

void scale_bilinear(const SDL_Surface* frame, SDL_Surface* window, const SDL_Rect& picture, const SDL_Rect& part)
{
    SDL_Rect area{};
    if (!SDL_IntersectRect(&picture, &part, &area)) return;
    std::vector<Sample> columns(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i) columns[i] = sample_at(area.x + i - picture.x, picture.w, frame->w);
    // Each window row mixes the two frame rows under it once per frame column it reads, then each
    // window pixel mixes two of those: one mix a pixel where the frame is enlarged.
    const int first_column = columns.front().first;
    std::vector<std::uint32_t> mixed_row(static_cast<std::size_t>(columns.back().second - first_column + 1));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Sample down = sample_at(y - picture.y, picture.h, frame->h);
        const std::uint32_t* upper = row(frame, down.first) + first_column;
        const std::uint32_t* lower = row(frame, down.second) + first_column;
        for (std::size_t c = 0; c < mixed_row.size(); ++c) mixed_row[c] = mix(upper[c], lower[c], down.weight);
        auto* out = const_cast<std::uint32_t*>(row(window, y)) + area.x;
        for (int i = 0; i < area.w; ++i) {
            const Sample& across = columns[i];
            out[i] =
                mix(mixed_row[across.first - first_column], mixed_row[across.second - first_column], across.weight);
        }
    }
}

SDL_Rect scaled_reach(const SDL_Rect& picture, int frame_w, int frame_h, const SDL_Rect& changed)
{
    // A picture pixel reads the two frame pixels round its sample point, so it changes when its
    // sample point lies within one frame pixel of the changed ones; one more picture pixel each way
    // covers the rounding.
    const auto first = [](int frame_pos, int picture_size, int frame_size) {
        return static_cast<int>(static_cast<std::int64_t>(frame_pos - 1) * picture_size / frame_size) - 1;
    };
    const auto end = [](int frame_end, int picture_size, int frame_size) {
        return static_cast<int>((static_cast<std::int64_t>(frame_end + 1) * picture_size + frame_size - 1) /
                                frame_size) +
               1;
    };
    const int x0 = std::max(0, first(changed.x, picture.w, frame_w));
    const int y0 = std::max(0, first(changed.y, picture.h, frame_h));
    const int x1 = std::min(picture.w, end(changed.x + changed.w, picture.w, frame_w));
    const int y1 = std::min(picture.h, end(changed.y + changed.h, picture.h, frame_h));
    return {picture.x + x0, picture.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
