// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// What the name entry accepts: the printable test and the removal of one character.

#include "game/text_input.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PrintableCase {
    const char* what;
    std::string text;
    bool printable;
};

const PrintableCase PRINTABLE_CASES[] = {
    {"empty text", "", true},
    {"ASCII letters and the plain space", "Anna B", true},
    {"umlauts and sharp s", "Jörg Müßig", true},
    {"combining mark (Mn)", "e\xCC\x88", true},
    {"digits, fraction, superscript (Nd, No)", "42\xC2\xBD\xC2\xB2", true},
    {"roman numeral (Nl)", "\xE2\x85\xA0", true},
    {"punctuation and symbols", "-_!?\xE2\x80\x94\xE2\x82\xAC+", true},
    {"emoji (So)", "\xF0\x9F\x90\x94", true},
    {"carriage return (Cc)", "\r", false},
    {"tab (Cc) inside a name", "An\tna", false},
    {"delete (Cc)", "\x7F", false},
    {"C1 control (Cc)", "\xC2\x85", false},
    {"soft hyphen (Cf)", "\xC2\xAD", false},
    {"zero-width joiner (Cf)", "\xE2\x80\x8D", false},
    {"private use (Co)", "\xEE\x80\x80", false},
    {"no-break space (Zs)", "\xC2\xA0", false},
    {"ideographic space (Zs)", "\xE3\x80\x80", false},
    {"line separator (Zl)", "\xE2\x80\xA8", false},
    {"paragraph separator (Zp)", "\xE2\x80\xA9", false},
    {"unassigned (Cn) U+0378", "\xCD\xB8", false},
    {"encoded surrogate (Cs)", "\xED\xA0\x80", false},
    {"stray continuation byte", "a\x80", false},
    {"cut-off sequence", "\xC3", false},
    {"overlong encoding of '/'", "\xC0\xAF", false},
    {"one bad character spoils the text", "ok\xC2\xA0ok", false},
};

}  // namespace

TEST(Printable, ByGeneralCategory)
{
    for (const PrintableCase& c : PRINTABLE_CASES) EXPECT_EQ(is_printable(c.text), c.printable) << c.what;
}

TEST(RemoveLastCharacter, TakesAWholeCodePoint)
{
    const struct {
        std::string before, after;
    } cases[] = {
        {"", ""},
        {"a", ""},
        {"Anna", "Ann"},
        {"J\xC3\xB6", "J"},                // ö: two bytes
        {"x\xE2\x82\xAC", "x"},            // €: three bytes
        {"Huhn\xF0\x9F\x90\x94", "Huhn"},  // 🐔: four bytes
        {"e\xCC\x88", "e"},                // a combining mark is a code point of its own
    };
    for (const auto& c : cases) {
        std::string text = c.before;
        remove_last_character(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

// The pad's letters, turned by Up (+1) and Down (-1) round A-Z, Ä, Ö, Ü, ß, space, 0-9.
TEST(PadLetters, StepTheLastLetterRoundTheRow)
{
    struct Case {
        std::string text;
        int step;
        std::string after;
    };
    const Case cases[] = {
        {"", 1, "A"},         {"", -1, "9"},  // an empty name starts just before A
        {"KA", 1, "KB"},      {"KZ", 1, "KÄ"}, {"Ü", 1, "ß"},    {"Aß", 1, "A "}, {"A ", 1, "A0"},
        {"A9", 1, "AA"},      {"A", -1, "9"},  {"KÄ", -1, "KZ"}, {"Ö", 41, "Ö"},  {"Ö", -82, "Ö"},  // whole rounds
        {"Jörg", 1, "JörgA"},  // a typed letter the pad has not is kept
        {"Jö", -1, "Jö9"},    {"🐔", 1, "🐔A"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        step_last_letter(text, c.step);
        EXPECT_EQ(text, c.after) << "\"" << c.text << "\" by " << c.step;
    }
}
