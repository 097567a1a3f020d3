// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/screens.hpp"

#include "game/audio.hpp"
#include "game/play.hpp"
#include "game/text_input.hpp"
#include "highscore/store.hpp"
#include "view/board_view.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/layout.hpp"
#include "view/overlay.hpp"
#include "view/palette.hpp"
#include "view/title_menu.hpp"

#include <functional>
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

// While no clear animation runs, a board screen shows nothing but what its key holds. The pointer
// is read once, for the key and the ghost alike.
void draw_board_screen(SDL_Surface* screen, ViewCache& cache, GameState& gs, Io& io,
                       const std::function<void(SDL_Point)>& draw)
{
    const SDL_Point pointer = io.pointer();
    if (!gs.pop_effects.empty()) {
        draw(pointer);
        return;
    }
    draw_cached_frame(screen, cache, board_frame(gs, pointer), [&] { draw(pointer); });
}

// The board view with a message over it. A picture that hides the whole window leaves a frame
// that never changes, so it is kept; the pop animations below it still run as if drawn.
void draw_board_with_message(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, Io& io,
                             const FrameInput& frame, const std::string& title, const std::string& subtitle,
                             SDL_Color color, SDL_Surface* image)
{
    if (image && overlay_picture_hides_all(cache, image)) {
        advance_pop_effects(gs.pop_effects, frame.dt);
        draw_cached_frame(screen, cache, OverlayFrame{image, title, subtitle, color_key(color)},
                          [&] { draw_overlay(screen, assets, cache, title, subtitle, color, image); });
        return;
    }
    draw_board_screen(screen, cache, gs, io, [&](SDL_Point pointer) {
        draw_game(screen, assets, cache, gs, pointer, frame.dt);
        draw_overlay(screen, assets, cache, title, subtitle, color, image);
    });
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

void draw_screen(SDL_Surface* screen, const Assets& assets, ViewCache& cache, GameState& gs, Io& io,
                 const FrameInput& frame)
{
    begin_frame(cache);
    switch (gs.state) {
    case ScreenState::intro: draw_intro(screen, assets, cache, gs); break;
    case ScreenState::menu: draw_title_menu(screen, assets, cache, gs, io, frame); break;
    case ScreenState::playing:
        draw_board_screen(screen, cache, gs, io, [&](SDL_Point pointer) {
            draw_game(screen, assets, cache, gs, pointer, frame.dt);
            draw_music_line(screen, assets, cache, gs.music_on);
        });
        break;
    case ScreenState::gameover:
        draw_board_with_message(screen, assets, cache, gs, io, frame, "Du hast es nicht geschafft.",
                                "Drücke [R] für einen neuen Versuch.", RED, assets.gameover_bg.get());
        break;
    case ScreenState::victory:
        draw_board_with_message(screen, assets, cache, gs, io, frame, "Du hast alle Hühner gerettet!",
                                "Drücke [Enter] für Highscore", ACCENT, assets.victory_bg.get());
        break;
    case ScreenState::enter_name:
        draw_board_with_message(screen, assets, cache, gs, io, frame, "Gib deinen Namen ein:",
                                "Name: " + gs.name_input, ACCENT, nullptr);
        break;
    case ScreenState::highscore: draw_highscore_screen(screen, assets, cache, gs, io); break;
    case ScreenState::about: draw_about_screen(screen, assets, cache); break;
    }
}
