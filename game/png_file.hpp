// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Reading the game's pictures: PNG files decoded by libpng straight into the pixel format the
// game keeps them in, without a second pass to convert them.

#include "view/surface.hpp"

#include <SDL.h>

#include <string>

// Decodes the PNG file at `path` into a new surface of `format`: see-through pixels keep their
// alpha where the format has it, pictures without alpha are opaque. ARGB8888 and RGB888 (the
// window's format on X11) are written row by row as libpng gives them; any other format is made
// from ARGB8888 by SDL. Any colour type and bit depth PNG allows is read. On failure gives null
// and the reason in `error`: the system's text when the file cannot be opened, libpng's when it
// cannot be decoded.
SurfacePtr read_png(const std::string& path, Uint32 format, std::string& error);
