// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The screen state machine: which event does what on which screen.

#include "fake_io.hpp"

#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/layout.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* state_name(ScreenState s)
{
    switch (s) {
    case ScreenState::intro: return "intro";
    case ScreenState::menu: return "menu";
    case ScreenState::playing: return "playing";
    case ScreenState::gameover: return "gameover";
    case ScreenState::victory: return "victory";
    case ScreenState::enter_name: return "enter_name";
    case ScreenState::highscore: return "highscore";
    case ScreenState::about: return "about";
    }
    return "?";
}

SDL_Point centre(const SDL_Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

SDL_Event click(const SDL_Rect& r, Uint8 button = SDL_BUTTON_LEFT)
{
    const SDL_Point p = centre(r);
    return mouse_down(p.x, p.y, button);
}

SDL_Event with_shift(SDL_Event e)
{
    e.key.keysym.mod = KMOD_LSHIFT;
    return e;
}

SDL_Event key_up(SDL_Keycode key)
{
    SDL_Event e = key_down(key);
    e.type = SDL_KEYUP;
    return e;
}

SDL_Event window_event()
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    return e;
}

constexpr int NO_GAME = 999;  // a goal no game has; a started game replaces it

class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "kh_screens_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fake.io.scores = ScoreStore{dir, dir / "highscores.json"};
        // The menu music plays, as it does once the title menu has been drawn.
        fake.playing = true;
        gs.GOAL_CHICKENS = NO_GAME;
        // Screen cues are tested on their own; here they have already run.
        gs.intro_played = gs.gameover_played = gs.victory_played = true;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The translation remembers whether the last key event was a repeat, so every test lets go of
    // the keys it holds.
    void send(const SDL_Event& e)
    {
        if (const auto command = read_command(reader, e)) handle_command(gs, fake.io, frame, *command);
    }
    // A key as a person types it: the press, the text it produced, the release.
    void type(SDL_Keycode key, const char* text)
    {
        send(key_down(key));
        send(text_input(text));
        send(key_up(key));
    }
    std::vector<ScoreEntry> recorded() { return load_scores(fake.io.scores); }

    fs::path dir;
    FakeIo fake;
    GameState gs;
    FrameInput frame;
    CommandReader reader;
};

using Calls = std::vector<std::string>;

struct Row {
    const char* what;
    ScreenState from;
    SDL_Event event;
    ScreenState to;
    bool running = true;
    bool music_flipped = false;
    int goal = NO_GAME;  // the goal of the game the event started
    Calls calls = {};
};

using S = ScreenState;

// Cue flags already set: each row shows only what the event itself does.
// clang-format off
const std::vector<Row> ROWS = {
    // Intro: any key or mouse button, a wheel step included, leaves; motion and text alone do not.
    {"intro: a key", S::intro, key_down(SDLK_SPACE), S::menu, true, false, NO_GAME, {"stop intro"}},
    {"intro: Escape ends and leaves", S::intro, key_down(SDLK_ESCAPE), S::menu, false, false, NO_GAME, {"stop intro"}},
    {"intro: M flips and leaves", S::intro, key_down(SDLK_m), S::menu, true, true, NO_GAME,
     {"stop music", "stop intro"}},
    {"intro: right button", S::intro, mouse_down(10, 10, SDL_BUTTON_RIGHT), S::menu, true, false, NO_GAME,
     {"stop intro"}},
    {"intro: wheel step", S::intro, mouse_wheel(-1), S::menu, true, false, NO_GAME, {"stop intro"}},
    {"intro: motion", S::intro, mouse_motion(300, 300), S::intro},
    {"intro: key release", S::intro, key_up(SDLK_SPACE), S::intro},
    {"intro: button release", S::intro, mouse_up(10, 10), S::intro},
    {"intro: text alone", S::intro, text_input("a"), S::intro},

    // Menu: buttons in order, About independently, keys E / M / H / S.
    {"menu: Easy", S::menu, click(btn_easy), S::playing, true, false, 128, {"stop music", "start music"}},
    {"menu: Medium", S::menu, click(btn_mid), S::playing, true, false, 256, {"stop music", "start music"}},
    {"menu: Hardcore", S::menu, click(btn_hard), S::playing, true, false, 512, {"stop music", "start music"}},
    {"menu: Highscores button", S::menu, click(btn_highscore), S::highscore},
    {"menu: About button", S::menu, click(btn_about), S::about},
    {"menu: last pixel of Easy", S::menu, mouse_down(btn_easy.x + btn_easy.w - 1, btn_easy.y), S::playing, true,
     false, 128, {"stop music", "start music"}},
    {"menu: just right of Easy", S::menu, mouse_down(btn_easy.x + btn_easy.w, btn_easy.y), S::menu},
    {"menu: between the buttons", S::menu, mouse_down(356, btn_easy.y + btn_easy.h + 5), S::menu},
    {"menu: right button on Easy", S::menu, click(btn_easy, SDL_BUTTON_RIGHT), S::menu},
    {"menu: release on Easy", S::menu, mouse_up(centre(btn_easy).x, centre(btn_easy).y), S::menu},
    {"menu: key E", S::menu, key_down(SDLK_e), S::playing, true, false, 128, {"stop music", "start music"}},
    {"menu: key H", S::menu, key_down(SDLK_h), S::playing, true, false, 512, {"stop music", "start music"}},
    {"menu: Shift+S", S::menu, with_shift(key_down(SDLK_s)), S::highscore},
    // The setting is off by the time the game starts, so the game starts silent.
    {"menu: M flips and starts 256", S::menu, key_down(SDLK_m), S::playing, true, true, 256,
     {"stop music", "stop music"}},
    {"menu: no key for About", S::menu, key_down(SDLK_a), S::menu},
    {"menu: Return with no button lit", S::menu, key_down(SDLK_RETURN), S::menu},
    {"menu: Space with no button lit", S::menu, key_down(SDLK_SPACE), S::menu},
    {"menu: Escape ends", S::menu, key_down(SDLK_ESCAPE), S::menu, false},

    // Play: Escape leaves the game (and the music) as it is; R abandons it.
    {"playing: Escape", S::playing, key_down(SDLK_ESCAPE), S::menu},
    {"playing: R", S::playing, key_down(SDLK_r), S::menu, true, false, NO_GAME, {"stop music"}},
    {"playing: M", S::playing, key_down(SDLK_m), S::playing, true, true, NO_GAME, {"stop music"}},
    {"playing: arrows and Tab leave no screen", S::playing, key_down(SDLK_TAB), S::playing},

    {"gameover: R", S::gameover, key_down(SDLK_r), S::menu, true, false, NO_GAME, {"stop music"}},
    {"gameover: Return", S::gameover, key_down(SDLK_RETURN), S::gameover},
    {"gameover: Escape ends", S::gameover, key_down(SDLK_ESCAPE), S::gameover, false},

    {"victory: Return", S::victory, key_down(SDLK_RETURN), S::enter_name},
    {"victory: keypad Enter is not Return", S::victory, key_down(SDLK_KP_ENTER), S::victory},
    {"victory: R", S::victory, key_down(SDLK_r), S::menu, true, false, NO_GAME, {"stop music"}},
    {"victory: Escape ends", S::victory, key_down(SDLK_ESCAPE), S::victory, false},

    {"enter_name: Escape ends", S::enter_name, key_down(SDLK_ESCAPE), S::enter_name, false},
    {"enter_name: Q is a letter", S::enter_name, key_down(SDLK_q), S::enter_name},

    {"highscore: Q", S::highscore, key_down(SDLK_q), S::menu},
    {"highscore: Shift+Q", S::highscore, with_shift(key_down(SDLK_q)), S::menu},
    {"highscore: E", S::highscore, key_down(SDLK_e), S::highscore},
    {"highscore: Return", S::highscore, key_down(SDLK_RETURN), S::highscore},
    {"highscore: Escape ends", S::highscore, key_down(SDLK_ESCAPE), S::highscore, false},
    {"about: Q", S::about, key_down(SDLK_q), S::menu},
    {"about: a click", S::about, click(btn_about), S::about},
    {"about: Escape ends", S::about, key_down(SDLK_ESCAPE), S::about, false},
    {"about: M flips only", S::about, key_down(SDLK_m), S::about, true, true, NO_GAME, {"stop music"}},

    // A pad's buttons as keys: B is the way back from each screen, Y is M, A and Start are Return.
    {"intro: pad X", S::intro, pad_down(SDL_CONTROLLER_BUTTON_X), S::menu, true, false, NO_GAME, {"stop intro"}},
    {"intro: the stick", S::intro, stick(SDL_CONTROLLER_AXIS_LEFTY, 32767), S::menu, true, false, NO_GAME,
     {"stop intro"}},
    {"menu: pad B does not quit", S::menu, pad_down(SDL_CONTROLLER_BUTTON_B), S::menu},
    {"menu: pad Y is M", S::menu, pad_down(SDL_CONTROLLER_BUTTON_Y), S::playing, true, true, 256,
     {"stop music", "stop music"}},
    {"menu: pad A with no button lit", S::menu, pad_down(SDL_CONTROLLER_BUTTON_A), S::menu},
    {"playing: pad B is Escape", S::playing, pad_down(SDL_CONTROLLER_BUTTON_B), S::menu},
    {"playing: pad Y", S::playing, pad_down(SDL_CONTROLLER_BUTTON_Y), S::playing, true, true, NO_GAME,
     {"stop music"}},
    {"gameover: pad B is R", S::gameover, pad_down(SDL_CONTROLLER_BUTTON_B), S::menu, true, false, NO_GAME,
     {"stop music"}},
    {"gameover: pad A", S::gameover, pad_down(SDL_CONTROLLER_BUTTON_A), S::gameover},
    {"victory: pad A", S::victory, pad_down(SDL_CONTROLLER_BUTTON_A), S::enter_name},
    {"victory: pad Start", S::victory, pad_down(SDL_CONTROLLER_BUTTON_START), S::enter_name},
    {"victory: pad B is R", S::victory, pad_down(SDL_CONTROLLER_BUTTON_B), S::menu, true, false, NO_GAME,
     {"stop music"}},
    {"enter_name: pad B", S::enter_name, pad_down(SDL_CONTROLLER_BUTTON_B), S::enter_name},
    {"highscore: pad B is Q", S::highscore, pad_down(SDL_CONTROLLER_BUTTON_B), S::menu},
    {"about: pad B is Q", S::about, pad_down(SDL_CONTROLLER_BUTTON_B), S::menu},
    {"about: pad button release", S::about, pad_up(SDL_CONTROLLER_BUTTON_B), S::about},

    // A held key is one press: its repeats change nothing, anywhere.
    {"intro: repeat", S::intro, key_down(SDLK_SPACE, true), S::intro},
    {"menu: repeated Escape", S::menu, key_down(SDLK_ESCAPE, true), S::menu},
    {"menu: repeated M", S::menu, key_down(SDLK_m, true), S::menu},
    {"menu: repeated Down", S::menu, key_down(SDLK_DOWN, true), S::menu},
    {"playing: repeated R", S::playing, key_down(SDLK_r, true), S::playing},
    {"victory: repeated Return", S::victory, key_down(SDLK_RETURN, true), S::victory},
    {"highscore: repeated Q", S::highscore, key_down(SDLK_q, true), S::highscore},
};
// clang-format on

}  // namespace

TEST_F(Screens, EachEventOnEachScreen)
{
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.what);
        gs = GameState{};
        gs.GOAL_CHICKENS = NO_GAME;
        gs.intro_played = gs.gameover_played = gs.victory_played = true;
        gs.state = row.from;
        fake.calls.clear();
        fake.playing = true;

        send(row.event);
        // Every held key is let go, as it would be, before the next row.
        send(key_up(SDLK_UNKNOWN));

        EXPECT_STREQ(state_name(gs.state), state_name(row.to));
        EXPECT_EQ(gs.running, row.running);
        EXPECT_EQ(gs.music_on, !row.music_flipped);
        EXPECT_EQ(gs.GOAL_CHICKENS, row.goal);
        EXPECT_EQ(fake.calls, row.calls);
    }
    EXPECT_TRUE(recorded().empty());
}

// The keys' highlight and the pointer's are one: whichever moved last is lit, and Return or Space
// presses it as a click would.
TEST_F(Screens, MenuKeysWalkTheHighlightAndPressTheLitButton)
{
    const auto lit = [this] { return lit_button(gs, frame.mouse_pos); };
    const auto tap = [this](SDL_Keycode key) {
        send(key_down(key));
        send(key_up(key));
    };
    gs.state = ScreenState::menu;
    frame.mouse_pos = {5, 5};  // over no button
    tap(SDLK_DOWN);
    EXPECT_EQ(lit(), 0) << "Down from nothing lights Easy";
    for (int want : {1, 2, 3, 4, 0}) {
        tap(SDLK_TAB);
        EXPECT_EQ(lit(), want) << "Tab walks on and round";
    }
    tap(SDLK_UP);
    EXPECT_EQ(lit(), 4) << "Up walks back round to About";
    send(key_down(SDLK_UP));
    send(key_down(SDLK_UP, true));
    send(key_up(SDLK_UP));
    EXPECT_EQ(lit(), 3) << "a held key steps once";

    // The pointer moving takes the highlight; the keys go on from the pointer's button.
    frame.mouse_pos = centre(btn_mid);
    send(mouse_motion(frame.mouse_pos.x, frame.mouse_pos.y));
    EXPECT_EQ(lit(), 1);
    tap(SDLK_DOWN);
    EXPECT_EQ(lit(), 2) << "the pointer still lies on Medium, but the key moved last";

    tap(SDLK_RETURN);
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.GOAL_CHICKENS, 512);

    // Each button as its click: Space on the pointer's button, Return on the keys'.
    struct Case {
        int steps_up;  // from Hardcore, still lit by the keys
        SDL_Keycode key;
        ScreenState to;
        int goal;
    };
    const Case cases[] = {
        {2, SDLK_SPACE, ScreenState::playing, 128},
        {1, SDLK_RETURN, ScreenState::playing, 256},
        {4, SDLK_SPACE, ScreenState::highscore, 512},
        {3, SDLK_RETURN, ScreenState::about, 512},
    };
    for (const Case& c : cases) {
        gs.state = ScreenState::menu;
        gs.menu_key_lit = 2;
        gs.GOAL_CHICKENS = 512;
        for (int i = 0; i < c.steps_up; ++i) tap(SDLK_UP);
        tap(c.key);
        EXPECT_STREQ(state_name(gs.state), state_name(c.to)) << c.steps_up;
        EXPECT_EQ(gs.GOAL_CHICKENS, c.goal) << c.steps_up;
    }
    gs.state = ScreenState::menu;
    gs.menu_key_lit.reset();
    frame.mouse_pos = centre(btn_about);
    tap(SDLK_SPACE);
    EXPECT_EQ(gs.state, ScreenState::about) << "the pointer's button, lit without keys";
}

TEST_F(Screens, AHeldKeyLeavesOtherInputAlone)
{
    gs.state = ScreenState::menu;
    send(key_down(SDLK_LSHIFT));
    send(key_down(SDLK_LSHIFT, true));
    send(click(btn_hard));
    send(key_up(SDLK_LSHIFT));
    EXPECT_EQ(gs.GOAL_CHICKENS, 512);
}

// Play control needs every event in play, window events included, to keep its button sample.
TEST_F(Screens, PlayControlSeesEveryEventInPlay)
{
    gs.state = ScreenState::playing;
    frame.mouse_pressed = true;
    send(window_event());
    EXPECT_TRUE(gs.mouse_was_pressed);
    frame.mouse_pressed = false;
    send(key_up(SDLK_a));
    EXPECT_FALSE(gs.mouse_was_pressed);
}

// Each screen's cue starts with the first event of any kind handled there, and only once.
TEST_F(Screens, ScreenCuesStartOnTheFirstEventOfAnyKind)
{
    const struct {
        ScreenState state;
        bool GameState::*played;
        const char* cue;
    } screens[] = {
        {S::intro, &GameState::intro_played, "start intro"},
        {S::gameover, &GameState::gameover_played, "start gameover"},
        {S::victory, &GameState::victory_played, "start extro"},
    };
    const SDL_Event first_events[] = {mouse_motion(5, 5), window_event(), key_up(SDLK_a), text_input("x"),
                                      mouse_up(5, 5)};
    for (const auto& screen : screens)
        for (const SDL_Event& first : first_events) {
            SCOPED_TRACE(std::string(state_name(screen.state)) + ", first event type " + std::to_string(first.type));
            gs = GameState{};
            gs.state = screen.state;
            fake.calls.clear();
            send(first);
            EXPECT_TRUE(gs.*screen.played);
            send(mouse_motion(6, 6));
            send(window_event());
            EXPECT_EQ(fake.calls, (Calls{"stop music", screen.cue}));
            EXPECT_STREQ(state_name(gs.state), state_name(screen.state));
        }
}

TEST_F(Screens, KeyOnTheIntroStartsItsCueThenStopsIt)
{
    gs = GameState{};
    send(key_down(SDLK_RETURN));
    EXPECT_EQ(fake.calls, (Calls{"stop music", "start intro", "stop intro"}));
    EXPECT_FALSE(gs.intro_played);
    EXPECT_EQ(gs.state, ScreenState::menu);
}

TEST_F(Screens, AGameStartedAfterAnEndedOneHearsItsCuesAgain)
{
    gs.state = ScreenState::gameover;
    gs.gameover_played = false;
    send(mouse_motion(1, 1));
    send(key_down(SDLK_r));
    send(key_down(SDLK_e));
    gs.state = ScreenState::gameover;  // as the next lost game leaves it
    fake.calls.clear();
    send(mouse_motion(1, 1));
    EXPECT_EQ(fake.calls, (Calls{"stop music", "start gameover"}));
}

TEST_F(Screens, TheRoadOfAWinRecordsTheTypedName)
{
    gs.state = ScreenState::victory;
    gs.rescued = 131;
    gs.name_input = "alt";
    send(key_down(SDLK_RETURN));
    send(key_up(SDLK_RETURN));
    EXPECT_EQ(gs.state, ScreenState::enter_name);
    EXPECT_EQ(gs.name_input, "");

    type(SDLK_SPACE, " ");
    send(with_shift(key_down(SDLK_LSHIFT)));
    send(with_shift(key_down(SDLK_j)));
    send(text_input("J"));
    send(key_up(SDLK_j));
    send(key_up(SDLK_LSHIFT));
    send(text_input("\xC3\xB6"));  // ö from an input method: text with no key
    type(SDLK_r, "r");
    type(SDLK_g, "g");
    type(SDLK_SPACE, " ");
    EXPECT_EQ(gs.name_input, " J\xC3\xB6rg ");

    send(key_down(SDLK_KP_ENTER));
    EXPECT_EQ(gs.state, ScreenState::enter_name);
    EXPECT_TRUE(recorded().empty());

    send(key_down(SDLK_RETURN));
    EXPECT_EQ(gs.state, ScreenState::highscore);
    EXPECT_EQ(recorded(), (std::vector<ScoreEntry>{{"J\xC3\xB6rg", 131}}));
}

TEST_F(Screens, NameEntryTyping)
{
    gs.state = ScreenState::enter_name;

    // m is a letter here and still the music key.
    type(SDLK_m, "m");
    EXPECT_EQ(gs.name_input, "m");
    EXPECT_FALSE(gs.music_on);

    // A held letter appends once, however often SDL repeats its press and text.
    send(key_down(SDLK_a));
    send(text_input("a"));
    for (int i = 0; i < 3; ++i) {
        send(key_down(SDLK_a, true));
        send(text_input("a"));
    }
    send(key_up(SDLK_a));
    EXPECT_EQ(gs.name_input, "ma");

    // Text that is not printable is dropped whole.
    send(text_input("\xC2\xA0"));
    send(text_input("x\ty"));
    EXPECT_EQ(gs.name_input, "ma");

    // Several characters at once, as an input method commits them.
    send(text_input("\xC3\xA4\xF0\x9F\x90\x94"));
    EXPECT_EQ(gs.name_input, "ma\xC3\xA4\xF0\x9F\x90\x94");

    // A held Backspace removes one character, a whole code point.
    send(key_down(SDLK_BACKSPACE));
    for (int i = 0; i < 5; ++i) send(key_down(SDLK_BACKSPACE, true));
    send(key_up(SDLK_BACKSPACE));
    EXPECT_EQ(gs.name_input, "ma\xC3\xA4");
    send(key_down(SDLK_BACKSPACE));
    send(key_up(SDLK_BACKSPACE));
    EXPECT_EQ(gs.name_input, "ma");
}

// Arcade style: Up and Down turn the last letter, Right or A adds one, Left takes one away, Start
// records; the keyboard types into the same name meanwhile.
TEST_F(Screens, NameEntryWithAPad)
{
    gs.state = ScreenState::victory;
    gs.rescued = 130;
    gs.name_input = "alt";
    const auto pad = [this](SDL_GameControllerButton b) {
        send(pad_down(b));
        send(pad_up(b));
    };
    pad(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(gs.state, ScreenState::enter_name);
    EXPECT_EQ(gs.name_input, "");

    struct Step {
        SDL_GameControllerButton button;
        const char* name;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "A"},     {SDL_CONTROLLER_BUTTON_DPAD_UP, "B"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "BA"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "B9"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "B"},   {SDL_CONTROLLER_BUTTON_A, "BA"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "BB"},    {SDL_CONTROLLER_BUTTON_B, "BB"},
        {SDL_CONTROLLER_BUTTON_Y, "BB"},  // the music key, which types nothing from a pad
    };
    for (const Step& step : steps) {
        pad(step.button);
        EXPECT_EQ(gs.name_input, step.name) << SDL_GameControllerGetStringForButton(step.button);
    }
    EXPECT_FALSE(gs.music_on);
    type(SDLK_o, "o");
    send(stick(SDL_CONTROLLER_AXIS_LEFTX, -32767));  // the stick's Left
    send(stick(SDL_CONTROLLER_AXIS_LEFTX, 0));
    type(SDLK_b, "b");
    EXPECT_EQ(gs.name_input, "BBb");
    pad(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(gs.state, ScreenState::highscore);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].name, "BBb");
    EXPECT_EQ(recorded()[0].score, 130);
}

TEST_F(Screens, NameEntryKeepsABlankOrEmptyName)
{
    gs.state = ScreenState::enter_name;
    send(key_down(SDLK_BACKSPACE));
    EXPECT_EQ(gs.name_input, "");
    send(key_down(SDLK_RETURN));
    EXPECT_EQ(gs.state, ScreenState::enter_name);

    type(SDLK_SPACE, " ");
    type(SDLK_SPACE, " ");
    send(key_down(SDLK_RETURN));
    EXPECT_EQ(gs.state, ScreenState::enter_name);
    EXPECT_EQ(gs.name_input, "  ");
    EXPECT_TRUE(recorded().empty());
}

// After a frame that changed nothing, the loop sleeps on the screens where nothing moves by itself:
// until the next event, or, on the high-score screen, until it looks at the file again.
TEST(Rest, OnlyScreensWhereNothingMovesByItselfSleep)
{
    const PopEffect pop{2, 3, 1, 0.4};
    const struct {
        ScreenState state;
        bool pops;
        int rest_ms;
    } cases[] = {
        {ScreenState::intro, false, 0},     {ScreenState::menu, false, 0},        {ScreenState::playing, false, -1},
        {ScreenState::playing, true, 0},    {ScreenState::gameover, false, -1},   {ScreenState::gameover, true, 0},
        {ScreenState::victory, false, -1},  {ScreenState::victory, true, 0},      {ScreenState::enter_name, false, -1},
        {ScreenState::enter_name, true, 0}, {ScreenState::highscore, false, 250}, {ScreenState::about, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(state_name(c.state)) + (c.pops ? " with a clear animation running" : ""));
        GameState gs;
        gs.state = c.state;
        if (c.pops) gs.pop_effects = {pop};
        EXPECT_EQ(rest_ms(gs), c.rest_ms);
    }
}
