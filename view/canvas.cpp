// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/canvas.hpp"

#include "view/draw.hpp"

void blit_centered(const Canvas& c, SDL_Surface* picture, int cx, int cy)
{
    if (picture) c.blit(picture, {cx - picture->w / 2, cy - picture->h / 2});
}

void blit_centered(const Canvas& c, SDL_Surface* picture, double cx, double cy)
{
    if (picture) c.blit(picture, {static_cast<int>(cx - picture->w / 2), static_cast<int>(cy - picture->h / 2)});
}

Canvas shape_canvas(SDL_Surface* screen)
{
    Canvas c;
    c.fill = [screen](SDL_Color color) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, color.r, color.g, color.b));
    };
    c.rounded_rect = [screen](const SDL_Rect& rect, int radius, SDL_Color color) {
        fill_rounded_rect(screen, rect, radius, color);
    };
    c.rounded_outline = [screen](const SDL_Rect& rect, int width, int radius, SDL_Color color) {
        draw_rounded_outline(screen, rect, width, radius, color);
    };
    return c;
}
