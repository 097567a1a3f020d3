// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The rules for what the name entry accepts: which texts are printable, what a character is, and
// the letters a game controller spells a name with.

#include <string>
#include <string_view>

// True when every code point is a letter, mark, number, punctuation, symbol or the plain space.
// Invalid UTF-8 is not printable; the empty text is.
bool is_printable(std::string_view text);

// Removes the last code point (all of its bytes); nothing when the text is empty.
void remove_last_character(std::string& text);

// Changes the last character to the pad letter `step` places on, round the letters A to Z, Ä, Ö,
// Ü, ß, the space and the digits 0 to 9. A text that is empty or ends in another character gets
// the letter added, counted from just before A, so that nothing typed on a keyboard is lost.
void step_last_letter(std::string& text, int step);
