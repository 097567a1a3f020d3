// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/screens.hpp"

#include "game/audio.hpp"
#include "game/play.hpp"
#include "game/text_input.hpp"
#include "highscore/store.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/layout.hpp"
#include "view/message.hpp"
#include "view/palette.hpp"
#include "view/title_menu.hpp"

#include <string>

namespace {

bool key_pressed(const SDL_Event& event, SDL_Keycode key)
{
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == key;
}

void handle_menu(GameState& gs, Io& io, const SDL_Event& event)
{
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        const int x = event.button.x;
        const int y = event.button.y;
        if (rect_contains(btn_easy, x, y))
            start_game(gs, io, 128);
        else if (rect_contains(btn_mid, x, y))
            start_game(gs, io, 256);
        else if (rect_contains(btn_hard, x, y))
            start_game(gs, io, 512);
        else if (rect_contains(btn_highscore, x, y))
            gs.state = ScreenState::highscore;
        if (rect_contains(btn_about, x, y)) gs.state = ScreenState::about;
        return;
    }
    if (event.type != SDL_KEYDOWN) return;
    switch (event.key.keysym.sym) {
    case SDLK_e: start_game(gs, io, 128); break;
    case SDLK_m: start_game(gs, io, 256); break;
    case SDLK_h: start_game(gs, io, 512); break;
    case SDLK_s: gs.state = ScreenState::highscore; break;
    default: break;
    }
}

void handle_intro(GameState& gs, Io& io, const SDL_Event& event)
{
    if (!gs.intro_played) {
        start_screen_cue(io, Cue::intro);
        gs.intro_played = true;
    }
    // A wheel step is a press of a mouse button; merely moving the pointer is not.
    if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEWHEEL) {
        io.sound.stop_cue(Cue::intro);
        gs.intro_played = false;
        gs.state = ScreenState::menu;
    }
}

void handle_gameover(GameState& gs, Io& io, const SDL_Event& event)
{
    if (!gs.gameover_played) {
        start_screen_cue(io, Cue::gameover);
        gs.gameover_played = true;
    }
    if (key_pressed(event, SDLK_r)) reset_game_to_menu(gs, io);
}

void handle_victory(GameState& gs, Io& io, const SDL_Event& event)
{
    if (!gs.victory_played) {
        start_screen_cue(io, Cue::extro);
        gs.victory_played = true;
    }
    if (key_pressed(event, SDLK_RETURN)) {
        gs.state = ScreenState::enter_name;
        gs.name_input.clear();
    } else if (key_pressed(event, SDLK_r)) {
        reset_game_to_menu(gs, io);
    }
}

std::string trimmed(const std::string& text)
{
    constexpr const char* WHITE_SPACE = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

void handle_enter_name(GameState& gs, Io& io, const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT) {
        if (is_printable(event.text.text)) gs.name_input += event.text.text;
        return;
    }
    if (key_pressed(event, SDLK_BACKSPACE)) {
        remove_last_character(gs.name_input);
    } else if (key_pressed(event, SDLK_RETURN)) {
        // A blank name is no name: Return then does nothing.
        const std::string name = trimmed(gs.name_input);
        if (name.empty()) return;
        add_score(io.scores, name, gs.rescued);
        gs.state = ScreenState::highscore;
    }
}

// A message over the board. A picture that hides the whole window leaves the board out of the
// scene; its animations still run as if drawn.
MessageScene message_scene(const Canvas& canvas, const GameState& gs, Io& io, std::string title,
                           std::string subtitle, SDL_Color color, SDL_Surface* picture)
{
    MessageScene scene{std::nullopt, picture, std::move(title), std::move(subtitle), color};
    if (!picture || !picture_hides_window(canvas, picture)) scene.board = board_scene(gs, io.pointer());
    return scene;
}

}  // namespace

void handle_event(GameState& gs, Io& io, const FrameInput& frame, const SDL_Event& event)
{
    // A held key is one press: its repeats, and the text they bring, change nothing.
    // SDL sends the text of a key as SDL_TEXTINPUT right after its SDL_KEYDOWN, and while the key is
    // held it repeats both, marking only the key event as a repeat. Text that no key on the keymap
    // produces (an input method's ä, or xdotool) comes as text alone. So a text is dropped with the
    // repeat it follows and counts otherwise: each typed character is appended once, a held one too.
    // The next fresh press or any release ends the repeat.
    const bool repeat = event.type == SDL_KEYDOWN && event.key.repeat != 0;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) gs.text_follows_repeat = repeat;
    if (repeat || (event.type == SDL_TEXTINPUT && gs.text_follows_repeat)) return;

    if (key_pressed(event, SDLK_ESCAPE)) {
        if (gs.state == ScreenState::playing)
            gs.state = ScreenState::menu;
        else
            gs.running = false;
    }
    if (key_pressed(event, SDLK_m)) toggle_music(gs, io);

    switch (gs.state) {
    case ScreenState::intro: handle_intro(gs, io, event); break;
    case ScreenState::menu: handle_menu(gs, io, event); break;
    case ScreenState::playing: handle_play_event(gs, io, frame, event); break;
    case ScreenState::gameover: handle_gameover(gs, io, event); break;
    case ScreenState::victory: handle_victory(gs, io, event); break;
    case ScreenState::enter_name: handle_enter_name(gs, io, event); break;
    case ScreenState::highscore:
    case ScreenState::about:
        if (key_pressed(event, SDLK_q)) gs.state = ScreenState::menu;
        break;
    }
}

void advance_pop_effects(std::vector<PopEffect>& pop_effects, int dt)
{
    for (PopEffect& pop : pop_effects) pop.t += dt / POP_MS;
    std::erase_if(pop_effects, [](const PopEffect& pop) { return pop.t >= 1.0; });
}

BoardScene board_scene(const GameState& gs, SDL_Point pointer)
{
    const BoardCell cell = board_cell_at(pointer.x, pointer.y);
    return {gs.grid,
            gs.current_pair.cells,
            on_board(cell) ? std::optional(cell) : std::nullopt,
            gs.next_pair.cells,
            gs.rescued,
            gs.GOAL_CHICKENS,
            gs.moves,
            std::nullopt,
            gs.pop_effects};
}

void draw_screen(const Canvas& canvas, const Assets& assets, GameState& gs, Io& io, const FrameInput& frame)
{
    canvas.begin_frame();
    const bool board_below = gs.state == ScreenState::playing || gs.state == ScreenState::gameover ||
                             gs.state == ScreenState::victory || gs.state == ScreenState::enter_name;
    if (board_below) advance_pop_effects(gs.pop_effects, frame.dt);

    switch (gs.state) {
    case ScreenState::intro:
        paint_intro(canvas, assets, {gs.intro_y});
        gs.intro_y -= intro_layout::SCROLL_PER_FRAME;
        break;
    case ScreenState::menu:
        apply_menu_music_rule(io);
        gs.title_anim_time += frame.dt * title_menu_layout::ANIM_SPEED;
        paint_title_menu(canvas, assets, {gs.title_anim_time, button_at(frame.mouse_pos)});
        break;
    case ScreenState::playing: {
        BoardScene scene = board_scene(gs, io.pointer());
        scene.music_on = gs.music_on;
        paint_play(canvas, assets, scene);
        break;
    }
    case ScreenState::gameover:
        paint_message(canvas, assets,
                      message_scene(canvas, gs, io, "Du hast es nicht geschafft.", "Drücke [R] für einen neuen Versuch.",
                                    RED, assets.gameover_bg.get()));
        break;
    case ScreenState::victory:
        paint_message(canvas, assets,
                      message_scene(canvas, gs, io, "Du hast alle Hühner gerettet!", "Drücke [Enter] für Highscore",
                                    ACCENT, assets.victory_bg.get()));
        break;
    case ScreenState::enter_name:
        paint_message(canvas, assets,
                      message_scene(canvas, gs, io, "Gib deinen Namen ein:", "Name: " + gs.name_input, ACCENT, nullptr));
        break;
    case ScreenState::highscore:
        apply_highscore_music_rule(gs, io);
        // Read on every frame, so that a change made by another program shows at once; the frame
        // is only drawn anew when the table read differs from the last.
        paint_highscores(canvas, assets, {load_scores(io.scores)});
        break;
    case ScreenState::about: paint_about(canvas, assets, {}); break;
    }
}
