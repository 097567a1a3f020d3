// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The step after painting: the 712 × 572 frame into the window as it really is. At exactly that
// size the frame is drawn straight into the window and only its dirty rectangles are presented;
// at any other size it is drawn on a surface of its own and scaled to fit, aspect kept, centred,
// the margins one plain colour, and only the window rectangles over its dirty rectangles are
// scaled and presented.

#include "view/canvas.hpp"
#include "view/draw_list.hpp"
#include "view/layout.hpp"

#include <SDL.h>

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
};

// The surface to paint this frame on. Fetches the window surface when the window's size changed
// or the last present failed. nullptr (with SDL's error, counted as a failed present) when there
// is no window surface to be had.
SDL_Surface* frame_target(Presenter& presenter);

// Shows the drawn frame: only the window rectangles over its dirty rectangles when the window has
// lost nothing, else the whole frame. False (with SDL's error) when it could not be shown.
bool present(Presenter& presenter, const std::vector<SDL_Rect>& dirty);

// Notes the window events after which the window must get a whole frame again.
void note_window_event(Presenter& presenter, const SDL_Event& event);

// One frame: draws the list on the frame's target through the canvas and presents what it changed;
// a frame that changed nothing is not presented. Gives the window rectangles presented: none, those
// over the dirty rectangles, or the whole window. Nothing is drawn when there is no target (counted
// as a failed present).
std::vector<SDL_Rect> show_frame(Presenter& presenter, Canvas& canvas, const DrawList& list);

// Whether presenting has failed PRESENT_ATTEMPTS times in a row: the game cannot be seen.
bool presenting_failed(const Presenter& presenter);

// Where the window's top-left corner goes on a screen whose usable area is this: centred, or at
// the area's edge where the window is larger, so that the window lies within the screen as far as
// it can.
SDL_Point window_place(const SDL_Rect& usable);

// Desktop fullscreen on, or back to the 712 × 572 window. presenter.fullscreen says afterwards
// whether the window is fullscreen: without a window manager the request may not take.
void set_fullscreen(Presenter& presenter, bool on);

// Whether the window surface should be shared memory handed to the display server (X11), rather
// than SDL's own framebuffer, for the video driver SDL picked.
bool shared_memory_framebuffer(const char* video_driver);

// Whether the window must take every size the compositor gives it. SDL keeps a fixed-size Wayland
// window at the size it had tiled when the compositor floats it again, so there the window is
// made resizable: any size is presented anyway, and floating gives back 712 × 572.
bool follows_compositor_sizes(const char* video_driver);
