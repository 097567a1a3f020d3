// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Any sequence of events, clock steps and pointer positions through the translation into commands,
// the dispatch and play control, with a recording sound and a private score folder. After every
// event: the state is one of the eight, every cell is -1 to 3, and a board model kept here agrees
// with the game's: the
// board changes only by a placement (a "place" cue) or by a new or abandoned game; a placement
// writes the pair in hand at the pointer's cell and clears exactly the runs of three or more;
// `rescued` is the sum of the cells cleared and `moves` the number of pairs placed.
//
// The input is read front to back as operations, one byte choosing each (the byte modulo 12),
// followed by its arguments; a missing byte reads as 0:
//   0 key down  key, flags (1 repeat, 2 shift, 4 followed by the key's text)
//   1 key up    key
//   2 text      length, that many bytes
//   3 button down / 4 button up   button, x (2 bytes), y (2 bytes)
//   5 motion    x, y (the pointer moves along)
//   6 wheel     step
//   7 other     kind (0 quit, 1 window, 2 keymap change, else that raw event type)
//   8 clock     step: the byte times 2 ms, or 255 then 4 bytes for any jump (the clock may wrap)
//   9 frame     flags (1 left button held); the run ends once the game has stopped running
//  10 pointer   x, y, without an event
//  11 goal      in play, a goal of 1 to 8 chickens, so that wins are within the fuzzer's reach

#include "game/io.hpp"
#include "game/screens.hpp"
#include "game/state.hpp"
#include "highscore/store.hpp"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path score_dir;

void require(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool done() const { return at >= size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16() | static_cast<std::uint32_t>(u16()) << 16); }
    // A window coordinate, mostly inside the window, sometimes a little outside it.
    int coordinate(int extent) { return static_cast<int>(u16() % (extent + 80)) - 40; }
};

// Every key the game knows, and some it does not.
constexpr std::array<SDL_Keycode, 27> KEYS = {
    SDLK_ESCAPE,   SDLK_m,         SDLK_e,        SDLK_h,     SDLK_s,    SDLK_r,      SDLK_q,
    SDLK_RETURN,   SDLK_BACKSPACE, SDLK_KP_ENTER, SDLK_SPACE, SDLK_a,    SDLK_z,      SDLK_0,
    SDLK_9,        SDLK_LSHIFT,    SDLK_F1,       SDLK_UP,    SDLK_TAB,  SDLK_DELETE, SDLK_UNKNOWN,
    SDLK_CAPSLOCK, SDLK_KP_0,      SDLK_RALT,     SDLK_DOWN,  SDLK_LEFT, SDLK_RIGHT};

struct Counts {
    int place = 0, match = 0, victory = 0;
};

bool board_is_empty(const Grid& grid)
{
    for (const auto& column : grid)
        for (int v : column)
            if (v != EMPTY) return false;
    return true;
}

int filled(const Grid& grid)
{
    int n = 0;
    for (const auto& column : grid)
        for (int v : column) n += v != EMPTY;
    return n;
}

// The board after writing the pair and clearing, by brute force: a cell goes when a run of three
// equal chickens through it lies in its row or its column.
Grid after_placement(Grid grid, int gx, int gy, const PairCells& cells)
{
    for (const PairCell& c : cells) {
        require(gx + c.ox >= 0 && gx + c.ox < GRID_W && gy + c.oy >= 0 && gy + c.oy < GRID_H, "pair lies on the board");
        require(grid[gx + c.ox][gy + c.oy] == EMPTY, "a pair goes onto empty cells only");
        grid[gx + c.ox][gy + c.oy] = c.type;
    }
    Grid cleared = grid;
    for (int x = 0; x < GRID_W; ++x)
        for (int y = 0; y < GRID_H; ++y) {
            const int v = grid[x][y];
            if (v == EMPTY) continue;
            for (const auto [dx, dy] : {std::array{1, 0}, std::array{0, 1}})
                for (int shift = 0; shift < 3; ++shift) {
                    const int sx = x - shift * dx, sy = y - shift * dy;  // start of a run of three
                    bool run = sx >= 0 && sy >= 0 && sx + 2 * dx < GRID_W && sy + 2 * dy < GRID_H;
                    for (int k = 0; run && k < 3; ++k) run = grid[sx + k * dx][sy + k * dy] == v;
                    if (run) cleared[x][y] = EMPTY;
                }
        }
    return cleared;
}

bool same_cells(const PairCells& a, const PairCells& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].ox != b[i].ox || a[i].oy != b[i].oy || a[i].type != b[i].type) return false;
    return true;
}

int floor_cell(int pixel) { return static_cast<int>(std::floor((pixel - 20) / 72.0)); }

struct Model {
    int placed = 0;
    int cleared = 0;
};

void check(const GameState& before, const GameState& after, const Counts& calls, const SDL_Event& event,
           SDL_Point pointer, Model& model)
{
    require(after.state >= ScreenState::intro && after.state <= ScreenState::about, "state is one of the eight");
    for (const auto& column : after.grid)
        for (int v : column) require(v >= EMPTY && v < CHICKEN_TYPES, "every cell is -1 to 3");
    require(calls.place <= 1 && calls.match <= calls.place, "at most one placement per event");

    const bool is_r = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_r && !event.key.repeat;
    // A pad's B is R after a loss or a win (and Escape in play, which leaves the game as it is).
    const bool is_pad_b = event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_B;
    const bool started = before.state == ScreenState::menu && after.state == ScreenState::playing;
    const bool ended = before.state == ScreenState::gameover || before.state == ScreenState::victory;
    const bool abandoned = after.state == ScreenState::menu &&
                           ((is_r && (before.state == ScreenState::playing || ended)) || (is_pad_b && ended));
    if (started || abandoned) {
        require(calls.place == 0, "no placement while a game starts or ends");
        require(board_is_empty(after.grid), "a new or abandoned game empties the board");
        model = {};
    } else if (calls.place == 1) {
        // A key or a pad button drops the pair at the keys' cursor, the mouse at the pointer.
        const bool by_mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION;
        const BoardCell cell = by_mouse ? BoardCell{floor_cell(pointer.x), floor_cell(pointer.y)} : before.cursor;
        const Grid expected = after_placement(before.grid, cell.x, cell.y, before.current_pair.cells);
        require(after.grid == expected, "a placement clears exactly the runs of three or more");
        const int gone = filled(before.grid) + 2 - filled(expected);
        require(calls.match == (gone > 0 ? 1 : 0), "one match cue when cells were cleared");
        require(after.pop_effects.size() == before.pop_effects.size() + static_cast<std::size_t>(gone),
                "one pop effect per cleared cell");
        require(same_cells(after.current_pair.cells, before.next_pair.cells), "the preview pair comes into the hand");
        ++model.placed;
        model.cleared += gone;
    } else {
        require(after.grid == before.grid, "without a placement the board stays as it is");
    }
    require(after.rescued == model.cleared, "rescued is the number of cells cleared");
    require(after.moves == model.placed, "moves is the number of pairs placed");
    require(calls.victory == (before.state == ScreenState::playing && after.state == ScreenState::victory),
            "the win cue sounds when, and only when, play turns to victory");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string dir = (base / "kh_dispatch_fuzz_XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    setenv("HOME", dir.c_str(), 1);  // nothing here may reach the real home
    score_dir = dir;
    std::atexit([] { fs::remove_all(score_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in{data, size};
    std::uint32_t now = 0;
    SDL_Point pointer{0, 0};
    Counts calls;

    Io io;
    io.rng.seed(in.byte());
    io.ticks_ms = [&now] { return now; };
    io.pointer = [&pointer] { return pointer; };
    io.sound.start_cue = [&calls](Cue c) {
        calls.place += c == Cue::place;
        calls.match += c == Cue::match;
        calls.victory += c == Cue::victory;
    };
    io.sound.menu_music = true;
    io.scores = ScoreStore{score_dir, score_dir / "highscores.json", nullptr};

    FrameInput frame;
    GameState gs;
    gs.current_pair = new_pair(io.rng);

    Model model;
    CommandReader reader;
    const auto dispatch = [&](const SDL_Event& event) {
        const GameState before = gs;
        calls = {};
        if (const auto command = read_command(reader, event)) handle_command(gs, io, frame, *command);
        check(before, gs, calls, event, pointer, model);
    };
    while (!in.done()) {
        SDL_Event event{};
        const int op = in.byte() % 13;
        switch (op) {
        case 0: {
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = KEYS[in.byte() % KEYS.size()];
            const std::uint8_t flags = in.byte();
            event.key.repeat = flags & 1;
            event.key.keysym.mod = (flags & 2) ? KMOD_LSHIFT : KMOD_NONE;
            if (flags & 4) {
                // SDL sends a key's text right after the key.
                dispatch(event);
                event = SDL_Event{};
                event.type = SDL_TEXTINPUT;
                event.text.text[0] = static_cast<char>(in.byte());
            }
            break;
        }
        case 1:
            event.type = SDL_KEYUP;
            event.key.keysym.sym = KEYS[in.byte() % KEYS.size()];
            break;
        case 2: {
            event.type = SDL_TEXTINPUT;
            const std::size_t n = in.byte() % sizeof event.text.text;
            for (std::size_t i = 0; i < n; ++i) event.text.text[i] = static_cast<char>(in.byte());
            break;
        }
        case 3:
        case 4:
            event.type = op == 3 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = static_cast<Uint8>(in.byte() % 6);
            event.button.x = in.coordinate(SCREEN_W);
            event.button.y = in.coordinate(SCREEN_H);
            break;
        case 5:
            event.type = SDL_MOUSEMOTION;
            event.motion.x = in.coordinate(SCREEN_W);
            event.motion.y = in.coordinate(SCREEN_H);
            pointer = {event.motion.x, event.motion.y};
            break;
        case 6:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.y = static_cast<std::int8_t>(in.byte());
            break;
        case 7: {
            const std::uint8_t kind = in.byte();
            event.type = kind == 0 ? SDL_QUIT : kind == 1 ? SDL_WINDOWEVENT : kind == 2 ? SDL_KEYMAPCHANGED : kind;
            break;
        }
        case 8: {
            const std::uint8_t step = in.byte();
            now += step == 255 ? in.u32() : step * 2u;
            continue;
        }
        case 9:
            if (!gs.running) return 0;  // the loop ends after this frame
            frame.mouse_pressed = in.byte() & 1;
            frame.mouse_pos = pointer;
            continue;
        case 10: pointer = {in.coordinate(SCREEN_W), in.coordinate(SCREEN_H)}; continue;
        case 11: {
            const std::uint8_t goal = in.byte();
            if (gs.state == ScreenState::playing) gs.GOAL_CHICKENS = 1 + goal % 8;
            continue;
        }
        case 12: {
            // A game controller: a button pressed or let go, or a stick or trigger moved.
            const std::uint8_t kind = in.byte();
            if (kind % 3 == 2) {
                event.type = SDL_CONTROLLERAXISMOTION;
                event.caxis.axis = static_cast<Uint8>(in.byte() % SDL_CONTROLLER_AXIS_MAX);
                event.caxis.value = static_cast<Sint16>(in.u32());
            } else {
                event.type = kind % 3 == 0 ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                event.cbutton.button = static_cast<Uint8>(in.byte() % SDL_CONTROLLER_BUTTON_MAX);
            }
            break;
        }
        }
        dispatch(event);
    }
    return 0;
}
