// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The high-score file format: reading with RapidJSON, the cleaning rules, and our own
// writer of the exact bytes. Pure functions on bytes; no file system, no SDL.

#include "highscore/store.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Bytes as POSIX read delivers them: how many were put into `into` (at most `room`), 0 at the
// end, negative on a failure.
using ByteSource = std::function<std::ptrdiff_t(char* into, std::size_t room)>;

// Reads a table as its bytes come, in one pass and in memory that does not grow with the number
// of items: each cleaned entry goes to `take` in file order as soon as its item is complete.
// False when the bytes are not a JSON text whose top-level value is an array, or the source
// failed; the entries taken so far are then to be dropped. A leading byte order mark, a NUL byte
// and bytes that are not UTF-8 make the text invalid; a \u escape of a lone surrogate reads as
// U+FFFD.
bool read_entries(const ByteSource& source, const std::function<void(ScoreEntry&&)>& take);

// The cleaning rules: a name is a text as is or a whole number as its decimal digits; a score is
// a whole number, a number with a fraction cut toward zero, a decimal text with optional sign and
// blanks, or true/false as 1/0. Anything else (including NaN, infinities, values beyond the
// 64-bit range, nested values) gives nothing.
std::optional<std::string> clean_name(RawValue value);  // by value: a name can be large, it is moved
std::optional<std::int64_t> clean_score(const RawValue& value);
std::optional<ScoreEntry> clean_item(RawItem item);

// read_entries over these bytes, collected: the cleaned entries in file order, neither sorted nor
// cut; empty for anything that is not a table.
std::vector<ScoreEntry> read_table(std::string_view bytes);

// The exact bytes of the file for these entries, in the given order ("[]" for none).
// Names must be valid UTF-8.
std::string format_table(const std::vector<ScoreEntry>& entries);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);
