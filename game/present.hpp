// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The step after painting: the 712 × 572 frame into the window as it really is. At exactly that
// size the frame is painted straight into the window; at any other size it is painted on a
// surface of its own and scaled to fit, aspect kept, centred, the margins one plain colour.

#include "game/assets.hpp"
#include "view/canvas.hpp"
#include "view/fast_canvas.hpp"
#include "view/layout.hpp"

#include <SDL.h>

#include <functional>
#include <vector>

// Where a pointer in the margins lands in game pixels: left of and above everything the game has.
inline constexpr SDL_Point OUTSIDE_PICTURE{-1, -1};
inline constexpr SDL_Color MARGIN_COLOUR{0, 0, 0, 255};
// Presents that may fail in a row, each after fetching the window surface anew, before the game
// gives up; a window manager's resizes come a few at a time, never this many.
inline constexpr int PRESENT_ATTEMPTS = 3;

// The largest SCREEN_W × SCREEN_H picture that fits the window with its aspect kept, centred.
SDL_Rect fit_picture(int window_w, int window_h);

// A window position in game pixels, or OUTSIDE_PICTURE when it lies in the margins.
SDL_Point window_to_game(const SDL_Rect& picture, SDL_Point window_pos);

struct Presenter {
    SDL_Window* window = nullptr;
    SDL_Surface* window_surface = nullptr;       // SDL's; fetched again after a size change
    SurfacePtr frame;                            // the game's own frame, once the window is not 712 × 572
    SDL_Rect picture{0, 0, SCREEN_W, SCREEN_H};  // where the frame lands in the window
    int window_w = 0;
    int window_h = 0;
    int failed_presents = 0;  // in a row
    bool fullscreen = false;
    // What the window shows may be lost or changed (a new surface, an expose, a resize, a focus
    // change, fullscreen): the next frame is drawn and presented whole.
    bool window_stale = true;
    int presents = 0;                       // frames handed to the window, for the tests
    std::vector<SDL_Rect> presented_areas;  // the last present's, empty when it was whole; for the tests
    // The canvas painting on `canvas_target` with `canvas_cache`, made again only when either
    // changes, so that a frame left as it was costs no set-up.
    Canvas canvas;
    const SDL_Surface* canvas_target = nullptr;
    const ViewCache* canvas_cache = nullptr;
};

// The surface to paint this frame on. Fetches the window surface when the window's size changed
// or the last present failed. nullptr (with SDL's error, counted as a failed present) when there
// is no window surface to be had.
SDL_Surface* frame_target(Presenter& presenter);

// Shows the painted frame: only `areas` of it, the frame's only changes since the one the window
// shows, when the window is the frame's own size and has lost nothing; else the whole frame, as
// for no areas. False (with SDL's error) when it could not be shown.
bool present(Presenter& presenter, const std::vector<SDL_Rect>& areas = {});

// Notes the window events after which the window must get a whole frame again.
void note_window_event(Presenter& presenter, const SDL_Event& event);

// One frame: paints it with `paint` on the frame's target, kept images in `cache`, and presents
// it unless it left the window as it was; only the areas it changed, when it says which. Nothing
// is painted when there is no target (counted as a failed present).
void paint_frame(Presenter& presenter, ViewCache& cache, const std::function<void(const Canvas&)>& paint);

// Whether presenting has failed PRESENT_ATTEMPTS times in a row: the game cannot be seen.
bool presenting_failed(const Presenter& presenter);

// Desktop fullscreen on, or back to the window.
void set_fullscreen(Presenter& presenter, bool on);

// Whether the window surface should be shared memory handed to the display server (X11), rather
// than SDL's own framebuffer, for the video driver SDL picked.
bool shared_memory_framebuffer(const char* video_driver);

// Whether the window must take every size the compositor gives it. SDL keeps a fixed-size Wayland
// window at the size it had tiled when the compositor floats it again, so there the window is
// made resizable: any size is presented anyway, and floating gives back 712 × 572.
bool follows_compositor_sizes(const char* video_driver);
