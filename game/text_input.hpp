// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The rules for what the name entry accepts: which texts are printable, and what a character is.

#include <string>
#include <string_view>

// True when every code point is a letter, mark, number, punctuation, symbol or the plain space.
// Invalid UTF-8 is not printable; the empty text is.
bool is_printable(std::string_view text);

// Removes the last code point (all of its bytes); nothing when the text is empty.
void remove_last_character(std::string& text);
