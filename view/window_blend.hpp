// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// SDL's blends onto the window's pixel format, worked out and done here four pixels at a time:
// the same pixels as SDL_BlitSurface, several times faster; and its copy of a picture that does
// not blend, which SDL converts pixel by pixel. The render tests hold them to SDL's.

#include <SDL.h>

// True when SDL would blend src onto dst by the rules below: a 32-bit picture with alpha, set to
// blend, without colour key, colour modulation or run-length coding, onto the window's format.
bool blends_onto_window_format(SDL_Surface* dst, SDL_Surface* src);

// What blitting such a picture with its top-left at (x, y) and the given alpha modulation (255:
// none) gives, within dst's clip rectangle.
void blend_onto(SDL_Surface* dst, SDL_Surface* src, int x, int y, Uint8 opacity);

// True when SDL would copy src onto dst without blending: the same kind of picture set not to
// blend, onto the window's format.
bool copies_onto_window_format(SDL_Surface* dst, SDL_Surface* src);

// What blitting such a picture with its top-left at (x, y) gives, within dst's clip rectangle:
// its colours, the padding byte 0.
void copy_onto(SDL_Surface* dst, SDL_Surface* src, int x, int y);

// True when SDL would copy src onto dst byte for byte: both in the window's format, src set not
// to blend, without colour key, modulation or run-length coding. SDL does that copy with stores
// that go around the cache, dear for the small areas a moving frame copies and reads again.
bool copies_as_is(SDL_Surface* dst, SDL_Surface* src);

// What blitting such a picture with its top-left at (x, y) gives, within dst's clip rectangle.
void copy_as_is(SDL_Surface* dst, SDL_Surface* src, int x, int y);

// What blitting a black layer of `alpha`, 1 to 254, over the whole of dst gives, for dst in the
// window's format.
void darken(SDL_Surface* dst, Uint8 alpha);
