// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The high-score file format: reading with RapidJSON, the cleaning rules, and our own
// writer of the exact bytes. Pure functions on bytes; no file system, no SDL.

#include "highscore/store.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One member value of a top-level object, as read.
struct RawValue {
    enum class Kind { null, boolean, number, string, nested };
    Kind kind = Kind::null;
    bool boolean = false;
    std::string text;  // string: its UTF-8 contents; number: its JSON spelling, e.g. "-12", "1.5e3", "NaN"
};

// One item of the top-level array, as read. Only objects keep their "name" and "score" members
// (the last one wins when a key repeats); every other member and every non-object item is
// remembered only as being there.
struct RawItem {
    bool is_object = false;
    std::optional<RawValue> name;
    std::optional<RawValue> score;
};

// The items of the top-level array in file order, or nothing when the bytes are not a JSON text
// whose top-level value is an array. A leading byte order mark, bytes that are not UTF-8 and
// strings holding a lone surrogate make the text invalid.
std::optional<std::vector<RawItem>> parse_items(std::string_view bytes);

// The cleaning rules: a name is a text as is or a whole number as its decimal digits; a score is
// a whole number, a number with a fraction cut toward zero, a decimal text with optional sign and
// blanks, or true/false as 1/0. Anything else (including NaN, infinities, values beyond the
// 64-bit range, nested values) gives nothing.
std::optional<std::string> clean_name(const RawValue& value);
std::optional<std::int64_t> clean_score(const RawValue& value);
std::optional<ScoreEntry> clean_item(const RawItem& item);

// parse_items and clean_item together: the cleaned entries in file order, neither sorted nor cut;
// empty for anything that is not a table.
std::vector<ScoreEntry> read_table(std::string_view bytes);

// The exact bytes of the file for these entries, in the given order ("[]" for none).
// Names must be valid UTF-8.
std::string format_table(const std::vector<ScoreEntry>& entries);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);
