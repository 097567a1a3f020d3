// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// A screen's scene is also the key of its kept frame. Every field of every kept scene is changed
// here on its own after the base frame was shown and left standing: the fast canvas must draw a
// new frame, equal to the plain canvas's and unlike the base, or a counter could freeze on screen.

#include "render_fixture.hpp"

#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/message.hpp"
#include "view/palette.hpp"
#include "view/title_menu.hpp"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Walks every pixel of a and returns false at the first one that differs in b; b must be at least
// as wide and tall as a, because only a's size bounds the loop.
bool same_pixels(SDL_Surface* a, SDL_Surface* b)
{
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (pixel_at(a, x, y) != pixel_at(b, x, y)) return false;
    return true;
}

// A named edit of one scene field: field labels the trace, and change is applied to a copy of the
// base scene, never to the base itself.
template <typename Scene>
struct Change {
    const char* field;
    std::function<void(Scene&)> change;
};

// Adds a second screen drawn by a plain canvas, which draws each frame whole, so the fast canvas's
// output has a reference to be compared with.
class SceneKeys : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Same size and pixel format as the window frame, so same_pixels can compare it with
        // screen() pixel by pixel.
        plain_screen_.reset(SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_NE(plain_screen_, nullptr);
        plain_ = plain_canvas(plain_screen_.get(), plain_pictures_);
    }

    // For each change, the base is shown, then painted again and must count as unchanged, which
    // proves the cache recognises its key. The screen is then copied, and the changed scene is
    // drawn on both canvases; the fast one must match the plain one and differ from the copy.
    template <typename Scene, typename Paint>
    void each_change_is_a_new_frame(const Scene& base, const std::vector<Change<Scene>>& changes, Paint paint)
    {
        for (const Change<Scene>& c : changes) {
            SCOPED_TRACE(c.field);
            canvas().begin_frame();
            paint(canvas(), base);
            // Reports the base frame as presented, so the next paint is measured against it as the
            // kept frame.
            frame_presented(cache(), true);
            canvas().begin_frame();
            paint(canvas(), base);
            EXPECT_TRUE(frame_unchanged(cache())) << "the same scene again leaves the window alone";
            // A copy of the standing base frame; without it a field that is never drawn would pass
            // the plain comparison alone.
            const SurfacePtr kept(SDL_DuplicateSurface(screen()));
            // Edits a copy, so each change starts from the same base and no edit carries over into
            // the next.
            Scene changed = base;
            c.change(changed);
            canvas().begin_frame();
            paint(canvas(), changed);
            plain_.begin_frame();
            paint(plain_, changed);
            EXPECT_TRUE(same_pixels(screen(), plain_screen_.get())) << "the kept frame was shown";
            EXPECT_FALSE(same_pixels(screen(), kept.get())) << "the field is not drawn";
        }
    }

    SurfacePtr plain_screen_;
    PlainPictures plain_pictures_;
    Canvas plain_;
};

// Two cells whose first values are 0 and 1 and whose second values are both 0, carrying a and b,
// tagged 'h'.
Pair horizontal(int a, int b) { return {{PairCell{0, 0, a}, PairCell{1, 0, b}}, 'h'}; }

// Every field holds a non-default value, so each change in BOARD_CHANGES starts from a state that
// is drawn. The grid has two taken cells, [0][0] and [3][2].
BoardScene base_board()
{
    BoardScene scene;
    scene.grid[0][0] = 1;
    scene.grid[3][2] = 2;
    scene.hand = horizontal(0, 1).cells;
    scene.ghost = BoardCell{1, 1};
    scene.next = {PairCell{0, 0, 2}, PairCell{0, 1, 3}};
    scene.rescued = 37;
    scene.goal = 128;
    scene.moves = 21;
    return scene;
}

const std::vector<Change<BoardScene>> BOARD_CHANGES = {
    {"grid", [](BoardScene& s) { s.grid[4][4] = 3; }},
    {"hand", [](BoardScene& s) { s.hand = horizontal(3, 2).cells; }},
    {"hand's shape",
     [](BoardScene& s) {
         // The base hand is {0,0,0},{1,0,1}; this turns the second cell into {0,1,1}, keeping its
         // third value, so only the shape changes.
         s.hand[1] = {0, 1, 1};
     }},
    {"ghost moved",
     [](BoardScene& s) {
         s.ghost = BoardCell{2, 4};
     }},
    {"ghost gone", [](BoardScene& s) { s.ghost.reset(); }},
    {"ghost over a taken cell",
     [](BoardScene& s) {
         // The base grid sets [3][2], so the ghost lands on a cell that is already taken.
         s.ghost = BoardCell{3, 2};
     }},
    {"next", [](BoardScene& s) { s.next[1].type = 0; }},
    {"rescued", [](BoardScene& s) { s.rescued = 38; }},
    {"goal", [](BoardScene& s) { s.goal = 256; }},
    {"moves", [](BoardScene& s) { s.moves = 22; }},
    {"music line shown", [](BoardScene& s) { s.music_on = true; }},
    {"pops",
     [](BoardScene& s) {
         s.pops = {{2, 2, 1, 0.25}};
     }},
};

// Every field of the message over the board.
std::vector<Change<MessageScene>> message_changes(const Assets& assets)
{
    // The message's own fields first; then every board change, applied to the board under the
    // message.
    std::vector<Change<MessageScene>> changes = {
        {"title", [](MessageScene& s) { s.title = "Du hast es nicht geschafft."; }},
        {"subtitle", [](MessageScene& s) { s.subtitle = "Name: Jör"; }},
        {"no subtitle", [](MessageScene& s) { s.subtitle.clear(); }},
        {"colour", [](MessageScene& s) { s.color = RED; }},
        {"picture", [&assets](MessageScene& s) { s.picture = assets.victory_bg.get(); }},
    };
    // These need a scene whose board is set; veiled() provides one.
    for (const Change<BoardScene>& c : BOARD_CHANGES)
        changes.push_back({c.field, [c](MessageScene& s) { c.change(*s.board); }});
    return changes;
}

// A board and no picture, so the message is drawn over the veiled board. The subtitle "Name: Jö"
// turns into "Name: Jör" in the subtitle change.
MessageScene veiled() { return {base_board(), nullptr, "Gib deinen Namen ein:", "Name: Jö", ACCENT}; }

}  // namespace

TEST_F(SceneKeys, PlayScreen)
{
    each_change_is_a_new_frame(base_board(), BOARD_CHANGES,
                               [this](const Canvas& c, const BoardScene& s) { paint_play(c, assets(), s); });
    // base_board leaves the music line off, so switching it off needs a base where it is on.
    BoardScene music_on = base_board();
    music_on.music_on = true;
    each_change_is_a_new_frame(music_on, {{"music off", [](BoardScene& s) { s.music_on = false; }}},
                               [this](const Canvas& c, const BoardScene& s) { paint_play(c, assets(), s); });
}

TEST_F(SceneKeys, MessageScreens)
{
    each_change_is_a_new_frame(veiled(), message_changes(assets()),
                               [this](const Canvas& c, const MessageScene& s) { paint_message(c, assets(), s); });

    // No board here, so only the picture and the title are changed; the board changes would need a
    // board.
    const MessageScene over_picture{std::nullopt, assets().gameover_bg.get(), "Du hast es nicht geschafft.",
                                    "Drücke [R] für einen neuen Versuch.", RED};
    each_change_is_a_new_frame(over_picture,
                               {{"picture", [this](MessageScene& s) { s.picture = assets().victory_bg.get(); }},
                                {"title", [](MessageScene& s) { s.title = "Du hast alle Hühner gerettet!"; }}},
                               [this](const Canvas& c, const MessageScene& s) { paint_message(c, assets(), s); });
}

// While pops run, what stands still around them is kept; a change of it must still show. The one
// pop lies in the board's top-right corner, clear of every field.
TEST_F(SceneKeys, MessageScreenWhilePopsRun)
{
    MessageScene base = veiled();
    // The pop at {5, 0, 2, 0.4} is still running, so the frames keep changing around a still part.
    base.board->pops = {{5, 0, 2, 0.4}};
    for (const Change<MessageScene>& c : message_changes(assets())) {
        SCOPED_TRACE(c.field);
        for (int i = 0; i < 2; ++i) {  // the second frame composes only the pop's rectangle
            canvas().begin_frame();
            paint_message(canvas(), assets(), base);
            frame_presented(cache(), true);
        }
        // Taken after the two base frames, so it shows the standing base with the pop drawn in.
        const SurfacePtr kept(SDL_DuplicateSurface(screen()));
        MessageScene changed = base;
        c.change(changed);
        canvas().begin_frame();
        paint_message(canvas(), assets(), changed);
        plain_.begin_frame();
        paint_message(plain_, assets(), changed);
        EXPECT_TRUE(same_pixels(screen(), plain_screen_.get())) << "the kept still part was shown";
        EXPECT_FALSE(same_pixels(screen(), kept.get())) << "the field is not drawn";
    }
}

TEST_F(SceneKeys, HighscoreScreen)
{
    // Two entries. The changes rename one, change a score, add a third and empty the list; the
    // empty list must still draw differently from the two entries.
    const HighscoreScene table{{{"Anna", 300}, {"Jörg", 128}}};
    each_change_is_a_new_frame(table,
                               {{"a name", [](HighscoreScene& s) { s.entries[1].name = "Jörn"; }},
                                {"a score", [](HighscoreScene& s) { s.entries[0].score = 301; }},
                                {"one more",
                                 [](HighscoreScene& s) {
                                     s.entries.push_back({"Udo", 1});
                                 }},
                                {"none", [](HighscoreScene& s) { s.entries.clear(); }}},
                               [this](const Canvas& c, const HighscoreScene& s) { paint_highscores(c, assets(), s); });
}

TEST_F(SceneKeys, TitleMenu)
{
    // anim_time 0.5 with no lit button; the second base lights button 4, so both moving to another
    // button and switching the light off are tested.
    each_change_is_a_new_frame(MenuScene{0.5, std::nullopt},
                               {{"the animation on", [](MenuScene& s) { s.anim_time += 0.05; }},
                                {"a button lit", [](MenuScene& s) { s.lit_button = 2; }}},
                               [this](const Canvas& c, const MenuScene& s) { paint_title_menu(c, assets(), s); });
    each_change_is_a_new_frame(MenuScene{2.0, 4},
                               {{"another button lit", [](MenuScene& s) { s.lit_button = 0; }},
                                {"none lit", [](MenuScene& s) { s.lit_button.reset(); }}},
                               [this](const Canvas& c, const MenuScene& s) { paint_title_menu(c, assets(), s); });
}

TEST_F(SceneKeys, IntroScreen)
{
    const auto paint = [this](const Canvas& c, const IntroScene& s) { paint_intro(c, assets(), s); };
    // 100 places the lines at 100; 99.5 and 99 both place them at 99, and -30.5 places them at
    // -30, so each of these is one new frame.
    each_change_is_a_new_frame(IntroScene{100.0},
                               {{"half a pixel up", [](IntroScene& s) { s.y = 99.5; }},
                                {"a pixel up", [](IntroScene& s) { s.y = 99.0; }},
                                {"the first lines above the window", [](IntroScene& s) { s.y = -30.5; }}},
                               paint);

    // Lines below the window's top edge are cut toward zero, so 99.5 is placed as 99 is.
    canvas().begin_frame();
    // Shown as the kept frame; painting 99 next must give the same key, because both values place
    // the lines alike.
    paint(canvas(), {99.5});
    frame_presented(cache(), true);
    canvas().begin_frame();
    paint(canvas(), {99.0});
    EXPECT_TRUE(frame_unchanged(cache()));
}
