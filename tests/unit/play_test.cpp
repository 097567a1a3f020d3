// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/play.hpp"

#include "fake_io.hpp"
#include "grid_text.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

std::string describe(const Pair& pair)
{
    // The orientation character, then each cell's offset and type. Pairs compare as these strings,
    // so a failure shows both pairs readably.
    std::string s(1, pair.orientation);
    for (const PairCell& c : pair.cells)
        s += " (" + std::to_string(c.ox) + "," + std::to_string(c.oy) + ":" + std::to_string(c.type) + ")";
    return s;
}

// A point inside the painted part of board cell (x, y).
SDL_Point in_cell(int x, int y) { return {PADDING + TILE_SIZE * x + 30, PADDING + TILE_SIZE * y + 30}; }

// No two equal neighbours anywhere, so nothing on it ever forms a run by itself.
const Rows NO_RUNS = {"012301", "230123", "012301", "230123", "012301", "230123"};
// What rows_of gives for a board with no tile.
const Rows EMPTY_ROWS = {"......", "......", "......", "......", "......", "......"};

// Each test drives play through a FakeIo that records the audio calls it sees and supplies the
// clock, the pointer and the random source.
struct Play : testing::Test {
    FakeIo fx;
    GameState gs;
    FrameInput frame;

    void SetUp() override
    {
        gs.state = ScreenState::menu;
        // Play needs a game underway with goal 128. Its calls are then cleared so each test sees
        // only its own, the clock is set to 10000 ms, and the hand and preview are fixed to known
        // pairs.
        start_game(gs, fx.io, 128);
        fx.calls.clear();
        fx.now = 10'000;
        gs.current_pair = h_pair(0, 1);
        gs.next_pair = v_pair(2, 3);
    }

    // An event as the loop hands it on in play: through the translation into its command.
    void send(const SDL_Event& event)
    {
        // Only events that the reader turns into a command reach play. The reader is a fixture
        // member, so whatever it remembers carries from one send to the next.
        if (const auto command = read_command(reader, event)) handle_play_command(gs, fx.io, frame, *command);
    }
    CommandReader reader;

    // A left click with the pointer at p, as a player makes it: the button is held in this frame.
    void click_at(SDL_Point p)
    {
        // The pointer is set before the event because placement reads the pointer, not the event's
        // coordinates.
        fx.pointer = p;
        frame.mouse_pressed = true;
        send(mouse_down(p.x, p.y));
    }
    void click_cell(int x, int y) { click_at(in_cell(x, y)); }
    void release()
    {
        // Release drops the button sample before the up event, so the next held press counts as
        // new.
        frame.mouse_pressed = false;
        send(mouse_up(fx.pointer.x, fx.pointer.y));
    }
};

TEST_F(Play, StartGameBeginsAFreshGameAndKeepsAnimationsClockAndButtonState)
{
    GameState old;
    old.state = ScreenState::victory;
    old.grid = grid_from(NO_RUNS);
    old.rescued = 130;
    old.moves = 40;
    old.gameover_played = true;
    old.victory_played = true;
    old.last_place_time = 1234;
    old.mouse_was_pressed = true;
    old.name_input = "Hanna";
    old.pop_effects = {{1, 2, 3, 0.25}};
    gs = old;
    // Seeding the io random source and a reference alike lets the expected pairs be drawn by
    // calling new_pair on the reference in the same order: hand first, then preview.
    fx.io.rng.seed(99);
    Rng reference(99);

    start_game(gs, fx.io, 512);

    // The music is stopped before it restarts.
    EXPECT_EQ(fx.calls, (Calls{"stop music", "start music"}));
    EXPECT_EQ(gs.GOAL_CHICKENS, 512);
    EXPECT_EQ(rows_of(gs.grid), EMPTY_ROWS);
    EXPECT_EQ(gs.rescued, 0);
    EXPECT_EQ(gs.moves, 0);
    EXPECT_EQ(describe(gs.current_pair), describe(new_pair(reference))) << "the pair in hand is made first";
    EXPECT_EQ(describe(gs.next_pair), describe(new_pair(reference)));
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_FALSE(gs.gameover_played);
    EXPECT_FALSE(gs.victory_played);

    // These stay as they were: start_game leaves the placement clock, the button sample, the typed
    // name and running pop effects alone.
    EXPECT_EQ(gs.last_place_time, 1234u);
    EXPECT_TRUE(gs.mouse_was_pressed);
    EXPECT_EQ(gs.name_input, "Hanna");
    ASSERT_EQ(gs.pop_effects.size(), 1u);
    EXPECT_EQ(gs.pop_effects[0].t, 0.25);
}

TEST_F(Play, StartGameStartsTheMusicOnlyWhenSwitchedOnAndAvailable)
{
    struct Case {
        bool music_on, menu_music;
        Calls calls;
    };
    // Music starts only when both music_on and a loaded menu_music hold; the stop comes in every
    // case.
    const Case cases[] = {
        {true, true, {"stop music", "start music"}},
        {false, true, {"stop music"}},
        {true, false, {"stop music"}},
    };
    for (const Case& c : cases) {
        fx.calls.clear();
        gs.music_on = c.music_on;
        fx.io.sound.menu_music = c.menu_music;
        start_game(gs, fx.io, 128);
        EXPECT_EQ(fx.calls, c.calls) << "music_on " << c.music_on << ", menu_music " << c.menu_music;
    }
}

TEST_F(Play, StartGameIgnoresAMusicTrackThatFailsToStart)
{
    // A failing music start does not keep the game from beginning.
    fx.music_error = "Datei fehlt";
    start_game(gs, fx.io, 256);
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.GOAL_CHICKENS, 256);
}

TEST_F(Play, ResetToMenuEmptiesTheGameButKeepsPreviewGoalAndTheRest)
{
    gs.grid = grid_from(NO_RUNS);
    gs.rescued = 50;
    gs.moves = 20;
    gs.gameover_played = true;
    gs.victory_played = true;
    gs.last_place_time = 777;
    gs.mouse_was_pressed = true;
    gs.name_input = "Kurt";
    gs.pop_effects = {{0, 0, 1, 0.5}};
    fx.io.rng.seed(5);
    Rng reference(5);

    reset_game_to_menu(gs, fx.io);

    // Only the music stops. The hand is redrawn from the random source, while the preview
    // v_pair(2, 3) from SetUp stays.
    EXPECT_EQ(fx.calls, (Calls{"stop music"}));
    EXPECT_EQ(rows_of(gs.grid), EMPTY_ROWS);
    EXPECT_EQ(gs.rescued, 0);
    EXPECT_EQ(gs.moves, 0);
    EXPECT_EQ(describe(gs.current_pair), describe(new_pair(reference)));
    EXPECT_EQ(describe(gs.next_pair), describe(v_pair(2, 3))) << "the preview is kept";
    EXPECT_EQ(gs.state, ScreenState::menu);
    EXPECT_FALSE(gs.gameover_played);
    EXPECT_FALSE(gs.victory_played);

    // 128 is the goal that SetUp's start_game set.
    EXPECT_EQ(gs.GOAL_CHICKENS, 128);
    EXPECT_EQ(gs.last_place_time, 777u);
    EXPECT_TRUE(gs.mouse_was_pressed);
    EXPECT_EQ(gs.name_input, "Kurt");
    EXPECT_EQ(gs.pop_effects.size(), 1u);
}

TEST_F(Play, AcceptedClickPlacesCountsAndMovesThePreviewIntoTheHand)
{
    fx.io.rng.seed(3);
    Rng reference(3);

    // The horizontal hand h_pair(0, 1) anchored at (2, 4) puts 0 there and 1 at (3, 4). The
    // preview moves to the hand, and a new preview is drawn from the random source.
    click_cell(2, 4);

    EXPECT_EQ(rows_of(gs.grid), (Rows{"......", "......", "......", "......", "..01..", "......"}));
    EXPECT_EQ(fx.calls, (Calls{"start place"}));
    EXPECT_EQ(gs.moves, 1);
    EXPECT_EQ(gs.last_place_time, 10'000u);
    EXPECT_EQ(describe(gs.current_pair), describe(v_pair(2, 3)));
    EXPECT_EQ(describe(gs.next_pair), describe(new_pair(reference)));
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_TRUE(gs.mouse_was_pressed);
}

TEST_F(Play, ClearingPlayIsHeardAndCounted)
{
    // The 1 at (0, 5) and the placed 1s at (1, 5) and (2, 5) form a row of three, counted as 3
    // rescued with one pop each.
    gs.grid = grid_from({"......", "......", "......", "......", "......", "1....."});
    gs.current_pair = h_pair(1, 1);
    click_cell(1, 5);
    EXPECT_EQ(fx.calls, (Calls{"start place", "start match"}));
    EXPECT_EQ(gs.rescued, 3);
    EXPECT_EQ(gs.pop_effects.size(), 3u);
}

TEST_F(Play, PointerPositionsMapToCellsByFloorDivision)
{
    struct Case {
        SDL_Point p;
        bool places;
        int x, y;  // the anchor placed at
    };
    // By these cases, pixels 20 through 451 hold columns 0 to 5 and rows 0 to 5. Pixels 91 and 92
    // divide columns 0 and 1, and 451 and 452 divide column 5 from off the board.
    const Case cases[] = {
        {{20, 20}, true, 0, 0},    {{91, 91}, true, 0, 0},  // the 4-pixel gap belongs to the cell before it
        {{92, 20}, true, 1, 0},    {{451, 20}, true, 5, 0},
        {{19, 20}, false, 0, 0},  // left of the board is column -1, not 0
        {{20, 19}, false, 0, 0},   {{452, 20}, false, 0, 0},
        {{20, 452}, false, 0, 0},  // the info panel
        {{-60, -60}, false, 0, 0},
    };
    for (const Case& c : cases) {
        gs.grid = empty_grid();
        // A vertical pair fills the anchor and the cell below it, so an anchor in row 0 fits on
        // the emptied board.
        gs.current_pair = v_pair(0, 1);
        // Each case comes a second later, so the 100 ms guard never blocks it.
        fx.now += 1000;
        click_at(c.p);
        Grid expected = empty_grid();
        if (c.places) {
            expected[c.x][c.y] = 0;
            expected[c.x][c.y + 1] = 1;
        }
        EXPECT_EQ(rows_of(gs.grid), rows_of(expected)) << "pointer at " << c.p.x << "," << c.p.y;
    }
}

TEST_F(Play, TheTriggerReadsThePointerNotTheEventOrTheFrameSample)
{
    // The event and the frame both point at pixel (5, 5), while the pointer is in cell (3, 3): the
    // pair lands at the pointer.
    frame.mouse_pressed = true;
    frame.mouse_pos = {5, 5};
    fx.pointer = in_cell(3, 3);
    send(mouse_down(5, 5));
    EXPECT_EQ(gs.grid[3][3], 0);
    EXPECT_EQ(gs.moves, 1);

    fx.now += 1000;
    // Now the event and the frame point at cell (0, 0), but the pointer does not, and nothing is
    // placed.
    fx.pointer = {5, 5};
    frame.mouse_pos = in_cell(0, 0);
    send(mouse_down(in_cell(0, 0).x, in_cell(0, 0).y));
    EXPECT_EQ(gs.moves, 1);
}

TEST_F(Play, ClickWhereThePairDoesNotFitChangesNothing)
{
    gs.grid = grid_from({"......", "......", "..0...", "......", "......", "......"});
    // The pair fits neither at (2, 2), which is taken, nor at (1, 2), whose right cell is (2, 2),
    // nor at (5, 0), whose right cell would be column 6.
    for (const SDL_Point p : {in_cell(2, 2), in_cell(1, 2), in_cell(5, 0)}) {
        click_at(p);
        EXPECT_EQ(rows_of(gs.grid), (Rows{"......", "......", "..0...", "......", "......", "......"}));
        EXPECT_EQ(gs.moves, 0);
        EXPECT_EQ(gs.last_place_time, 0u);
        EXPECT_EQ(describe(gs.current_pair), describe(h_pair(0, 1)));
        EXPECT_EQ(describe(gs.next_pair), describe(v_pair(2, 3)));
        EXPECT_EQ(gs.state, ScreenState::playing);
        // A refused click makes no sound and uses neither the clock nor the pairs.
        EXPECT_TRUE(fx.calls.empty());
    }
}

TEST_F(Play, OnlyALeftPressOrTheFirstMotionWithTheButtonHeldTriggers)
{
    fx.pointer = in_cell(0, 0);
    frame.mouse_pressed = true;
    // A right press, a release, the wheel and a motion without the button held each place nothing.
    send(mouse_down(0, 0, SDL_BUTTON_RIGHT));
    send(mouse_up(0, 0));
    send(mouse_wheel());
    frame.mouse_pressed = false;
    send(mouse_motion(0, 0));
    EXPECT_EQ(gs.moves, 0);

    frame.mouse_pressed = true;
    // A motion with the button held, the first since none was seen, places.
    send(mouse_motion(0, 0));
    EXPECT_EQ(gs.moves, 1);
}

TEST_F(Play, DraggingPlacesOnceUntilAReleaseIsSeen)
{
    gs.current_pair = h_pair(0, 1);
    gs.next_pair = h_pair(2, 3);
    frame.mouse_pressed = true;
    fx.pointer = in_cell(0, 0);
    send(mouse_motion(0, 0));  // the button went down outside play: the first motion triggers
    EXPECT_EQ(gs.moves, 1);

    // Further held motions over empty cells place nothing while the held button is already
    // recorded.
    for (int x : {2, 4}) {
        fx.now += 500;
        fx.pointer = in_cell(x, 2);
        send(mouse_motion(0, 0));
    }
    EXPECT_EQ(gs.moves, 1) << "a held drag does not paint a trail";

    // Once the release is seen, the next held motion places the preview h_pair(2, 3) at (2, 4).
    release();
    frame.mouse_pressed = true;
    fx.now += 500;
    fx.pointer = in_cell(2, 4);
    send(mouse_motion(0, 0));
    EXPECT_EQ(gs.moves, 2);
    EXPECT_EQ(rows_of(gs.grid), (Rows{"01....", "......", "......", "......", "..23..", "......"}));
}

TEST_F(Play, PlacementsMustBeMoreThan100MsApart)
{
    click_cell(0, 0);
    release();
    // Exactly 100 ms later the guard refuses; it needs more than 100.
    fx.now += 100;
    click_cell(0, 2);
    release();
    EXPECT_EQ(gs.moves, 1) << "exactly 100 ms later";
    EXPECT_EQ(gs.grid[0][2], EMPTY);

    fx.now += 1;
    click_cell(0, 2);
    EXPECT_EQ(gs.moves, 2) << "101 ms after the last placement";
    EXPECT_EQ(gs.last_place_time, 10'101u);
}

TEST_F(Play, TheGuardHoldsAcrossAClockWrap)
{
    // The test expects the gap to be the unsigned 32-bit difference from last_place_time to now,
    // so a clock that wrapped past zero still reads as a short time.
    gs.last_place_time = 0xFFFF'FFF0u;
    fx.now = 0x50;  // 96 ms later
    click_cell(0, 0);
    release();
    EXPECT_EQ(gs.moves, 0);

    fx.now = 0x60;  // 112 ms later
    click_cell(0, 0);
    EXPECT_EQ(gs.moves, 1);
}

TEST_F(Play, ReachingTheGoalWinsAndCountsEveryClearedCell)
{
    // h_pair(1, 3) at (2, 2) clears the row and the column through (2, 2), five cells, so 126 + 5
    // = 131 passes the goal of 128. The typed name is cleared, and the victory cue follows place
    // and match.
    gs.grid = grid_from({"......", "......", "11....", "..1...", "..1...", "......"});
    gs.current_pair = h_pair(1, 3);
    gs.rescued = 126;
    gs.name_input = "alt";
    click_cell(2, 2);
    EXPECT_EQ(gs.state, ScreenState::victory);
    EXPECT_EQ(gs.rescued, 131);
    EXPECT_EQ(gs.name_input, "");
    EXPECT_EQ(fx.calls, (Calls{"start place", "start match", "start victory"}));
}

TEST_F(Play, VictoryWinsOverAGameOverFromTheSamePlacement)
{
    // Clearing the top row leaves only a row of holes, where the vertical pair in hand cannot go.
    gs.grid = grid_from({"0..301", "230123", "012301", "230123", "012301", "230123"});
    // h_pair(0, 0) at (1, 0) completes 000 in row 0. 125 + 3 reaches 128 exactly, which is enough
    // to win even though the vertical pair now in hand fits nowhere.
    gs.current_pair = h_pair(0, 0);
    gs.next_pair = v_pair(1, 2);
    gs.rescued = 125;
    click_cell(1, 0);
    EXPECT_EQ(rows_of(gs.grid)[0], "...301");
    EXPECT_EQ(gs.state, ScreenState::victory);
}

TEST_F(Play, GameOverIsJudgedOnThePairNowInHand)
{
    // After the placement two side-by-side holes and one lone hole remain.
    const Rows board = {"..2301", "230123", "012301", "230.23", "012301", "2301.."};
    struct Case {
        Pair next;
        ScreenState state;
    };
    const Case cases[] = {
        {v_pair(1, 2), ScreenState::gameover},
        {h_pair(1, 2), ScreenState::playing},
    };
    for (const Case& c : cases) {
        // Each case restores the state and the board, and a later clock keeps the guard out of the
        // way.
        gs.state = ScreenState::playing;
        gs.grid = grid_from(board);
        gs.current_pair = h_pair(3, 3);
        gs.next_pair = c.next;
        fx.now += 1000;
        // h_pair(3, 3) at (4, 5) fills the bottom-right holes without a run. That leaves (0, 0)
        // and (1, 0) side by side and (3, 3) alone: a vertical pair in hand fits nowhere, while a
        // horizontal one fits at (0, 0).
        click_cell(4, 5);
        EXPECT_EQ(rows_of(gs.grid)[5], "230133");
        EXPECT_EQ(gs.state, c.state) << "pair in hand " << describe(c.next);
    }
}

TEST_F(Play, KeyRAbandonsTheGameButARepeatDoesNot)
{
    click_cell(0, 0);
    // A repeated R is ignored. Only a fresh press abandons the game, empties it back to the menu
    // and stops the music.
    send(key_down(SDLK_r, true));
    EXPECT_EQ(gs.state, ScreenState::playing);
    EXPECT_EQ(gs.moves, 1);

    send(key_down(SDLK_r));
    EXPECT_EQ(gs.state, ScreenState::menu);
    EXPECT_EQ(gs.moves, 0);
    EXPECT_EQ(fx.calls.back(), "stop music");
}

TEST_F(Play, EveryEventRecordsTheButtonSample)
{
    for (const SDL_Event& e : {key_down(SDLK_a), mouse_wheel(), mouse_up(0, 0), mouse_motion(0, 0)}) {
        // Flipping the sample each time makes a stale mouse_was_pressed fail, whatever the event's
        // type.
        frame.mouse_pressed = !gs.mouse_was_pressed;
        send(e);
        EXPECT_EQ(gs.mouse_was_pressed, frame.mouse_pressed) << "event type " << e.type;
    }
}

// Keys as a player presses them: each press released before the next, so none is a repeat.
struct KeyPlay : Play {
    void press(SDL_Keycode key)
    {
        send(key_down(key));
        // The release is the same key event with its type changed, so it names the same key.
        SDL_Event up = key_down(key);
        up.type = SDL_KEYUP;
        send(up);
    }
    void press(std::initializer_list<SDL_Keycode> keys)
    {
        for (SDL_Keycode key : keys) press(key);
    }
};

TEST_F(KeyPlay, ArrowsMoveTheCursorFromTheMiddleAndStopAtTheEdges)
{
    gs.cursor = {0, 5};
    // start_game moves the cursor to (3, 3) and hands the ghost to the pointer.
    start_game(gs, fx.io, 128);
    EXPECT_EQ(gs.cursor, (BoardCell{3, 3})) << "each game starts in the middle";
    EXPECT_FALSE(gs.ghost_at_cursor) << "until a key is pressed the ghost follows the pointer";

    press(SDLK_LEFT);
    EXPECT_EQ(gs.cursor, (BoardCell{2, 3}));
    EXPECT_TRUE(gs.ghost_at_cursor);
    // From y 3, five ups stop at 0. From x 2, four rights stop at 5, and one down then gives y 1.
    // Six lefts and five downs stop at (0, 5).
    press({SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP});
    EXPECT_EQ(gs.cursor, (BoardCell{2, 0})) << "the top edge stops it";
    press({SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN});
    EXPECT_EQ(gs.cursor, (BoardCell{5, 1})) << "the right edge stops it";
    press({SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT});
    press({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN});
    EXPECT_EQ(gs.cursor, (BoardCell{0, 5})) << "the left and bottom edges stop it";

    // A held arrow moves once: its repeats are nothing.
    send(key_down(SDLK_UP));
    // The repeats carry the repeat flag and do not move the cursor. The earlier presses were
    // released, so the first UP counts as fresh.
    send(key_down(SDLK_UP, true));
    send(key_down(SDLK_UP, true));
    EXPECT_EQ(gs.cursor, (BoardCell{0, 4}));
    EXPECT_EQ(gs.moves, 0) << "moving places nothing";
}

TEST_F(KeyPlay, SpaceAndReturnDropThePairAtTheCursorByTheClicksRules)
{
    fx.pointer = in_cell(0, 0);  // the pointer's cell never counts for a key
    press(SDLK_LEFT);            // cursor (2, 3)
    press(SDLK_SPACE);
    // h_pair(0, 1) anchored at cursor (2, 3) fills (2, 3) and (3, 3).
    EXPECT_EQ(rows_of(gs.grid), (Rows{"......", "......", "......", "..01..", "......", "......"}));
    EXPECT_EQ(fx.calls, (Calls{"start place"}));
    EXPECT_EQ(gs.moves, 1);
    EXPECT_EQ(describe(gs.current_pair), describe(v_pair(2, 3))) << "the preview comes into the hand";

    // The vertical pair now in hand: where it does not fit, nothing at all happens.
    press(SDLK_RIGHT);
    // This comes a second later, so a refusal here is due to the board, not the guard.
    fx.now += 1000;
    press(SDLK_RETURN);
    EXPECT_EQ(gs.moves, 1) << "(3, 3) is taken";
    press({SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN});  // (5, 5): the lower cell hangs off
    press(SDLK_RETURN);
    EXPECT_EQ(gs.moves, 1);

    // The 100 ms guard holds for keys and clicks together.
    press(SDLK_UP);  // (5, 4)
    // One up leads to (5, 4), where the vertical pair fits in (5, 4) and (5, 5); it is placed at
    // 11000 ms.
    press(SDLK_RETURN);
    EXPECT_EQ(gs.moves, 2);
    EXPECT_EQ(gs.grid[5][4], 2);
    EXPECT_EQ(gs.grid[5][5], 3);
    fx.now += 100;
    // The guard's clock is shared, so this click at 11100 ms is refused even though (0, 0) is
    // free.
    click_cell(0, 0);
    release();
    EXPECT_EQ(gs.moves, 2) << "a click 100 ms after a key's placement";
    fx.now += 1;
    press({SDLK_LEFT, SDLK_UP, SDLK_UP});  // (4, 2)
    press(SDLK_SPACE);
    EXPECT_EQ(gs.moves, 3) << "a key 101 ms after";
}

TEST_F(KeyPlay, TheGhostFollowsWhicheverMovedLastAndADropKeyFirstShowsTheCursor)
{
    // The cursor starts hidden after SetUp's start_game, so the first drop key only shows it.
    press(SDLK_RETURN);
    EXPECT_EQ(gs.moves, 0) << "the cursor was hidden: the first press shows it";
    EXPECT_TRUE(gs.ghost_at_cursor);

    fx.pointer = in_cell(0, 0);
    send(mouse_motion(fx.pointer.x, fx.pointer.y));
    EXPECT_FALSE(gs.ghost_at_cursor) << "moving the mouse hands the ghost to the pointer";
    // With the ghost at the pointer, the first SPACE only brings the cursor back; the second
    // places the hand h_pair(0, 1) at cursor (3, 3).
    press(SDLK_SPACE);
    EXPECT_EQ(gs.moves, 0);
    press(SDLK_SPACE);
    EXPECT_EQ(gs.grid[3][3], 0) << "at the cursor, not at the pointer";

    press(SDLK_DOWN);
    fx.now += 1000;
    // The click places the hand v_pair(2, 3) at the pointer's (0, 0), while the cursor sits at (3,
    // 4).
    click_cell(0, 0);
    EXPECT_FALSE(gs.ghost_at_cursor) << "a click hands it back too";
    EXPECT_EQ(gs.grid[0][0], 2) << "and places at the pointer";
}

TEST_F(KeyPlay, AKeysPlacementEndsTheGameAsAClickDoes)
{
    // The same board as the click's: victory before game over.
    gs.grid = grid_from({"0..301", "230123", "012301", "230123", "012301", "230123"});
    gs.current_pair = h_pair(0, 0);
    gs.next_pair = v_pair(1, 2);
    gs.rescued = 125;
    // With the ghost already at the cursor, the first SPACE places instead of only showing it.
    gs.ghost_at_cursor = true;
    gs.cursor = {1, 0};
    press(SDLK_SPACE);
    EXPECT_EQ(gs.state, ScreenState::victory);
    EXPECT_EQ(fx.calls.back(), "start victory");

    gs.state = ScreenState::playing;
    gs.rescued = 0;
    gs.grid = grid_from({"..2301", "230123", "012301", "230.23", "012301", "2301.."});
    gs.current_pair = h_pair(3, 3);
    gs.next_pair = v_pair(1, 2);
    // The ghost stays at the cursor, so RETURN places h_pair(3, 3) at (4, 5) as the click did.
    gs.cursor = {4, 5};
    fx.now += 1000;
    press(SDLK_RETURN);
    EXPECT_EQ(gs.state, ScreenState::gameover);
}

}  // namespace
