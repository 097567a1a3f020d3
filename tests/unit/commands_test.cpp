// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The one translation of SDL events into commands, and the held-key rule that lives in it.

#include "fake_io.hpp"

#include "game/commands.hpp"
#include "game/present.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

SDL_Event of_type(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event released(SDL_Keycode key)
{
    SDL_Event e = key_down(key);
    e.type = SDL_KEYUP;
    return e;
}

// What a command says, or "-" for none.
std::string said(const std::optional<Command>& c)
{
    if (!c) return "-";
    switch (c->kind) {
    case CommandKind::quit: return "quit";
    case CommandKind::fullscreen: return "fullscreen";
    case CommandKind::escape: return "escape";
    case CommandKind::music: return "music";
    case CommandKind::key: return "key " + std::string(SDL_GetKeyName(c->key));
    case CommandKind::text: return "text " + c->text;
    case CommandKind::backspace: return "backspace";
    case CommandKind::enter: return "enter";
    case CommandKind::press:
        return "press " + std::to_string(c->button) + " at " + std::to_string(c->at.x) + "," + std::to_string(c->at.y);
    case CommandKind::motion: return "motion to " + std::to_string(c->at.x) + "," + std::to_string(c->at.y);
    case CommandKind::pad: return std::string("pad ") + SDL_GameControllerGetStringForButton(c->pad);
    case CommandKind::other: return "other";
    }
    return "?";
}

struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> commands;
};

const Case CASES[] = {
    {"close request", {of_type(SDL_QUIT)}, {"quit"}},
    {"the named keys",
     {key_down(SDLK_ESCAPE), key_down(SDLK_m), key_down(SDLK_BACKSPACE), key_down(SDLK_RETURN)},
     {"escape", "music", "backspace", "enter"}},
    {"other keys", {key_down(SDLK_r), key_down(SDLK_KP_ENTER)}, {"key R", "key Keypad Enter"}},
    {"mouse",
     {mouse_down(30, 40, SDL_BUTTON_RIGHT), mouse_wheel(-1), mouse_motion(5, 6), mouse_up(1, 2)},
     {"press 3 at 30,40", "press 0 at 0,0", "motion to 5,6", "other"}},
    {"window and keymap events", {of_type(SDL_WINDOWEVENT), of_type(SDL_KEYMAPCHANGED)}, {"other", "other"}},
    // A held key: its repeats and their text are nothing; the release ends the repeat.
    {"a held key with text",
     {key_down(SDLK_a), text_input("a"), key_down(SDLK_a, true), text_input("a"), key_down(SDLK_a, true),
      text_input("a"), released(SDLK_a), text_input("ä")},
     {"key A", "text a", "-", "-", "-", "-", "other", "text ä"}},
    {"a fresh press after a repeat",
     {key_down(SDLK_q, true), text_input("q"), key_down(SDLK_w), text_input("w")},
     {"-", "-", "key W", "text w"}},
    {"text without a key", {text_input("ü"), text_input("ß")}, {"text ü", "text ß"}},
    {"pad buttons: a press each, releases nothing",
     {pad_down(SDL_CONTROLLER_BUTTON_A), pad_up(SDL_CONTROLLER_BUTTON_A), pad_down(SDL_CONTROLLER_BUTTON_START),
      pad_down(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
     {"pad a", "other", "pad start", "pad dpleft"}},
    // The left stick is the D-pad: a push counts once until the stick is back in the middle,
    // and what lies between half way and a quarter of the way neither pushes nor lets go.
    {"stick pushed, held, let back",
     {stick(SDL_CONTROLLER_AXIS_LEFTX, 16383), stick(SDL_CONTROLLER_AXIS_LEFTX, 16384),
      stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), stick(SDL_CONTROLLER_AXIS_LEFTX, 8192),
      stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), stick(SDL_CONTROLLER_AXIS_LEFTX, 8191),
      stick(SDL_CONTROLLER_AXIS_LEFTX, -16384)},
     {"other", "pad dpright", "other", "other", "other", "other", "pad dpleft"}},
    {"stick up and down, each axis on its own",
     {stick(SDL_CONTROLLER_AXIS_LEFTY, -32768), stick(SDL_CONTROLLER_AXIS_LEFTX, 30000),
      stick(SDL_CONTROLLER_AXIS_LEFTY, -30000), stick(SDL_CONTROLLER_AXIS_LEFTY, 0),
      stick(SDL_CONTROLLER_AXIS_LEFTY, 32767)},
     {"pad dpup", "pad dpright", "other", "other", "pad dpdown"}},
    {"the other axes are no stick",
     {stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)},
     {"other", "other"}},
    // F11 is a key like any other: held, it is one press.
    {"F11",
     {key_down(SDLK_F11), key_down(SDLK_F11, true), released(SDLK_F11), key_down(SDLK_F11)},
     {"fullscreen", "-", "other", "fullscreen"}},
};

}  // namespace

TEST(Commands, PointerPositionsComeInGamePixels)
{
    CommandReader reader;
    reader.picture = fit_picture(1424, 1144);  // twice over
    EXPECT_EQ(said(read_command(reader, mouse_down(401, 201))), "press 1 at 200,100");
    EXPECT_EQ(said(read_command(reader, mouse_motion(1423, 1143))), "motion to 711,571");
    reader.picture = fit_picture(1024, 768);
    EXPECT_EQ(said(read_command(reader, mouse_motion(30, 50))), "motion to -1,-1") << "in the left margin";
}

TEST(Commands, EachEventIsReadOnceAndAHeldKeyIsOnePress)
{
    for (const Case& c : CASES) {
        CommandReader reader;
        std::vector<std::string> got;
        for (const SDL_Event& e : c.events) got.push_back(said(read_command(reader, e)));
        EXPECT_EQ(got, c.commands) << c.what;
    }
}
