// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/program.hpp"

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
