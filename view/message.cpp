// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "view/message.hpp"

#include "view/canvas.hpp"

using namespace message_layout;

namespace {

SDL_Surface* window_picture(const Canvas& c, SDL_Surface* picture) { return c.scaled(picture, SCREEN_W, SCREEN_H); }

}  // namespace

bool picture_hides_window(const Canvas& c, SDL_Surface* picture)
{
    SDL_Surface* scaled = picture ? window_picture(c, picture) : nullptr;
    return scaled && c.opaque(scaled);
}

namespace {

// The picture or the veil, the panel and its lines.
void draw_over_board(const Canvas& c, const Assets& assets, const MessageScene& scene)
{
    if (scene.picture)
        c.blit(window_picture(c, scene.picture), {0, 0});
    else
        c.veil({0, 0, SCREEN_W, SCREEN_H}, {0, 0, 0, VEIL_ALPHA});

    SDL_Surface* title = c.text(assets.font_big.get(), scene.title, scene.color);
    SDL_Surface* subtitle = c.text(assets.font.get(), scene.subtitle, WHITE);
    const int title_h = title ? title->h : 0;
    int panel_h = title_h + 2 * MARGIN;
    if (subtitle) panel_h += LINE_GAP + subtitle->h;

    // A see-through panel inside an opaque frame; the frame's rounded corners leave the panel's
    // square ones showing.
    const SDL_Rect panel{PANEL_CX - PANEL_W / 2, PANEL_CY - panel_h / 2, PANEL_W, panel_h};
    c.veil(panel, {PANEL.r, PANEL.g, PANEL.b, PANEL_ALPHA});
    c.rounded_outline(panel, FRAME_W, FRAME_RADIUS, FRAME);

    const int title_top = panel.y + MARGIN;
    if (title) c.blit(title, {PANEL_CX - title->w / 2, title_top});
    if (subtitle) c.blit(subtitle, {PANEL_CX - subtitle->w / 2, title_top + title_h + LINE_GAP});
}

}  // namespace

void draw_message(const Canvas& c, const Assets& assets, const MessageScene& scene)
{
    if (scene.board) draw_board(c, assets, *scene.board);
    draw_over_board(c, assets, scene);
}

void paint_message(const Canvas& c, const Assets& assets, const MessageScene& scene)
{
    if (scene.board && !scene.board->pops.empty()) {
        // The board and the message stand still while the pops run between them.
        const BoardScene& board = *scene.board;
        MessageScene still = scene;
        still.board->pops.clear();
        c.keep_still_part(
            {still, pop_rects(c, assets, board.pops)}, [&] { draw_board_under_pops(c, assets, board); },
            [&] { draw_pops(c, assets, board.pops); },
            [&] {
                draw_board_over_pops(c, assets, board);
                draw_over_board(c, assets, scene);
            });
        return;
    }
    const auto draw = [&] { draw_message(c, assets, scene); };
    c.keep_frame(scene, std::cref(draw));
}
