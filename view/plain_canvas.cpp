// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/plain_canvas.hpp"

#include "view/draw.hpp"

#include <SDL2_rotozoom.h>

namespace {

// SDL_BlitSurface reads only x and y of the target rect, so the zero size does no harm. A null
// picture, as a failed render or turn gives, draws nothing.
void blit(SDL_Surface* dst, SDL_Surface* src, SDL_Point at)
{
    if (!src) return;
    SDL_Rect to{at.x, at.y, 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

// src may be a shared picture: its own alpha modulation is put back afterwards.
void blit_faded(SDL_Surface* dst, SDL_Surface* src, SDL_Point at, Uint8 opacity)
{
    if (!src) return;
    // Starts opaque so that, if reading the picture's own modulation fails, it is put back to
    // fully opaque.
    Uint8 own = SDL_ALPHA_OPAQUE;
    SDL_GetSurfaceAlphaMod(src, &own);
    SDL_SetSurfaceAlphaMod(src, opacity);
    blit(dst, src, at);
    // Restoring here means a picture shared with later steps of the same frame is not left faded.
    SDL_SetSurfaceAlphaMod(src, own);
}

// The picture lives in pictures.made until the next begin_frame clears it. The pointer returned is
// only good until then.
SDL_Surface* keep(PlainPictures& pictures, SurfacePtr picture)
{
    pictures.made.push_back(std::move(picture));
    return pictures.made.back().get();
}

}  // namespace

Canvas plain_canvas(SDL_Surface* screen, PlainPictures& pictures)
{
    Canvas c = shape_canvas(screen);
    PlainPictures* made = &pictures;
    // Clearing here frees every text, turned and scaled picture handed out in the frame before, so
    // callers must not hold them across frames.
    c.begin_frame = [made] { made->made.clear(); };
    c.blit = [screen](SDL_Surface* src, SDL_Point at) { blit(screen, src, at); };
    c.blit_faded = [screen](SDL_Surface* src, SDL_Point at, Uint8 opacity) { blit_faded(screen, src, at, opacity); };
    c.blit_tinted = [screen](SDL_Surface* src, SDL_Point at, Uint8 opacity, SDL_Color tint) {
        // The tint goes onto a copy so the shared source stays untouched. A failed copy drops the
        // step. Opacity serves twice: as the tint layer's alpha and as the fade of the blit.
        SurfacePtr copy(SDL_DuplicateSurface(src));
        if (!copy) return;
        multiply_by_layer(copy.get(), {tint.r, tint.g, tint.b, opacity});
        blit_faded(screen, copy.get(), at, opacity);
    };
    c.text = [made](TTF_Font* font, const std::string& text, SDL_Color color) {
        return keep(*made, render_text(font, text, color));
    };
    c.text_size = [](TTF_Font* font, const std::string& text) { return text_size(font, text); };
    c.turned = [made](SDL_Surface* src, double angle, double zoom) {
        return keep(*made, SurfacePtr(rotozoomSurface(src, angle, zoom, SMOOTHING_ON)));
    };
    c.blit_turned = [screen, made](SDL_Surface* src, double angle, double zoom, SDL_Point at) {
        // The turned picture is kept for the frame rather than freed right after the blit, like
        // the one turned returns.
        blit(screen, keep(*made, SurfacePtr(rotozoomSurface(src, angle, zoom, SMOOTHING_ON))), at);
    };
    c.scaled = [made](SDL_Surface* src, int w, int h) { return keep(*made, scale_smooth(src, w, h)); };
    c.veil = [screen](const SDL_Rect& rect, SDL_Color color) {
        // The veil layer is made for each call and freed when the lambda returns.
        SurfacePtr layer = make_veil(rect.w, rect.h, color);
        blit(screen, layer.get(), {rect.x, rect.y});
    };
    c.opaque = [](SDL_Surface* picture) { return is_opaque(picture); };
    // Nothing is kept between frames, so each of these three simply draws. keep_still_part draws
    // under, moving and over in that order on every frame.
    c.keep_frame = [](const FrameKey&, const std::function<void()>& draw) { draw(); };
    c.unless_shown = [](const FrameKey&, const Motion&, const std::function<void()>& draw) { draw(); };
    c.keep_still_part = [](const Motion&, const std::function<void()>& under, const std::function<void()>& moving,
                           const std::function<void()>& over) {
        under();
        moving();
        over();
    };
    return c;
}
