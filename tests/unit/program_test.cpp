// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/program.hpp"

#include "game/controllers.hpp"
#include "game/screens.hpp"
#include "grid_text.hpp"

#include "fake_io.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

TEST(Loop, ACloseRequestLetsTheFramesLaterEventsRun)
{
    FakeIo fake;
    GameState gs;
    gs.state = ScreenState::menu;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    CommandReader reader;
    for (const SDL_Event& event : {quit, key_down(SDLK_e)}) handle_loop_event(gs, reader, fake.io, FrameInput{}, event);
    EXPECT_FALSE(gs.running);
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.GOAL_CHICKENS, 128);
}

TEST(Loop, F11TogglesFullscreenOnEveryScreenAndIsAKeyThatTypesNothing)
{
    for (ScreenState screen :
         {ScreenState::intro, ScreenState::menu, ScreenState::playing, ScreenState::gameover, ScreenState::victory,
          ScreenState::enter_name, ScreenState::highscore, ScreenState::about}) {
        FakeIo fake;
        GameState gs;
        CommandReader reader;
        gs.state = screen;
        gs.name_input = "Jörg";
        SDL_Event up = key_down(SDLK_F11);
        up.type = SDL_KEYUP;
        handle_loop_event(gs, reader, fake.io, FrameInput{}, key_down(SDLK_F11));
        handle_loop_event(gs, reader, fake.io, FrameInput{}, up);
        EXPECT_TRUE(gs.fullscreen) << static_cast<int>(screen);
        handle_loop_event(gs, reader, fake.io, FrameInput{}, key_down(SDLK_F11, true));
        EXPECT_TRUE(gs.fullscreen) << "a held F11 toggles once";
        handle_loop_event(gs, reader, fake.io, FrameInput{}, key_down(SDLK_F11));
        EXPECT_FALSE(gs.fullscreen) << "and again back to the window";
        // Any key leaves the story; on every other screen F11 means nothing more.
        EXPECT_EQ(gs.state, screen == ScreenState::intro ? ScreenState::menu : screen);
        EXPECT_EQ(gs.name_input, "Jörg");
        EXPECT_TRUE(gs.running);
    }
}

TEST(Loop, TheGameStartHookSeesEachNewGameSoAKeyAndAClickInOneFrameWin)
{
    FakeIo fake;
    fake.now = 1000;
    fake.pointer = {PADDING + 2 * TILE_SIZE + 30, PADDING + 2 * TILE_SIZE + 30};  // inside cell (2, 2)
    int started = 0;
    fake.io.game_started = [&started](GameState& gs) {
        ++started;
        gs.rescued = gs.GOAL_CHICKENS;
    };
    GameState gs;
    CommandReader reader;
    gs.state = ScreenState::menu;
    for (const SDL_Event& event : {key_down(SDLK_e), mouse_down(fake.pointer.x, fake.pointer.y)})
        handle_loop_event(gs, reader, fake.io, FrameInput{}, event);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(gs.state, ScreenState::victory);
}

namespace {

// A game controller made by SDL itself, plugged in and out as the test says, and the loop's own
// handling of what SDL then reports: the controllers opened and closed, the commands translated
// and handled. SDL runs with its dummy video driver; only the game controller part is started.
struct VirtualPad : testing::Test {
    FakeIo fake;
    GameState gs;
    CommandReader reader;
    Controllers controllers;
    SDL_Joystick* joystick = nullptr;  // the test's own handle, to set buttons and axes through

    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        fake.now = 10'000;
        plug_in();
    }
    void TearDown() override
    {
        controllers.open.clear();
        if (joystick) SDL_JoystickClose(joystick);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        SDL_Quit();
    }

    void plug_in()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Testpad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        pump();
    }
    void unplug()
    {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
        pump();
    }

    // One frame of the loop: every event SDL has, as the loop handles it.
    void pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            note_controller_event(controllers, event);
            handle_loop_event(gs, reader, fake.io, FrameInput{}, event);
        }
    }
    void press(SDL_GameControllerButton button)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED), 0) << SDL_GetError();
        pump();
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, SDL_RELEASED), 0) << SDL_GetError();
        pump();
        fake.now += 200;  // beyond the placement guard
    }
    void tilt(SDL_GameControllerAxis axis, Sint16 value)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, axis, value), 0) << SDL_GetError();
        pump();
    }
};

}  // namespace

TEST_F(VirtualPad, AGameFromTheMenuPlayedLostAndLeftWithThePadAlone)
{
    ASSERT_EQ(controllers.open.size(), 1u) << "a controller plugged in before the run is opened";
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(gs.state, ScreenState::menu) << "any button leaves the story";

    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // Easy
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // Medium
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 20000);  // still pushed: nothing
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // Hardcore
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(lit_button(gs, {0, 0}), 2);
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.GOAL_CHICKENS, 512);

    // The cursor from the middle (3, 3) one left and one up, by the stick and the D-pad.
    gs.current_pair = {{PairCell{0, 0, 0}, PairCell{1, 0, 1}}, 'h'};
    gs.next_pair = {{PairCell{0, 0, 2}, PairCell{0, 1, 3}}, 'v'};
    tilt(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(rows_of(gs.grid), (Rows{"......", "......", "..01..", "......", "......", "......"}));
    EXPECT_EQ(gs.moves, 1);

    // Unplugged mid-game, the game stays as it was; plugged back in, the pad plays on.
    const Grid before = gs.grid;
    unplug();
    EXPECT_TRUE(controllers.open.empty());
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.grid, before);
    plug_in();
    EXPECT_EQ(controllers.open.size(), 1u) << "a controller plugged in during the run is opened";
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // (2, 3)
    press(SDL_CONTROLLER_BUTTON_A);          // the vertical pair
    EXPECT_EQ(gs.grid[2][3], 2);
    EXPECT_EQ(gs.grid[2][4], 3);
    EXPECT_EQ(gs.moves, 2);

    // A board with no runs, full but for the two cells at the cursor: filled, nothing fits.
    gs.grid = grid_from({"012301", "230123", "012301", "23..23", "012301", "230123"});
    gs.cursor = {2, 3};
    gs.current_pair = {{PairCell{0, 0, 0}, PairCell{1, 0, 1}}, 'h'};
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(gs.state, ScreenState::gameover);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(gs.state, ScreenState::menu) << "B after a loss is R";
}

TEST_F(VirtualPad, ANameEnteredWithThePadAlone)
{
    gs.state = ScreenState::victory;
    gs.rescued = 256;
    std::string dir = (std::filesystem::temp_directory_path() / "kh-pad-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    fake.io.scores = ScoreStore{dir, std::filesystem::path(dir) / "highscores.json"};

    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(gs.state, ScreenState::enter_name);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);   // 9
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);   // 8
    press(SDL_CONTROLLER_BUTTON_A);           // 8A
    tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // 8B
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // 8BA
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);   // 8B
    EXPECT_EQ(gs.name_input, "8B");
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(gs.state, ScreenState::highscore);
    const std::vector<ScoreEntry> table = load_scores(fake.io.scores);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "8B");
    EXPECT_EQ(table[0].score, 256);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(gs.state, ScreenState::menu);
    std::filesystem::remove_all(dir);
}

namespace {

namespace fs = std::filesystem;

// The unit tests run in the build tree; the assets are found from this file's place in the sources.
fs::path project_root() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// A fresh working directory and HOME holding a copy of the assets, with one picture cut in half.
struct BrokenAssets {
    fs::path dir;
    fs::path before = fs::current_path();
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

    explicit BrokenAssets(const std::string& broken)
    {
        std::string name = (fs::temp_directory_path() / "kh-start-XXXXXX").string();
        dir = mkdtemp(name.data());
        fs::copy(project_root() / "assets", dir / "assets", fs::copy_options::recursive);
        if (!broken.empty()) fs::resize_file(dir / "assets" / broken, fs::file_size(dir / "assets" / broken) / 2);
        fs::current_path(dir);
        setenv("HOME", dir.c_str(), 1);
    }
    ~BrokenAssets()
    {
        fs::current_path(before);
        setenv("HOME", home.c_str(), 1);
        fs::remove_all(dir);
    }
};

}  // namespace

// A picture failing to load ends start-up before the loop handles an event. The keys that would start a game are
// queued before start-up (SDL keeps its event queue while it is initialised more than once), so
// a game starts exactly when the loop took them.
TEST(StartUp, ABrokenPictureEndsStartUpBeforeAnyEventIsHandled)
{
    for (const std::string broken : {"", "GameOverScreen.png", "BG.png", "WinScreen.png", "chicken3.png"}) {
        SCOPED_TRACE("broken: " + broken);
        const BrokenAssets assets(broken);
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        for (SDL_Event key : {key_down(SDLK_SPACE), key_down(SDLK_e)}) ASSERT_EQ(SDL_PushEvent(&key), 1);
        int games_started = 0;
        testing::internal::CaptureStderr();
        const int status = run_program([&](GameState& gs) {
            ++games_started;
            gs.running = false;
        });
        const std::string stderr_text = testing::internal::GetCapturedStderr();
        if (broken.empty()) {
            EXPECT_EQ(status, 0) << stderr_text;
            EXPECT_EQ(games_started, 1);
        } else {
            EXPECT_NE(status, 0);
            EXPECT_EQ(games_started, 0);
            EXPECT_NE(stderr_text.find("assets/" + broken), std::string::npos) << stderr_text;
        }
    }
}
