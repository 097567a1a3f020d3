// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/play.hpp"

#include "view/layout.hpp"

namespace {

void clear_game(GameState& gs)
{
    gs.grid = empty_grid();
    gs.rescued = 0;
    gs.moves = 0;
}

// A left press, or the first motion event after the button went down: a drag places once.
bool is_trigger(const GameState& gs, const FrameInput& frame, const SDL_Event& event)
{
    if (event.type == SDL_MOUSEBUTTONDOWN) return event.button.button == SDL_BUTTON_LEFT;
    return event.type == SDL_MOUSEMOTION && frame.mouse_pressed && !gs.mouse_was_pressed;
}

void try_place(GameState& gs, Io& io)
{
    // The pointer as it is now: the event's own position may be stale by the time it is handled.
    const SDL_Point p = io.pointer();
    const BoardCell cell = board_cell_at(p.x, p.y);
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

}  // namespace

void start_game(GameState& gs, Io& io, int goal)
{
    io.sound.stop_music();
    gs.GOAL_CHICKENS = goal;
    clear_game(gs);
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

void handle_play_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event)
{
    if (is_trigger(gs, frame, event)) try_place(gs, io);
    gs.mouse_was_pressed = frame.mouse_pressed;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_r && event.key.repeat == 0)
        reset_game_to_menu(gs, io);
}
