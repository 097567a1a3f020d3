// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Hand-edited high-score files far beyond ten entries: the screen, which looks at the file on every
// frame, still draws the title, the first lines and the hint, and each frame's time is measured.

#include "render_fixture.hpp"

#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/palette.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Entries as a person with an editor might leave them: unsorted, on one line each.
std::string file_of(int entries, const std::string& name)
{
    std::string text = "[\n";
    for (int i = 0; i < entries; ++i)
        text += std::string(i ? ",\n" : "") + "  {\"name\": \"" + name +
                "\", \"score\": " + std::to_string(i * 7 % 1000) + "}";
    return text + "\n]";
}

// Pixels of rows [top, bottom) within `tolerance` of a colour in every channel.
int pixels_in_rows(SDL_Surface* s, int top, int bottom, Rgba colour, int tolerance)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            const Rgba c = pixel_at(s, x, y);
            count += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                     std::abs(c.b - colour.b) <= tolerance;
        }
    return count;
}

class HighscoreBigFile : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        dir_ = fs::temp_directory_path() / ("kh-bigfile-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        io_.scores = ScoreStore{dir_, dir_ / "highscores.json"};
        gs_.state = ScreenState::highscore;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    Io io_;
    GameState gs_;
};

TEST_F(HighscoreBigFile, StillDrawsAndEachFrameIsTimed)
{
    constexpr int FRAMES = 9;
    const struct {
        const char* label;
        int entries;
        std::string name;
    } cases[] = {
        {"5,000 entries", 5000, "Henne"},
        {"40,000 entries, 4 MB", 40000, std::string(90, 'h')},
        {"ten names of 40 kB", 10, std::string(40'000, 'k')},
    };
    for (const auto& c : cases) {
        const std::string text = file_of(c.entries, c.name);
        std::ofstream(io_.scores.SCORE_FILE, std::ios::binary) << text;
        // As a file edited a while ago: the store trusts the time of a file changed in the last seconds
        // only after reading it again.
        fs::last_write_time(io_.scores.SCORE_FILE, fs::file_time_type::clock::now() - std::chrono::minutes(1));
        std::vector<double> ms;
        for (int frame = 0; frame < FRAMES; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            show(draw_screen(assets(), gs_, io_, FrameInput{}));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // The first frame reads the file and draws the table; the later ones find both unchanged.
        const double first = ms.front();
        std::sort(ms.begin() + 1, ms.end());
        std::ostringstream figures;
        figures << c.label << " (" << text.size() / 1000 << " kB): first frame " << first << " ms, then median "
                << ms[FRAMES / 2] << " ms, worst " << ms.back() << " ms";
        RecordProperty(c.label, figures.str());
        std::printf("%s\n", figures.str().c_str());

        EXPECT_GT(pixels_in_rows(screen(), 58, 102, rgb(ACCENT), 0), 30) << c.label << ": the title";
        EXPECT_GT(pixels_in_rows(screen(), 500, 525, rgb(WHITE), 20), 30) << c.label << ": the hint line";
        EXPECT_GT(pixels_in_rows(screen(), 140, 161, rgb(WHITE), 20), 30) << c.label << ": the first entry";
    }
}

}  // namespace
