// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/program.hpp"

#include "fake_io.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

TEST(Loop, ACloseRequestLetsTheFramesLaterEventsRun)
{
    FakeIo fake;
    GameState gs;
    gs.state = ScreenState::menu;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const SDL_Event& event : {quit, key_down(SDLK_e)}) handle_loop_event(gs, fake.io, FrameInput{}, event);
    EXPECT_FALSE(gs.running);
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.GOAL_CHICKENS, 128);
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

// The story's first frame is shown before most pictures are loaded; a picture failing after it
// still ends start-up before the loop takes a single frame, so no input is ever handled.
TEST(StartUp, ABrokenPictureEndsStartUpBeforeTheLoopTakesAFrame)
{
    for (const std::string broken : {"", "GameOverScreen.png", "BG.png", "WinScreen.png", "chicken3.png"}) {
        SCOPED_TRACE("broken: " + broken);
        const BrokenAssets assets(broken);
        int loop_frames = 0;
        testing::internal::CaptureStderr();
        const int status = run_program([&](GameState& gs) {
            ++loop_frames;
            gs.running = false;
        });
        const std::string stderr_text = testing::internal::GetCapturedStderr();
        if (broken.empty()) {
            EXPECT_EQ(status, 0) << stderr_text;
            EXPECT_EQ(loop_frames, 1);
        } else {
            EXPECT_NE(status, 0);
            EXPECT_EQ(loop_frames, 0);
            EXPECT_NE(stderr_text.find("assets/" + broken), std::string::npos) << stderr_text;
        }
    }
}
