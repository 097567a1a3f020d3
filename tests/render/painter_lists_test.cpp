// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The painters' lists of drawing steps, without drawing them: every step's place, text, font,
// colour, opacity, angle and zoom, and the order of the steps, against the screens' own numbers
// written out here, so that a changed constant in a painter shows.

#include "render_fixture.hpp"

#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"
#include "view/board_view.hpp"
#include "view/draw.hpp"
#include "view/draw_list.hpp"
#include "view/info_screens.hpp"
#include "view/intro.hpp"
#include "view/message.hpp"
#include "view/title_menu.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// The colours as the screens name them, written out so that a changed palette shows.
namespace want {
// These literals are compared against what the painters emit, so a palette entry and this table
// must change together; colours with alpha below 255 only ever appear in veil steps here.
constexpr SDL_Color BG{30, 30, 40, 255};
constexpr SDL_Color PANEL{45, 50, 65, 255};
constexpr SDL_Color WHITE{240, 240, 240, 255};
constexpr SDL_Color GREY{170, 178, 189, 255};
constexpr SDL_Color ACCENT{255, 211, 126, 255};
constexpr SDL_Color RED{220, 60, 60, 255};
constexpr SDL_Color BTN_BG{22, 2, 22, 255};
constexpr SDL_Color BTN_HOVER{59, 34, 58, 255};
constexpr SDL_Color BLACK{0, 0, 0, 255};
constexpr SDL_Color EMPTY_CELL{60, 65, 80, 255};
constexpr SDL_Color BUTTON_FRAME{61, 32, 42, 255};  // also the about panel's frame
constexpr SDL_Color MESSAGE_FRAME{40, 40, 50, 255};
constexpr SDL_Color WINDOW_VEIL{0, 0, 0, 180};
// The same colour as PANEL but at alpha 200, so the message panel is expected as a see-through
// veil rather than an opaque rounded rectangle.
constexpr SDL_Color MESSAGE_PANEL{45, 50, 65, 200};
// The whole window, 712 x 572: the fill, the full-window veil and the scaled background all use it
// both as their target and as the rectangle they touch, and 356, used throughout for centring, is
// its half width.
constexpr SDL_Rect WINDOW{0, 0, 712, 572};
}  // namespace want

// The black passes of a story line around its white text, in drawing order.
constexpr std::array<SDL_Point, 8> OUTLINE = {{{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}}};

// A pair is two cells at offsets from the cell under the pointer or cursor: horizontal puts the
// second cell one column right, vertical one row down, so the ghost of a horizontal pair covers
// the pointer's cell and its right neighbour.
Pair horizontal(int first, int second) { return {{PairCell{0, 0, first}, PairCell{1, 0, second}}, 'h'}; }
Pair vertical(int first, int second) { return {{PairCell{0, 0, first}, PairCell{0, 1, second}}, 'v'}; }

// Merges the lambdas below into one visitor, so that std::visit picks the lambda whose parameter
// matches the step's alternative.
template <class... F>
struct overloaded : F... {
    using F::operator()...;
};

// The channels are cast to int because Uint8 would otherwise stream as characters.
std::string as_text(SDL_Color c)
{
    std::ostringstream os;
    os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
    return os.str();
}
std::string as_text(SDL_Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
std::string as_text(const SDL_Rect& r)
{
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + "]";
}

// Rotated steps are compared with a margin on their angle and zoom, worked out here in doubles
// as the painter works them out; everything else must be equal.
bool same_step(const DrawStep& got, const DrawStep& want)
{
    // Only when both steps are rotated does the margin apply; in every other case, including a
    // rotated step against a step of another kind, DrawStep's own operator== decides.
    const auto* g = std::get_if<RotatedStep>(&got.kind);
    const auto* w = std::get_if<RotatedStep>(&want.kind);
    if (!g || !w) return got == want;
    // The angle and zoom come from sine terms and products worked out in doubles, so they may
    // differ in their last bits from the painter's; a 1e-9 margin absorbs that, while picture,
    // place, opacity and touched rectangle must still match exactly.
    return g->picture == w->picture && std::abs(g->angle - w->angle) < 1e-9 && std::abs(g->zoom - w->zoom) < 1e-9 &&
           g->at == w->at && g->opacity == w->opacity && got.rect == want.rect;
}

class PainterLists : public RenderTest {
protected:
    TTF_Font* font() { return assets().font.get(); }
    TTF_Font* font_big() { return assets().font_big.get(); }
    TTF_Font* font_title() { return assets().font_title.get(); }
    SDL_Surface* chicken(int type) { return assets().chicken_images[type].get(); }

    // Matching is by pointer, so only the fixture's three fonts get a label; the labels exist only
    // for failure messages.
    std::string font_name(TTF_Font* f)
    {
        if (f == font()) return "font 22";
        if (f == font_big()) return "font 36";
        if (f == font_title()) return "font 44";
        return "an unknown font";
    }

    std::string picture_name(SDL_Surface* s)
    {
        const Assets& a = assets();
        if (s == a.menu_bg.get()) return "menu_bg";
        if (s == a.gameover_bg.get()) return "gameover_bg";
        if (s == a.victory_bg.get()) return "victory_bg";
        // intro_bg is compared as it is, without get(), unlike the other pictures.
        if (s == a.intro_bg) return "intro_bg";
        if (s == a.chicken_icon_custom_right.get()) return "right icon";
        if (s == a.chicken_icon_custom_left.get()) return "left icon";
        for (int i = 0; i < CHICKEN_TYPES; ++i)
            if (s == a.chicken_images[i].get()) return "chicken " + std::to_string(i);
        // A null picture and an unknown one are told apart, so that a missing picture in a step is
        // visible in the message.
        return s ? "an unknown picture" : "no picture";
    }

    // Describes one step as a single line: its kind-specific fields and then the rectangle it
    // touches, so that a bounding box that is off can be seen too.
    std::string describe(const DrawStep& step)
    {
        std::ostringstream os;
        std::visit(
            overloaded{
                [&](const FillStep& s) { os << "fill " << as_text(s.color); },
                [&](const RoundedRectStep& s) {
                    os << "rounded rect " << as_text(s.rect) << " radius " << s.radius << " " << as_text(s.color);
                },
                [&](const RoundedOutlineStep& s) {
                    os << "rounded outline " << as_text(s.rect) << " width " << s.width << " radius " << s.radius << " "
                       << as_text(s.color);
                },
                [&](const PictureStep& s) {
                    os << "picture " << picture_name(s.picture) << " at " << as_text(s.at) << " opacity "
                       << int(s.opacity);
                },
                [&](const TintedStep& s) {
                    os << "tinted " << picture_name(s.picture) << " at " << as_text(s.at) << " opacity "
                       << int(s.opacity) << " tint " << as_text(s.tint);
                },
                [&](const TextStep& s) {
                    os << "text \"" << s.text << "\" in " << font_name(s.font) << " " << as_text(s.color) << " at "
                       << as_text(s.at);
                },
                [&](const RotatedStep& s) {
                    // Twelve significant digits show angle and zoom differences far smaller than
                    // the default precision would.
                    os.precision(12);
                    os << "rotated " << picture_name(s.picture) << " angle " << s.angle << " zoom " << s.zoom << " at "
                       << as_text(s.at) << " opacity " << int(s.opacity);
                },
                [&](const ScaledStep& s) { os << "scaled " << picture_name(s.picture) << " to " << as_text(s.to); },
                [&](const VeilStep& s) { os << "veil " << as_text(s.rect) << " " << as_text(s.color); },
            },
            step.kind);
        os << ", touching " << as_text(step.rect);
        return os.str();
    }

    // Both lists step by step; on a difference, every differing step and what is missing or extra.
    ::testing::AssertionResult same_steps(const DrawList& got, const DrawList& want)
    {
        std::ostringstream os;
        // Steps are paired by position, so one inserted or missing step makes every later step
        // differ as well as leaving one extra or missing at the end; the report lists all of them
        // rather than stopping at the first.
        const std::size_t common = std::min(got.size(), want.size());
        for (std::size_t i = 0; i < common; ++i)
            if (!same_step(got[i], want[i]))
                os << "\n  step " << i << ":\n    got  " << describe(got[i]) << "\n    want " << describe(want[i]);
        for (std::size_t i = common; i < want.size(); ++i) os << "\n  missing step " << i << ": " << describe(want[i]);
        for (std::size_t i = common; i < got.size(); ++i) os << "\n  extra step " << i << ": " << describe(got[i]);
        // Success is judged by whether anything was written, so a size difference alone still
        // fails through the missing or extra lines.
        if (os.str().empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got.size() << " steps, " << want.size() << " wanted:" << os.str();
    }

    // The steps as the screens are described, each with the rectangle it touches.
    static DrawStep fill(SDL_Color c) { return {FillStep{c}, want::WINDOW}; }
    // Each helper gives the rectangle the step touches: for shapes and veils the rectangle itself,
    // for pictures the picture's own size at its top-left corner.
    static DrawStep rounded(SDL_Rect r, int radius, SDL_Color c) { return {RoundedRectStep{r, radius, c}, r}; }
    static DrawStep outline(SDL_Rect r, int width, int radius, SDL_Color c)
    {
        return {RoundedOutlineStep{r, width, radius, c}, r};
    }
    static DrawStep picture(SDL_Surface* s, SDL_Point at, Uint8 opacity = 255)
    {
        // The picture must not be null, since its width and height are read for the touched
        // rectangle.
        return {PictureStep{s, at, opacity}, {at.x, at.y, s->w, s->h}};
    }
    static DrawStep tinted(SDL_Surface* s, SDL_Point at, Uint8 opacity, SDL_Color tint)
    {
        return {TintedStep{s, at, opacity, tint}, {at.x, at.y, s->w, s->h}};
    }
    static DrawStep text(TTF_Font* f, const std::string& t, SDL_Color c, SDL_Point at)
    {
        // text_size gives the size without rendering, which the intro render test checks against
        // SDL_ttf's rendered pictures.
        const SDL_Point size = text_size(f, t);
        return {TextStep{f, t, c, at}, {at.x, at.y, size.x, size.y}};
    }
    static DrawStep text_centred(TTF_Font* f, const std::string& t, SDL_Color c, int cx, int cy)
    {
        const SDL_Point size = text_size(f, t);
        // Integer halves truncate: a text 101 wide centred on 356 starts at 356 - 50 = 306, and
        // the painters must halve the same way.
        return text(f, t, c, {cx - size.x / 2, cy - size.y / 2});
    }
    static DrawStep rotated(SDL_Surface* s, double angle, double zoom, SDL_Point at, Uint8 opacity = 255)
    {
        // at is the turned picture's top-left corner, and the box is rotated_size's, so the
        // touched rectangle grows with angle and zoom.
        const SDL_Point size = rotated_size(s, angle, zoom);
        return {RotatedStep{s, angle, zoom, at, opacity}, {at.x, at.y, size.x, size.y}};
    }
    static DrawStep scaled(SDL_Surface* s, SDL_Rect to) { return {ScaledStep{s, to}, to}; }
    static DrawStep veil(SDL_Rect r, SDL_Color c) { return {VeilStep{r, c}, r}; }

    // The play screen around the parts a test varies: the ghost comes after the 36 cells, the
    // clear animations after the counters, the music line last.
    struct BoardParts {
        std::vector<DrawStep> ghost;
        std::vector<DrawStep> preview;
        // The defaults are the counter lines of a fresh GameState, which the ghost and pop tests
        // depend on without setting them.
        std::string rescued = "Gerettet: 0/256";
        std::string moves = "Züge: 0";
        std::vector<DrawStep> pops;
        std::optional<std::string> music;
    };

    DrawList board_steps(const Grid& grid, const BoardParts& parts)
    {
        // The board panel is 444 square at (14, 14), so it spans 14 to 458 and holds the last
        // cell, which ends at 20 + 72 * 5 + 68 = 448.
        DrawList list{fill(want::BG), rounded({14, 14, 444, 444}, 16, want::PANEL)};
        // Cells are listed column by column, x outer and y inner, which is the order the painter
        // must keep; a negative grid value is an empty cell, drawn as a rounded rectangle, and any
        // other value is the index of the chicken picture.
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) {
                // A 68-pixel cell on a 72-pixel pitch from 20: cell (1, 2) sits at (92, 164).
                const SDL_Rect cell{20 + 72 * x, 20 + 72 * y, 68, 68};
                list.push_back(grid[x][y] < 0 ? rounded(cell, 12, want::EMPTY_CELL)
                                              : picture(chicken(grid[x][y]), {cell.x, cell.y}));
            }
        // The ghost follows all 36 cells, so it is drawn over a taken neighbour's tile rather than
        // under it.
        list.insert(list.end(), parts.ghost.begin(), parts.ghost.end());
        list.push_back(text(font(), "Nächstes Paar:", want::WHITE, {492, 30}));
        list.insert(list.end(), parts.preview.begin(), parts.preview.end());
        list.push_back(rounded({14, 466, 444, 100}, 16, want::PANEL));
        list.push_back(text(font(), parts.rescued, want::ACCENT, {30, 482}));
        list.push_back(text(font(), parts.moves, want::WHITE, {30, 512}));
        list.insert(list.end(), parts.pops.begin(), parts.pops.end());
        // Without a music value no line is expected, as when the board lies under a message.
        if (parts.music) list.push_back(text(font(), *parts.music, want::GREY, {492, 215}));
        return list;
    }

    // A game in play with this pair in hand and this preview.
    GameState game(Pair hand = horizontal(0, 1), Pair next = vertical(2, 3))
    {
        GameState gs;
        gs.state = ScreenState::playing;
        gs.current_pair = hand;
        gs.next_pair = next;
        return gs;
    }
    std::vector<DrawStep> preview_vertical_2_3()
    {
        return {picture(chicken(2), {492, 60}), picture(chicken(3), {492, 132})};
    }
};

// x 700 lies right of the last board pixel 451, where the right-hand column case shows that no
// ghost is drawn.
constexpr SDL_Point AWAY{700, 560};  // a pointer that puts no ghost on the board

TEST_F(PainterLists, BoardViewCellsPreviewCountersAndMusicLine)
{
    struct Case {
        const char* what;
        Pair next;
        int rescued, goal, moves;
        std::optional<bool> music_on;
        std::vector<SDL_Point> preview_at;
        const char* rescued_line;
        const char* moves_line;
        std::optional<std::string> music_line;
    };
    // Each case gives the preview cells' places by the pair's orientation: a horizontal pair puts
    // its second cell 72 to the right, at 564, a vertical one 72 lower, at 132.
    const Case cases[] = {
        {"under a message: vertical preview, no music line",
         vertical(2, 3),
         7,
         128,
         12,
         std::nullopt,
         {{492, 60}, {492, 132}},
         "Gerettet: 7/128",
         "Züge: 12",
         std::nullopt},
        {"in play with the music on: horizontal preview",
         horizontal(3, 0),
         0,
         512,
         0,
         true,
         {{492, 60}, {564, 60}},
         "Gerettet: 0/512",
         "Züge: 0",
         "Musik: AN  (Taste M)"},
        {"in play with the music off",
         vertical(1, 1),
         255,
         256,
         1043,
         false,
         {{492, 60}, {492, 132}},
         "Gerettet: 255/256",
         "Züge: 1043",
         "Musik: AUS  (Taste M)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState gs = game(horizontal(0, 1), c.next);
        // Taken cells in every corner and one inside, to see the column-first order.
        gs.grid[0][0] = 0;
        gs.grid[5][0] = 1;
        gs.grid[1][2] = 3;
        gs.grid[0][5] = 2;
        gs.grid[5][5] = 2;
        gs.rescued = c.rescued;
        gs.GOAL_CHICKENS = c.goal;
        gs.moves = c.moves;
        BoardScene scene = board_scene(gs, AWAY);
        // Set after board_scene, overriding whatever it derived; an empty value stands for the
        // board under a message.
        scene.music_on = c.music_on;

        BoardParts parts;
        // A pair always has two cells, so exactly two preview pictures are expected.
        for (std::size_t i = 0; i < 2; ++i)
            parts.preview.push_back(picture(chicken(c.next.cells[i].type), c.preview_at[i]));
        parts.rescued = c.rescued_line;
        parts.moves = c.moves_line;
        parts.music = c.music_line;
        EXPECT_TRUE(same_steps(paint_play(assets(), scene), board_steps(gs.grid, parts)));
    }
}

TEST_F(PainterLists, GhostLiesOnThePointersCellOnlyOverTheBoard)
{
    struct Case {
        const char* what;
        SDL_Point pointer;
        Pair hand;
        std::optional<BoardCell> taken;  // by a chicken of type 2
        std::vector<SDL_Point> ghost_at;
        bool fits;
    };
    // The cell under the pointer is (p - 20) / 72 for p in [20, 452): pixel 91 is still in cell 0
    // because each cell owns the 4-pixel gap after it, while 19 and 452 fall outside and give no
    // ghost.
    const Case cases[] = {
        {"window corner", {5, 5}, horizontal(0, 1), std::nullopt, {}, true},
        {"board margin", {15, 15}, horizontal(0, 1), std::nullopt, {}, true},
        {"just left of column 0", {19, 100}, horizontal(0, 1), std::nullopt, {}, true},
        {"just above row 0", {100, 19}, horizontal(0, 1), std::nullopt, {}, true},
        {"just right of column 5", {452, 100}, horizontal(0, 1), std::nullopt, {}, true},
        {"just below row 5", {100, 452}, horizontal(0, 1), std::nullopt, {}, true},
        {"right-hand column", {600, 100}, horizontal(0, 1), std::nullopt, {}, true},
        {"first pixel of the first cell", {20, 20}, horizontal(0, 1), std::nullopt, {{20, 20}, {92, 20}}, true},
        {"last pixel of the gaps after the first tile",
         {91, 91},
         horizontal(0, 1),
         std::nullopt,
         {{20, 20}, {92, 20}},
         true},
        {"middle of the board", {270, 342}, horizontal(3, 2), std::nullopt, {{236, 308}, {308, 308}}, true},
        {"vertical pair over row 4", {190, 330}, vertical(1, 0), std::nullopt, {{164, 308}, {164, 380}}, true},
        {"column 5: the right cell hangs off the board",
         {410, 318},
         horizontal(0, 1),
         std::nullopt,
         {{380, 308}, {452, 308}},
         false},
        {"row 5: the lower cell hangs below the board",
         {190, 400},
         vertical(0, 1),
         std::nullopt,
         {{164, 380}, {164, 452}},
         false},
        {"the neighbour is taken: the ghost lies over its tile",
         {190, 110},
         horizontal(0, 1),
         BoardCell{3, 1},
         {{164, 92}, {236, 92}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState gs = game(c.hand);
        // The taken cell is set before board_scene, so whether the pair fits is judged against it,
        // and it also shows as chicken 2 among the cells.
        if (c.taken) gs.grid[c.taken->x][c.taken->y] = 2;

        BoardParts parts;
        parts.preview = preview_vertical_2_3();
        for (std::size_t i = 0; i < c.ghost_at.size(); ++i) {
            SDL_Surface* tile = chicken(c.hand.cells[i].type);
            // A pair that fits is a plain picture at opacity 140; one that hangs off the board or
            // overlaps a taken cell is tinted red at opacity 180, drawn even where its second cell
            // lies beyond the board.
            parts.ghost.push_back(c.fits ? picture(tile, c.ghost_at[i], 140)
                                         : tinted(tile, c.ghost_at[i], 180, want::RED));
        }
        // Pointer (190, 110) in the last case gives column 170 / 72 = 2 and row 90 / 72 = 1, so
        // the pair lies at (164, 92) and (236, 92), the latter over the taken cell (3, 1).
        EXPECT_TRUE(same_steps(paint_play(assets(), board_scene(gs, c.pointer)), board_steps(gs.grid, parts)));
    }
}

// Once the keys moved last the ghost lies at their cursor, wherever the pointer is, and a frame
// in the accent colour around the cursor's cell follows it, red ghost or not.
TEST_F(PainterLists, KeysCursorFramesTheGhostsCell)
{
    struct Case {
        const char* what;
        BoardCell cursor;
        Pair hand;
        std::vector<SDL_Point> ghost_at;
        bool fits;
        SDL_Rect frame;
    };
    // The frame is the cursor's cell grown by 2 on each side: cell (3, 3) at (236, 236) gives
    // (234, 234), 68 + 4 = 72 wide.
    const Case cases[] = {
        {"the middle", {3, 3}, horizontal(0, 1), {{236, 236}, {308, 236}}, true, {234, 234, 72, 72}},
        {"the top-left corner", {0, 0}, vertical(2, 3), {{20, 20}, {20, 92}}, true, {18, 18, 72, 72}},
        {"column 5: it does not fit", {5, 2}, horizontal(1, 0), {{380, 164}, {452, 164}}, false, {378, 162, 72, 72}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState gs = game(c.hand);
        gs.cursor = c.cursor;
        // With the keys having moved last, the pointer AWAY is ignored and the ghost follows the
        // cursor.
        gs.ghost_at_cursor = true;

        BoardParts parts;
        parts.preview = preview_vertical_2_3();
        for (std::size_t i = 0; i < c.ghost_at.size(); ++i) {
            SDL_Surface* tile = chicken(c.hand.cells[i].type);
            parts.ghost.push_back(c.fits ? picture(tile, c.ghost_at[i], 140)
                                         : tinted(tile, c.ghost_at[i], 180, want::RED));
        }
        // The frame is appended to the ghost's steps, so it comes after the ghost pictures and
        // before the preview's label.
        parts.ghost.push_back(outline(c.frame, 3, 14, want::ACCENT));
        EXPECT_TRUE(same_steps(paint_play(assets(), board_scene(gs, AWAY)), board_steps(gs.grid, parts)));
    }
}

TEST_F(PainterLists, PopsTurnGrowAndFadeAroundTheirCellsCentreInListOrder)
{
    struct Case {
        PopEffect pop;
        double angle, zoom;
        Uint8 opacity;
        SDL_Point centre;  // 36 pixels into the 72-pixel pitch
    };
    // The first two values place the pop: centre 20 + 72 * 2 + 36 = 200 and 20 + 72 * 3 + 36 =
    // 272; the tabled angle, zoom and opacity fit -12 + 25p, 1.25 - 0.25p and 255 * (1 - p) cut to
    // an integer for the fourth value p, as in 0.1 giving -9.5, 1.225 and 229.
    const Case cases[] = {
        {{2, 3, 1, 0.0}, -12.0, 1.25, 255, {200, 272}},
        {{0, 0, 0, 0.1}, -9.5, 1.225, 229, {56, 56}},
        {{5, 5, 3, 0.5}, 0.5, 1.125, 127, {416, 416}},
        {{4, 1, 2, 0.9}, 10.5, 1.025, 25, {344, 128}},
    };
    GameState gs = game();
    BoardParts parts;
    parts.preview = preview_vertical_2_3();
    parts.music = "Musik: AN  (Taste M)";
    for (const Case& c : cases) {
        gs.pop_effects.push_back(c.pop);
        SDL_Surface* tile = chicken(c.pop.img);
        const SDL_Point box = rotated_size(tile, c.angle, c.zoom);
        // Each turned box is wider than a cell, so centring it on the cell's centre rather than on
        // its corner is what the expected place tests.
        ASSERT_GT(box.x, 68);
        // Pops are appended in the order they were pushed, so the painter must keep the list's
        // order.
        parts.pops.push_back(
            rotated(tile, c.angle, c.zoom, {c.centre.x - box.x / 2, c.centre.y - box.y / 2}, c.opacity));
    }
    BoardScene scene = board_scene(gs, AWAY);
    scene.music_on = true;
    EXPECT_TRUE(same_steps(paint_play(assets(), scene), board_steps(gs.grid, parts)));
}

TEST_F(PainterLists, TitleMenuBobsBetweenSwayingIconsOverTheButtons)
{
    struct Case {
        double t;
        SDL_Point pointer;
        std::optional<int> lit;  // Easy, Medium, Hardcore, Highscores, About
    };
    const Case cases[] = {
        {0.0, {0, 0}, std::nullopt},
        {std::numbers::pi / 2, {196, 220}, 0},                 // the title at its lowest, the first pixel of Easy
        {1.0, {515, 413}, 2},                                  // the last pixel of Hardcore
        {3 * std::numbers::pi / 2, {516, 300}, std::nullopt},  // highest; just right of Medium
        {4.0, {600, 30}, 4},
        {123.4, {300, 440}, 3},
    };
    struct Button {
        SDL_Rect rect;
        const char* label;
    };
    const Button buttons[] = {
        {{196, 220, 320, 54}, "Easy — 128 Hühner"},
        {{196, 290, 320, 54}, "Medium — 256 Hühner"},
        {{196, 360, 320, 54}, "Hardcore — 512 Hühner"},
        {{196, 430, 320, 54}, "Highscores"},
        {{592, 20, 100, 40}, "Über …"},
    };
    SDL_Surface* right = assets().chicken_icon_custom_right.get();
    SDL_Surface* left = assets().chicken_icon_custom_left.get();
    for (const Case& c : cases) {
        SCOPED_TRACE("title_anim_time " + std::to_string(c.t));
        // The lit button comes from button_at's hit test, checked here against the case: Hardcore
        // spans y 360 to 413, and x 516 is one past the 320-wide buttons that start at 196.
        const std::optional<int> lit = button_at(c.pointer);
        EXPECT_EQ(lit, c.lit);

        // The title bobs by 6 pixels around 120; at t = pi / 2 it is at 126, the lowest point
        // since y grows downward.
        const double float_y = 120 + 6 * std::sin(c.t);
        const double angle = 4 * std::sin(1.8 * c.t);
        const double icon_y = float_y + 4 * std::sin(1.4 * c.t);
        const SDL_Point title = text_size(font_title(), "Kluckerhof!");
        const int title_left = 356 - title.x / 2;
        // Both icons turn by the same angle at zoom 1.25; the right one starts 20 pixels right of
        // the title's end and the left one ends 20 pixels left of its start, each centred on
        // icon_y with truncation toward zero.
        const SDL_Point right_box = rotated_size(right, angle, 1.25);
        const SDL_Point left_box = rotated_size(left, angle, 1.25);

        DrawList expected{
            picture(assets().menu_bg.get(), {0, 0}),
            text(font_title(), "Kluckerhof!", want::ACCENT, {title_left, static_cast<int>(float_y - title.y / 2)}),
            rotated(right, angle, 1.25, {title_left + title.x + 20, static_cast<int>(icon_y - right_box.y / 2)}),
            rotated(left, angle, 1.25, {title_left - 20 - left_box.x, static_cast<int>(icon_y - left_box.y / 2)}),
        };
        for (int i = 0; i < 5; ++i) {
            const SDL_Rect& r = buttons[i].rect;
            // Every button is a fill, a 2-pixel frame and a centred label; only the lit one takes
            // the hover colour.
            expected.push_back(rounded(r, 10, c.lit == i ? want::BTN_HOVER : want::BTN_BG));
            expected.push_back(outline(r, 2, 10, want::BUTTON_FRAME));
            expected.push_back(text_centred(font(), buttons[i].label, want::WHITE, r.x + r.w / 2, r.y + r.h / 2));
        }
        expected.push_back(text_centred(font(), "Wähle per Klick oder Taste: E / M / H / S", want::WHITE, 356, 520));
        EXPECT_TRUE(same_steps(paint_title_menu(assets(), {c.t, lit}), expected));
    }
}

TEST_F(PainterLists, MessagePanelFollowsItsTextOverPictureOrVeil)
{
    const std::string wide(40, 'W');
    struct Case {
        const char* what;
        SDL_Surface* picture;
        std::string title, subtitle;
        SDL_Color color;
    };
    const Case cases[] = {
        {"game over", assets().gameover_bg.get(), "Du hast es nicht geschafft.", "Drücke [R] für einen neuen Versuch.",
         want::RED},
        {"victory", assets().victory_bg.get(), "Du hast alle Hühner gerettet!", "Drücke [Enter] für Highscore",
         want::ACCENT},
        {"name entry, nothing typed", nullptr, "Gib deinen Namen ein:", "Name: ", want::ACCENT},
        {"name entry, a name typed", nullptr, "Gib deinen Namen ein:", "Name: Henriette", want::ACCENT},
        {"a single line", nullptr, "Gib deinen Namen ein:", "", want::ACCENT},
        {"lines wider than the panel spill over its sides", nullptr, wide, wide, want::RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SDL_Point title = text_size(font_big(), c.title);
        const SDL_Point subtitle = text_size(font(), c.subtitle);
        // Two lines give title height + 40 + 15 + subtitle height; a title 40 high and a subtitle
        // 25 high make 120, so the panel starts at 266 - 60 = 206. "Name: " is not empty, so it
        // still counts as a second line.
        const int panel_h = title.y + 40 + (c.subtitle.empty() ? 0 : 15 + subtitle.y);
        const SDL_Rect panel{72, 266 - panel_h / 2, 569, panel_h};  // 712 * 0.8 wide, centred on (356, 266)

        // A picture is scaled over the whole window; without one the window is veiled, and the
        // translucent panel and its frame come after either.
        DrawList expected{c.picture ? scaled(c.picture, want::WINDOW) : veil(want::WINDOW, want::WINDOW_VEIL),
                          veil(panel, want::MESSAGE_PANEL), outline(panel, 4, 18, want::MESSAGE_FRAME),
                          text(font_big(), c.title, c.color, {356 - title.x / 2, panel.y + 20})};
        if (!c.subtitle.empty())
            expected.push_back(
                text(font(), c.subtitle, want::WHITE, {356 - subtitle.x / 2, panel.y + 20 + title.y + 15}));
        EXPECT_TRUE(
            same_steps(paint_message(assets(), {std::nullopt, c.picture, c.title, c.subtitle, c.color}), expected));
    }

    // Over a game, the board view comes first, unchanged, with no music line.
    GameState gs = game();
    gs.grid[2][2] = 1;
    // The pointer puts a fitting ghost in the middle of the board, so the board prefix compared
    // below includes a ghost.
    const BoardScene board = board_scene(gs, {270, 342});
    const DrawList list =
        paint_message(assets(), {board, assets().gameover_bg.get(), "Du hast es nicht geschafft.", "", want::RED});
    const DrawList board_alone = paint_play(assets(), board);
    // The list must be longer than the board alone, both for the message to exist and so the
    // prefix and the step after it lie within the list.
    ASSERT_GT(list.size(), board_alone.size());
    EXPECT_TRUE(same_steps(DrawList(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(board_alone.size())),
                           board_alone));
    // The first step after the board must be the game-over picture scaled over the window.
    EXPECT_TRUE(same_step(list[board_alone.size()], scaled(assets().gameover_bg.get(), want::WINDOW)))
        << describe(list[board_alone.size()]);
}

// The story with line 0 centred on y: the picture, then each line that reaches into the window
// as its eight black passes and its white text.
class PainterListsIntro : public PainterLists {
protected:
    DrawList story(double y, const std::vector<int>& lines)
    {
        // Line i is centred on y + 40i around x 356; each drawn line is eight black passes at the
        // OUTLINE offsets and then the white text, all placed with truncation toward zero.
        DrawList list{picture(assets().intro_bg, {0, 0})};
        for (const int i : lines) {
            const std::string line = intro_text[i];
            const SDL_Point size = text_size(font(), line);
            const double cy = y + 40 * i;
            for (const SDL_Point d : OUTLINE)
                list.push_back(
                    text(font(), line, want::BLACK,
                         {static_cast<int>(356 + d.x - size.x / 2), static_cast<int>(cy + d.y - size.y / 2)}));
            list.push_back(text(font(), line, want::WHITE,
                                {static_cast<int>(356 - size.x / 2), static_cast<int>(cy - size.y / 2)}));
        }
        return list;
    }
};

TEST_F(PainterListsIntro, OnlyLinesReachingIntoTheWindowAfterThePicture)
{
    const int h = text_size(font(), intro_text[0]).y;
    ASSERT_GT(h, 10);
    ASSERT_EQ(text_size(font(), intro_text[32]).y, h);
    struct Case {
        const char* what;
        double y;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"first frame: line 0 on the bottom edge", 572.0, {0}},
        {"only the upward pass of line 0 reaches the last row", 572.0 + h / 2 + 1, {0}},
        {"a pixel lower, nothing reaches in", 572.0 + h / 2 + 2, {}},
        {"lines 0 to 10, 40 pixels apart, the empty ones leave gaps", 100.0, {0, 2, 4, 6, 8, 10}},
        {"half a pixel is cut toward zero", 100.5, {0, 2, 4, 6, 8, 10}},
        {"the prompt and the shouting", -700.0, {19, 30, 31, 32}},
        {"only the downward pass of the last line reaches the first row", h / 2 - h - 1 - 1280.0, {32}},
        {"a pixel higher, only the picture remains", h / 2 - h - 2 - 1280.0, {}},
        {"long after the story has gone", -2000.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same_steps(paint_intro(assets(), {c.y}), story(c.y, c.lines)));
    }
}

TEST_F(PainterListsIntro, EightBlackPassesAtTheOutlineOffsetsBeforeTheWhiteText)
{
    const DrawList list = paint_intro(assets(), {100.0});
    int lines_seen = 0;
    // Every white text step is taken as a line's text, and the eight steps before it must be its
    // black passes in OUTLINE order.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto* white = std::get_if<TextStep>(&list[i].kind);
        if (!white || !(white->color == want::WHITE)) continue;
        SCOPED_TRACE("line \"" + white->text + "\"");
        ++lines_seen;
        ASSERT_GE(i, OUTLINE.size());
        for (std::size_t k = 0; k < OUTLINE.size(); ++k) {
            const DrawStep& step = list[i - OUTLINE.size() + k];
            const auto* black = std::get_if<TextStep>(&step.kind);
            ASSERT_NE(black, nullptr) << "pass " << k << " is " << describe(step);
            EXPECT_EQ(black->text, white->text) << "pass " << k;
            EXPECT_EQ(black->font, white->font) << "pass " << k;
            EXPECT_EQ(as_text(black->color), as_text(want::BLACK)) << "pass " << k;
            EXPECT_EQ(as_text(SDL_Point{black->at.x - white->at.x, black->at.y - white->at.y}), as_text(OUTLINE[k]))
                << "pass " << k << " relative to the white text";
        }
    }
    // At y 100 the expected lines are 0, 2, 4, 6, 8 and 10, six in all.
    EXPECT_EQ(lines_seen, 6);
}

TEST_F(PainterLists, HighscoreLinesTitleAndHint)
{
    std::vector<ScoreEntry> many;
    for (int i = 0; i < 20; ++i) many.push_back({"Huhn" + std::to_string(i + 1), 1000 - i});
    struct Case {
        const char* what;
        std::vector<ScoreEntry> entries;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no entries: title and hint only", {}, {}},
        {"two entries", {{"Anna", 300}, {"Jörg", 128}}, {"1. Anna — 300", "2. Jörg — 128"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each entry line is centred 30 pixels below the one before, from 150; the hint is centred
        // on 512, 60 above the window's bottom.
        DrawList expected{picture(assets().menu_bg.get(), {0, 0}),
                          text_centred(font_title(), "Highscores", want::ACCENT, 356, 80)};
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            expected.push_back(text_centred(font(), c.lines[i], want::WHITE, 356, 150 + 30 * static_cast<int>(i)));
        expected.push_back(text_centred(font(), "Drücke [Q] für Hauptmenü", want::WHITE, 356, 512));
        EXPECT_TRUE(same_steps(paint_highscores(assets(), {c.entries}), expected));
    }

    // A hand-edited table of twenty: the fifteenth still shows its upper half at the window's
    // bottom; whatever is drawn of the rest lies wholly below the window.
    SCOPED_TRACE("twenty entries");
    const DrawList list = paint_highscores(assets(), {many});
    // The menu picture, the title, fifteen entry lines and the hint.
    ASSERT_GE(list.size(), 2u + 15u + 1u);
    // The fifteenth line is centred on 150 + 30 * 14 = 570, just above the window's bottom edge at
    // 572.
    for (int i = 0; i < 15; ++i) {
        const std::string line =
            std::to_string(i + 1) + ". Huhn" + std::to_string(i + 1) + " — " + std::to_string(1000 - i);
        EXPECT_TRUE(same_step(list[2 + i], text_centred(font(), line, want::WHITE, 356, 150 + 30 * i)))
            << describe(list[2 + i]);
    }
    // Steps after the fifteenth entry and before the hint may be drawn or left out; any that are
    // drawn must begin at or below the window's last row.
    for (std::size_t i = 17; i + 1 < list.size(); ++i) EXPECT_GE(list[i].rect.y, 572) << describe(list[i]);
    EXPECT_TRUE(same_step(list.back(), text_centred(font(), "Drücke [Q] für Hauptmenü", want::WHITE, 356, 512)))
        << describe(list.back());
}

TEST_F(PainterLists, AboutPanelAndItsEightLines)
{
    // The credits are the game's own; their beginnings are fixed.
    const std::array<std::string, 8> starts = {
        "Kluckerhof! ",        "von ", "Sounds: ", "", "Grafiken: ", "", "Rette die Hühner aus der Legebatterie!",
        "Website / Kontakt: ",
    };
    EXPECT_EQ(std::string(about_lines[0]), "Kluckerhof! ");
    EXPECT_EQ(std::string(about_lines[5]), "");
    EXPECT_EQ(std::string(about_lines[6]), "Rette die Hühner aus der Legebatterie!");
    EXPECT_TRUE(std::string(about_lines[2]).ends_with(" und "));
    EXPECT_NE(std::string(about_lines[3]).find(" auf "), std::string::npos);
    EXPECT_NE(std::string(about_lines[4]).find(" auf "), std::string::npos);

    const SDL_Rect panel{53, 136, 605, 300};
    // The menu is veiled as messages are, then the panel at (53, 136), 605 x 300, is filled and
    // framed with the buttons' frame colour.
    DrawList expected{picture(assets().menu_bg.get(), {0, 0}), veil(want::WINDOW, want::WINDOW_VEIL),
                      rounded(panel, 18, want::PANEL), outline(panel, 4, 18, want::BUTTON_FRAME)};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("about line " + std::to_string(i));
        const std::string line = about_lines[i];
        EXPECT_TRUE(line.starts_with(starts[i]));
        if (line.empty()) continue;  // spacing: nothing to draw
        expected.push_back(text_centred(font(), line, i == 0 ? want::ACCENT : want::WHITE, 356, 156 + 35 * i));
    }
    expected.push_back(text_centred(font(), "Drücke [Q] für Hauptmenü", want::WHITE, 356, 512));
    EXPECT_TRUE(same_steps(paint_about(assets(), {}), expected));
}

}  // namespace
