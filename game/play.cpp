// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/play.hpp"

#include "view/layout.hpp"

#include <algorithm>
#include <optional>

namespace {

void clear_game(GameState& gs)
{
    gs.grid = empty_grid();
    gs.rescued = 0;
    gs.moves = 0;
}

// A left press, or the first motion event after the button went down: a drag places once.
bool is_trigger(const GameState& gs, const FrameInput& frame, const Command& c)
{
    if (c.kind == CommandKind::press) return c.button == SDL_BUTTON_LEFT;
    return c.kind == CommandKind::motion && frame.mouse_pressed && !gs.mouse_was_pressed;
}

// The one way a pair is dropped, whether the cell came from the pointer or from the keys' cursor.
void try_place(GameState& gs, Io& io, BoardCell cell)
{
    if (!on_board(cell) || !can_place(gs.grid, cell.x, cell.y, gs.current_pair.cells)) return;

    const std::uint32_t now = io.ticks_ms();
    // Unsigned difference, so that it stays right when the clock wraps.
    if (now - gs.last_place_time > PLACE_GUARD_MS) {
        const auto cue = [&io](PlacementCue c) {
            io.sound.start_cue(c == PlacementCue::place ? Cue::place : Cue::match);
        };
        place_pair(gs.grid, cell.x, cell.y, gs.current_pair.cells, gs.rescued, gs.pop_effects, cue);
        gs.last_place_time = now;
        ++gs.moves;
        gs.current_pair = gs.next_pair;
        gs.next_pair = new_pair(io.rng);
    }

    // A win counts even when the same placement left no room for the next pair.
    if (gs.rescued >= gs.GOAL_CHICKENS) {
        gs.state = ScreenState::victory;
        gs.name_input.clear();
        io.sound.start_cue(Cue::victory);
    } else if (!any_move_possible(gs.grid, gs.current_pair.cells)) {
        gs.state = ScreenState::gameover;
    }
}

// Arrow keys move the cursor over the cells a pair can be anchored on; it stops at the edges.
std::optional<BoardCell> cursor_step(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LEFT: return BoardCell{-1, 0};
    case SDLK_RIGHT: return BoardCell{1, 0};
    case SDLK_UP: return BoardCell{0, -1};
    case SDLK_DOWN: return BoardCell{0, 1};
    default: return std::nullopt;
    }
}

void handle_keys(GameState& gs, Io& io, const Command& c)
{
    const bool drop = c.kind == CommandKind::enter || (c.kind == CommandKind::key && c.key == SDLK_SPACE);
    const std::optional<BoardCell> step = c.kind == CommandKind::key ? cursor_step(c.key) : std::nullopt;
    if (step) {
        gs.cursor = {std::clamp(gs.cursor.x + step->x, 0, GRID_W - 1),
                     std::clamp(gs.cursor.y + step->y, 0, GRID_H - 1)};
        gs.ghost_at_cursor = true;
    } else if (drop) {
        // While the ghost follows the pointer the cursor is hidden; the first press shows it
        // rather than dropping a pair where the player cannot see.
        if (gs.ghost_at_cursor) try_place(gs, io, gs.cursor);
        gs.ghost_at_cursor = true;
    }
}

}  // namespace

void start_game(GameState& gs, Io& io, int goal)
{
    io.sound.stop_music();
    gs.GOAL_CHICKENS = goal;
    clear_game(gs);
    gs.cursor = {GRID_W / 2, GRID_H / 2};
    gs.current_pair = new_pair(io.rng);
    gs.next_pair = new_pair(io.rng);
    gs.state = ScreenState::playing;
    gs.gameover_played = false;
    gs.victory_played = false;
    if (io.game_started) io.game_started(gs);
    // Play goes on in silence when the track cannot start.
    if (gs.music_on && io.sound.menu_music) io.sound.start_music_track();
}

void reset_game_to_menu(GameState& gs, Io& io)
{
    io.sound.stop_music();
    clear_game(gs);
    gs.current_pair = new_pair(io.rng);
    gs.state = ScreenState::menu;
    gs.gameover_played = false;
    gs.victory_played = false;
}

void handle_play_command(GameState& gs, Io& io, const FrameInput& frame, const Command& c)
{
    if (c.kind == CommandKind::motion || c.kind == CommandKind::press) gs.ghost_at_cursor = false;
    if (is_trigger(gs, frame, c)) {
        // The pointer as it is now: the event's own position may be stale by the time it is handled.
        const SDL_Point p = io.pointer();
        try_place(gs, io, board_cell_at(p.x, p.y));
    }
    handle_keys(gs, io, c);
    gs.mouse_was_pressed = frame.mouse_pressed;
    if (c.kind == CommandKind::key && c.key == SDLK_r) reset_game_to_menu(gs, io);
}
