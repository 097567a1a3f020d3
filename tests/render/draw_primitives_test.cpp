// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The sizes the painters place pictures by, learnt without drawing them: they must be the sizes of
// the pictures the canvas then makes.

#include "render_fixture.hpp"

#include "view/draw.hpp"

#include <SDL2_rotozoom.h>

namespace {

class DrawPrimitives : public RenderTest {};

// Below SDL2_gfx's least angle the picture is only scaled, and sized otherwise.
TEST_F(DrawPrimitives, RotatedSizeIsThatOfTheRotatedPicture)
{
    const double angles[] = {0.0, 0.0005, -0.0009, 0.0011, 4.0, -4.0, -12.0, 13.0, 90.0, 181.5};
    const double zooms[] = {1.0, 1.25, 1.0 + 0.25 * 0.37};
    for (SDL_Surface* picture : {assets().chicken_images[2].get(), assets().chicken_icon_custom_left.get()})
        for (const double angle : angles)
            for (const double zoom : zooms) {
                SCOPED_TRACE(::testing::Message() << "angle " << angle << ", zoom " << zoom);
                const SurfacePtr rotated(rotozoomSurface(picture, angle, zoom, SMOOTHING_ON));
                ASSERT_NE(rotated, nullptr);
                const SDL_Point size = rotated_size(picture, angle, zoom);
                EXPECT_EQ(size.x, rotated->w);
                EXPECT_EQ(size.y, rotated->h);
            }
}

}  // namespace
