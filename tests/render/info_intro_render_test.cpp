// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The intro scroller, the high-score table and the about panel, read back pixel by pixel.

#include "render_fixture.hpp"

#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/draw.hpp"
#include "view/intro.hpp"
#include "view/palette.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

bool near_white(Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; }

// Rows [top, bottom) of the middle third of the window that hold near-white text pixels.
int white_pixels_in_rows(SDL_Surface* s, int top, int bottom)
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, SCREEN_H); ++y)
        for (int x = SCREEN_W / 4; x < SCREEN_W * 3 / 4; ++x) count += near_white(pixel_at(s, x, y));
    return count;
}

// Black at alpha 180 over an opaque pixel, within the blitter's rounding of one step.
::testing::AssertionResult is_veiled(Rgba got, Rgba under)
{
    const auto close = [](int a, int b) { return std::abs(a - b * 75 / 255) <= 1; };
    if (close(got.r, under.r) && close(got.g, under.g) && close(got.b, under.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << under << " under the veil";
}

}  // namespace

class IntroRender : public RenderTest {
protected:
    void draw(GameState& gs) { show(draw_screen(assets(), gs, io_, FrameInput{})); }
    Io io_;
};

TEST_F(IntroRender, FirstFrameShowsOnlyTheUpperHalfOfTheFirstLineAtTheBottomEdge)
{
    GameState gs;
    draw(gs);
    EXPECT_GT(white_pixels_in_rows(screen(), SCREEN_H - 14, SCREEN_H), 50);
    EXPECT_EQ(white_pixels_in_rows(screen(), 0, SCREEN_H - 16), 0);
    EXPECT_DOUBLE_EQ(gs.intro_y, SCREEN_H - 0.5);
}

TEST_F(IntroRender, LinesAreOutlinedInBlackAndFortyPixelsApart)
{
    GameState gs;
    gs.intro_y = 100;  // line 0 at y 100, line 2 at 180, line 1 empty
    draw(gs);
    EXPECT_GT(white_pixels_in_rows(screen(), 90, 111), 50);
    EXPECT_EQ(white_pixels_in_rows(screen(), 125, 155), 0);
    EXPECT_GT(white_pixels_in_rows(screen(), 170, 191), 50);

    // Each white text pixel row has pure black outline pixels next to its first white pixel.
    int outlined = 0;
    for (int x = 1; x < SCREEN_W; ++x)
        if (near_white(at(x, 100)) && !near_white(at(x - 1, 100))) {
            outlined += at(x - 1, 100) == Rgba{0, 0, 0, 255} || at(x - 2, 100) == Rgba{0, 0, 0, 255};
        }
    EXPECT_GT(outlined, 3);
}

// The story is placed by its lines' sizes, learnt without rendering them: they must be the sizes
// of the pictures SDL_ttf renders, in both colours the lines are drawn in.
TEST_F(IntroRender, EveryLinesSizeIsThatOfItsRenderedPictures)
{
    for (const char* line : intro_text) {
        SCOPED_TRACE(line);
        const std::string text = line;
        const SDL_Point size = text_size(assets().font.get(), text);
        for (const SDL_Color colour : {BLACK, WHITE}) {
            const SurfacePtr rendered(text.empty() ? nullptr
                                                   : TTF_RenderUTF8_Blended(assets().font.get(), line, colour));
            EXPECT_EQ(size.x, rendered ? rendered->w : 0);
            EXPECT_EQ(size.y, rendered ? rendered->h : 0);
        }
    }
}

TEST_F(IntroRender, ScrollsHalfAPixelPerFrameAndNeverStops)
{
    GameState gs;
    gs.intro_y = -2000;  // every line has left the window: only the picture remains
    draw(gs);
    EXPECT_DOUBLE_EQ(gs.intro_y, -2000.5);
    EXPECT_EQ(at(356, 286), pixel_at(assets().intro_bg, 356, 286));
}

class InfoRender : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("kh-info-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        io_.scores = ScoreStore{dir_, dir_ / "highscores.json"};
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void write_file(const std::string& text)
    {
        std::filesystem::create_directories(dir_);
        std::ofstream(io_.scores.SCORE_FILE) << text;
    }

    // The high-score screen with these lines, each rendered whole and centred.
    SurfacePtr drawn(const std::vector<std::string>& lines)
    {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
        DrawList list;
        draw_picture(list, assets().menu_bg.get(), {0, 0});
        draw_text_centred(list, assets().font_title.get(), "Highscores", ACCENT, SCREEN_W / 2, 80);
        for (std::size_t i = 0; i < lines.size(); ++i)
            draw_text_centred(list, assets().font.get(), lines[i], WHITE, SCREEN_W / 2, 150 + 30 * static_cast<int>(i));
        draw_text_centred(list, assets().font.get(), "Drücke [Q] für Hauptmenü", WHITE, SCREEN_W / 2, SCREEN_H - 60);
        Canvas canvas;
        canvas.target = picture.get();
        draw_frame(canvas, list);
        return picture;
    }

    void draw(ScreenState state)
    {
        gs_.state = state;
        show(draw_screen(assets(), gs_, io_, FrameInput{}));
    }

    std::filesystem::path dir_;
    Io io_;
    GameState gs_;
};

TEST_F(InfoRender, HighscoreScreenShowsEachEntryOnItsOwnLine)
{
    write_file(R"([{"name": "Anna", "score": 300}, {"name": "Jörg", "score": 128}])");
    draw(ScreenState::highscore);
    EXPECT_GT(white_pixels_in_rows(screen(), 140, 161), 30);
    EXPECT_GT(white_pixels_in_rows(screen(), 170, 191), 30);
    EXPECT_EQ(white_pixels_in_rows(screen(), 200, 480), 0);
    EXPECT_GT(white_pixels_in_rows(screen(), 500, 525), 30);  // the hint line
}

TEST_F(InfoRender, HighscoreScreenWithABrokenFileShowsTitleAndHintOnly)
{
    write_file("[{\"name\": ");
    draw(ScreenState::highscore);
    EXPECT_EQ(white_pixels_in_rows(screen(), 130, 480), 0);
    EXPECT_GT(white_pixels_in_rows(screen(), 500, 525), 30);
}

TEST_F(InfoRender, HighscoreScreenReadsTheFileAnewEachFrame)
{
    draw(ScreenState::highscore);
    EXPECT_EQ(white_pixels_in_rows(screen(), 130, 480), 0);
    write_file(R"([{"name": "Neu", "score": 5}])");
    draw(ScreenState::highscore);
    EXPECT_GT(white_pixels_in_rows(screen(), 140, 161), 10);
}

TEST_F(InfoRender, AVeryLongNameShowsTheMiddleOfItsLineAsTheWholeLineWould)
{
    std::string name;
    for (int i = 0; i < 300; ++i) name += "Hühnerstall" + std::to_string(i);
    write_file(R"([{"name": ")" + name + R"(", "score": 7}])");
    draw(ScreenState::highscore);

    // The same screen with the whole line rendered, as a short line is.
    ASSERT_GT(text_size(assets().font.get(), "1. " + name + " — 7").x, 10 * SCREEN_W);
    const SurfacePtr expected = drawn({
        "1. " + name + " — 7",
    });

    int differing = 0;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) differing += !(at(x, y) == pixel_at(expected.get(), x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(InfoRender, ANulInANameShowsAsAMarkAndTheLineGoesOn)
{
    write_file(R"([{"name": "Hen\u0000ne", "score": 7}])");
    draw(ScreenState::highscore);
    EXPECT_EQ(load_scores(io_.scores).at(0).name, std::string("Hen\0ne", 6)) << "the name itself keeps it";

    const SurfacePtr expected = drawn({"1. Hen\uFFFDne — 7"});
    int differing = 0;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) differing += !(at(x, y) == pixel_at(expected.get(), x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(InfoRender, AboutPanelSitsInTheMiddleOverTheVeiledMenu)
{
    draw(ScreenState::about);
    const SDL_Color frame{61, 32, 42, 255};
    EXPECT_EQ(at(54, 300), rgb(frame));  // left frame, 4 pixels wide
    EXPECT_EQ(at(56, 300), rgb(frame));
    EXPECT_EQ(at(60, 426), rgb(PANEL));                                              // inside, below the last line
    EXPECT_EQ(at(356, 137), rgb(frame));                                             // top frame
    EXPECT_EQ(at(356, 434), rgb(frame));                                             // bottom frame ends at 435
    EXPECT_TRUE(is_veiled(at(53, 136), pixel_at(assets().menu_bg.get(), 53, 136)));  // rounded corner
    EXPECT_TRUE(is_veiled(at(20, 20), pixel_at(assets().menu_bg.get(), 20, 20)));
    EXPECT_TRUE(is_veiled(at(356, 437), pixel_at(assets().menu_bg.get(), 356, 437)));
}
