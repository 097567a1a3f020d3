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

bool is_key(const Command& c, SDL_Keycode key) { return c.kind == CommandKind::key && c.key == key; }

// Every command that a key press makes.
bool is_key_press(const Command& c)
{
    switch (c.kind) {
    case CommandKind::fullscreen:
    case CommandKind::escape:
    case CommandKind::music:
    case CommandKind::key:
    case CommandKind::backspace:
    case CommandKind::enter: return true;
    default: return false;
    }
}

// The menu's buttons by their index in the drawing order: Easy, Medium, Hardcore, Highscores, About.
void press_button(GameState& gs, Io& io, int button)
{
    switch (button) {
    case 0: start_game(gs, io, 128); break;
    case 1: start_game(gs, io, 256); break;
    case 2: start_game(gs, io, 512); break;
    case 3: gs.state = ScreenState::highscore; break;
    case 4: gs.state = ScreenState::about; break;
    default: break;
    }
}

// Up, Down and Tab walk the highlight round the buttons, from the one lit now.
void step_menu_highlight(GameState& gs, SDL_Point pointer, int step)
{
    const int count = static_cast<int>(title_menu_layout::BUTTONS.size());
    const std::optional<int> lit = lit_button(gs, pointer);
    gs.menu_key_lit = lit ? (*lit + step + count) % count : (step > 0 ? 0 : count - 1);
}

void handle_menu(GameState& gs, Io& io, const FrameInput& frame, const Command& c)
{
    if (c.kind == CommandKind::motion) gs.menu_key_lit.reset();
    if (c.kind == CommandKind::press && c.button == SDL_BUTTON_LEFT) {
        if (const std::optional<int> button = button_at(c.at)) press_button(gs, io, *button);
        return;
    }
    // Return and Space press the lit button as a click would.
    if (c.kind == CommandKind::enter || is_key(c, SDLK_SPACE)) {
        if (const std::optional<int> lit = lit_button(gs, frame.mouse_pos)) press_button(gs, io, *lit);
        return;
    }
    // M is the music key everywhere and, here, the medium game as well.
    if (c.kind == CommandKind::music) start_game(gs, io, 256);
    if (c.kind != CommandKind::key) return;
    switch (c.key) {
    case SDLK_e: start_game(gs, io, 128); break;
    case SDLK_h: start_game(gs, io, 512); break;
    case SDLK_s: gs.state = ScreenState::highscore; break;
    case SDLK_UP: step_menu_highlight(gs, frame.mouse_pos, -1); break;
    case SDLK_DOWN:
    case SDLK_TAB: step_menu_highlight(gs, frame.mouse_pos, 1); break;
    default: break;
    }
}

void handle_intro(GameState& gs, Io& io, const Command& c)
{
    if (!gs.intro_played) {
        start_screen_cue(io, Cue::intro);
        gs.intro_played = true;
    }
    if (is_key_press(c) || c.kind == CommandKind::press) {
        io.sound.stop_cue(Cue::intro);
        gs.intro_played = false;
        gs.state = ScreenState::menu;
    }
}

void handle_gameover(GameState& gs, Io& io, const Command& c)
{
    if (!gs.gameover_played) {
        start_screen_cue(io, Cue::gameover);
        gs.gameover_played = true;
    }
    if (is_key(c, SDLK_r)) reset_game_to_menu(gs, io);
}

void handle_victory(GameState& gs, Io& io, const Command& c)
{
    if (!gs.victory_played) {
        start_screen_cue(io, Cue::extro);
        gs.victory_played = true;
    }
    if (c.kind == CommandKind::enter) {
        gs.state = ScreenState::enter_name;
        gs.name_input.clear();
    } else if (is_key(c, SDLK_r)) {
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

void handle_enter_name(GameState& gs, Io& io, const Command& c)
{
    if (c.kind == CommandKind::text) {
        if (is_printable(c.text)) gs.name_input += c.text;
    } else if (c.kind == CommandKind::backspace) {
        remove_last_character(gs.name_input);
    } else if (c.kind == CommandKind::enter) {
        // A blank name is no name: Return then does nothing.
        const std::string name = trimmed(gs.name_input);
        if (name.empty()) return;
        add_score(io.scores, name, gs.rescued);
        gs.state = ScreenState::highscore;
    }
}

Command key_command(CommandKind kind, SDL_Keycode key)
{
    Command c;
    c.kind = kind;
    c.key = key;
    return c;
}

// A pad's buttons stand for keys: the D-pad (and the stick) for the arrows, A and Start for
// Return, Y for M, and B for the way back from each screen. Any other button is a key press that
// means nothing, so it leaves the story as any key does.
Command pad_as_key(ScreenState screen, SDL_GameControllerButton button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return key_command(CommandKind::key, SDLK_UP);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return key_command(CommandKind::key, SDLK_DOWN);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return key_command(CommandKind::key, SDLK_LEFT);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return key_command(CommandKind::key, SDLK_RIGHT);
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return key_command(CommandKind::enter, SDLK_RETURN);
    case SDL_CONTROLLER_BUTTON_Y: return key_command(CommandKind::music, SDLK_m);
    case SDL_CONTROLLER_BUTTON_B:
        switch (screen) {
        case ScreenState::playing: return key_command(CommandKind::escape, SDLK_ESCAPE);
        case ScreenState::highscore:
        case ScreenState::about: return key_command(CommandKind::key, SDLK_q);
        case ScreenState::gameover:
        case ScreenState::victory: return key_command(CommandKind::key, SDLK_r);
        default: break;
        }
        break;
    default: break;
    }
    return key_command(CommandKind::key, SDLK_UNKNOWN);
}

// The name entry with a pad alone, arcade style: Up and Down turn the last letter, Right or A
// adds a letter after it, Left takes the last away. False for the buttons it leaves to the keys'
// meanings (Start records the name as Return does).
bool spell_by_pad(std::string& name, SDL_GameControllerButton button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: step_last_letter(name, 1); return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: step_last_letter(name, -1); return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_A: name += "A"; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: remove_last_character(name); return true;
    default: return false;
    }
}

// A message over the board; where its picture hides the board, the canvas draws none of it.
MessageScene message_scene(const GameState& gs, Io& io, std::string title, std::string subtitle, SDL_Color color,
                           SDL_Surface* picture)
{
    return {board_scene(gs, io.pointer()), picture, std::move(title), std::move(subtitle), color};
}

}  // namespace

void handle_command(GameState& gs, Io& io, const FrameInput& frame, const Command& c)
{
    if (c.kind == CommandKind::pad) {
        if (gs.state == ScreenState::enter_name && spell_by_pad(gs.name_input, c.pad)) return;
        handle_command(gs, io, frame, pad_as_key(gs.state, c.pad));
        return;
    }
    // F11 belongs to the window; to the screens it is a key that types nothing, so the intro
    // leaves on it as on any key and the name entry is unaffected.
    if (c.kind == CommandKind::fullscreen) gs.fullscreen = !gs.fullscreen;
    // A close request ends the loop after this frame; the frame's later commands still count.
    if (c.kind == CommandKind::quit) gs.running = false;
    if (c.kind == CommandKind::escape) {
        if (gs.state == ScreenState::playing)
            gs.state = ScreenState::menu;
        else
            gs.running = false;
    }
    if (c.kind == CommandKind::music) toggle_music(gs, io);

    switch (gs.state) {
    case ScreenState::intro: handle_intro(gs, io, c); break;
    case ScreenState::menu: handle_menu(gs, io, frame, c); break;
    case ScreenState::playing: handle_play_command(gs, io, frame, c); break;
    case ScreenState::gameover: handle_gameover(gs, io, c); break;
    case ScreenState::victory: handle_victory(gs, io, c); break;
    case ScreenState::enter_name: handle_enter_name(gs, io, c); break;
    case ScreenState::highscore:
    case ScreenState::about:
        if (is_key(c, SDLK_q)) gs.state = ScreenState::menu;
        break;
    }
}

int rest_ms(const GameState& gs)
{
    switch (gs.state) {
    case ScreenState::intro:
    case ScreenState::menu: return 0;
    case ScreenState::playing:
    case ScreenState::gameover:
    case ScreenState::victory:
    case ScreenState::enter_name: return gs.pop_effects.empty() ? -1 : 0;
    case ScreenState::highscore: return SCORE_FILE_LOOK_MS;
    case ScreenState::about: return -1;
    }
    return 0;
}

void advance_pop_effects(std::vector<PopEffect>& pop_effects, int dt)
{
    for (PopEffect& pop : pop_effects) pop.t += dt / POP_MS;
    std::erase_if(pop_effects, [](const PopEffect& pop) { return pop.t >= 1.0; });
}

std::optional<int> lit_button(const GameState& gs, SDL_Point pointer)
{
    return gs.menu_key_lit ? gs.menu_key_lit : button_at(pointer);
}

BoardScene board_scene(const GameState& gs, SDL_Point pointer)
{
    const BoardCell cell = gs.ghost_at_cursor ? gs.cursor : board_cell_at(pointer.x, pointer.y);
    return {gs.grid,
            gs.current_pair.cells,
            on_board(cell) ? std::optional(cell) : std::nullopt,
            gs.ghost_at_cursor,
            gs.next_pair.cells,
            gs.rescued,
            gs.GOAL_CHICKENS,
            gs.moves,
            std::nullopt,
            gs.pop_effects};
}

DrawList draw_screen(const Assets& assets, GameState& gs, Io& io, const FrameInput& frame)
{
    const bool board_below = gs.state == ScreenState::playing || gs.state == ScreenState::gameover ||
                             gs.state == ScreenState::victory || gs.state == ScreenState::enter_name;
    if (board_below) advance_pop_effects(gs.pop_effects, frame.dt);

    switch (gs.state) {
    case ScreenState::intro: {
        DrawList list = paint_intro(assets, {gs.intro_y});
        gs.intro_y -= intro_layout::SCROLL_PER_FRAME;
        return list;
    }
    case ScreenState::menu:
        apply_menu_music_rule(io);
        gs.title_anim_time += frame.dt * title_menu_layout::ANIM_SPEED;
        return paint_title_menu(assets, {gs.title_anim_time, lit_button(gs, frame.mouse_pos)});
    case ScreenState::playing: {
        BoardScene scene = board_scene(gs, io.pointer());
        scene.music_on = gs.music_on;
        return paint_play(assets, scene);
    }
    case ScreenState::gameover:
        return paint_message(
            assets, message_scene(gs, io, "Du hast es nicht geschafft.", "Drücke [R] für einen neuen Versuch.", RED,
                                  assets.gameover_bg.get()));
    case ScreenState::victory:
        return paint_message(assets, message_scene(gs, io, "Du hast alle Hühner gerettet!",
                                                   "Drücke [Enter] für Highscore", ACCENT, assets.victory_bg.get()));
    case ScreenState::enter_name:
        return paint_message(assets,
                             message_scene(gs, io, "Gib deinen Namen ein:", "Name: " + gs.name_input, ACCENT, nullptr));
    case ScreenState::highscore:
        apply_highscore_music_rule(gs, io);
        // Read on every frame (the store skips the file while it is unchanged), so that a change
        // made by another program shows at once; the canvas draws only what differs from the last.
        return paint_highscores(assets, {load_scores(io.scores)});
    case ScreenState::about: return paint_about(assets, {});
    }
    return {};
}
