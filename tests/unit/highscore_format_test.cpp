// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The high-score file format and the folder rule, as pure functions: no files.

#include "highscore/format.hpp"
#include "highscore/store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Found by argument-dependent lookup; internal linkage, so other test files may have their own.
static void PrintTo(const ScoreEntry& e, std::ostream* os) {
    *os << '{' << testing::PrintToString(e.name) << ", " << e.score << '}';
}

namespace {

// The two ends of the score range: ScoreAndNameForms keeps a score that lands exactly on either
// end and drops any score one past it, whether it was given as a number or as text.
constexpr std::int64_t MAX64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN64 = std::numeric_limits<std::int64_t>::min();


// ---- The folder rule: all three rows, on any platform.

struct DataDirCase {
    // Streamed after each failed expectation, so a failure points at its row in the table.
    const char* label;
    Platform platform;
    // Fields in the order HOME, the home from the password database, APPDATA, as the rows show:
    // the second field is used only when the first is empty, and the third only on windows.
    Environment env;
    // An empty string means that no folder can be found for that platform and environment.
    std::string expected;
};

// The windows rows build their expected text with std::filesystem::path, so the separator is the
// one of the machine running the test, and every row runs on any platform.
TEST(HighscoreDataDir, RuleOfEachPlatform) {
    const DataDirCase cases[] = {
        {"linux HOME", Platform::other, {"/home/anna", "/pw/anna", ""}, "/home/anna/.local/share/Kluckerhof"},
        {"linux no HOME: password database", Platform::other, {"", "/pw/anna", ""}, "/pw/anna/.local/share/Kluckerhof"},
        {"linux ignores APPDATA", Platform::other, {"/home/anna", "", "/appdata"}, "/home/anna/.local/share/Kluckerhof"},
        {"linux no home at all", Platform::other, {"", "", ""}, ""},
        {"macos", Platform::macos, {"/Users/anna", "", "/appdata"}, "/Users/anna/Library/Application Support/Kluckerhof"},
        {"macos no HOME", Platform::macos, {"", "/Users/pw", ""}, "/Users/pw/Library/Application Support/Kluckerhof"},
        {"windows APPDATA", Platform::windows, {"C:\\Users\\anna", "", "C:\\Users\\anna\\AppData\\Roaming"},
         (std::filesystem::path("C:\\Users\\anna\\AppData\\Roaming") / "Scharrwerk").string()},
        {"windows empty APPDATA: home", Platform::windows, {"C:\\Users\\anna", "", ""},
         (std::filesystem::path("C:\\Users\\anna") / "Scharrwerk").string()},
        {"windows nothing", Platform::windows, {"", "", ""}, ""},
    };
    // Compared as text, so the empty path of the "nothing" rows matches "".
    for (const auto& c : cases) EXPECT_EQ(data_dir_for(c.platform, c.env).string(), c.expected) << c.label;
}

// ---- The writer: exact bytes.

TEST(HighscoreFormat, WritesExactBytes) {
    const std::vector<ScoreEntry> table = {
        {"Anna \"Huhn\" C:\\Stall", 300},
        {"Jürgen Größe", 200},
        {"🐔 Emoji", 100},
        {"a/b\tc\nd\re\bf\fg\x01h\x1fi\x7fj", -5},
    };
    const std::string expected = "[\n"
                                 "    {\n"
                                 "        \"name\": \"Anna \\\"Huhn\\\" C:\\\\Stall\",\n"
                                 "        \"score\": 300\n"
                                 "    },\n"
                                 "    {\n"
                                 "        \"name\": \"Jürgen Größe\",\n"
                                 "        \"score\": 200\n"
                                 "    },\n"
                                 "    {\n"
                                 "        \"name\": \"🐔 Emoji\",\n"
                                 "        \"score\": 100\n"
                                 "    },\n"
                                 "    {\n"
                                 "        \"name\": \"a/b\\tc\\nd\\re\\bf\\fg\\u0001h\\u001fi\x7fj\",\n"
                                 "        \"score\": -5\n"
                                 "    }\n"
                                 "]";
    EXPECT_EQ(format_table(table), expected);
    // Reading the written bytes gives back the same entries, so the reader undoes every escape the
    // writer makes.
    EXPECT_EQ(read_table(expected), table);  // round trip
    // An empty table is written on one line, with nothing between the brackets.
    EXPECT_EQ(format_table({}), "[]");
}

// ---- The reader: what counts as a table, and the cleaning rules.

struct ReadCase {
    const char* label;
    std::string bytes;
    std::vector<ScoreEntry> expected;
};

TEST(HighscoreFormat, ReadsTablesAndRejectsEverythingElse) {
    // The result of every case whose only usable item is {"a", 1}.
    const std::vector<ScoreEntry> ONE = {{"a", 1}};
    // A million arrays nested inside one another and all closed again: one well-formed value
    // nested a million levels deep, used as an item of the outer array.
    const std::string deep_tail = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // An empty expected table covers both a file that is no table and a table with no usable item:
    // both read as nothing. A byte order mark, trailing data and a NUL after the closing bracket
    // all reject the whole file.
    const ReadCase cases[] = {
        {"table", R"([{"name": "a", "score": 1}])", ONE},
        {"CRLF line ends", "[\r\n{\"name\": \"a\",\r\n\"score\": 1}\r\n]", ONE},
        {"empty array", "[]", {}},
        {"empty file", "", {}},
        {"blanks only", " \n", {}},
        {"byte order mark", "\xEF\xBB\xBF[{\"name\": \"a\", \"score\": 1}]", {}},
        {"object", R"({"name": "a", "score": 1})", {}},
        {"text", R"("[]")", {}},
        {"number", "42", {}},
        {"null", "null", {}},
        {"broken", R"([{"name": "a", "score": 1})", {}},
        {"trailing data", R"([{"name": "a", "score": 1}] [])", {}},
        {"NUL after the table", std::string(R"([{"name": "a", "score": 1}])") + '\0' + "x", {}},
        {"not UTF-8", "[{\"name\": \"\xC3\", \"score\": 1}]", {}},
        {"overlong UTF-8", "[{\"name\": \"\xC0\xAF\", \"score\": 1}]", {}},
        {"surrogate bytes", "[{\"name\": \"\xED\xA0\x80\", \"score\": 1}]", {}},
        {"cut-off sequence at the end", "[\xF0\x9F", {}},
        // A lone surrogate escape is one unreadable character, not an unreadable file.
        {"lone surrogate escapes read as U+FFFD",
         R"([{"name": "\ud83d", "score": 3}, {"name": "\udc14x", "score": 2}, {"name": "\ud83d\ud83d\udc14", "score": 1},
             {"name": "\ud83d\u00fc", "score": 0}, {"name": "a\ud83d", "score": -1}])",
         {{"\uFFFD", 3}, {"\uFFFDx", 2}, {"\uFFFD🐔", 1}, {"\uFFFDü", 0}, {"a\uFFFD", -1}}},
        {"lone surrogate in a key and in a dropped member",
         R"([{"name": "a", "\udc00": "\ud800", "x": ["\ud800"], "score": 1}, {"\ud800": 1}])", ONE},
        {"an escaped backslash before u is no escape", R"([{"name": "\\ud800", "score": 1}])", {{"\\ud800", 1}}},
        {"a lone surrogate does not mend a broken text", R"([{"name": "\ud83d", "score": 1})", {}},
        {"surrogate pair escape", R"([{"name": "\ud83d\udc14\u00fc\/", "score": 1}])", {{"🐔ü/", 1}}},
        {"NaN and infinities read as numbers, those items dropped",
         R"([{"name": "n", "score": NaN}, {"name": "i", "score": Infinity},
             {"name": "m", "score": -Infinity}, {"name": "a", "score": 1}, NaN, -Infinity])", ONE},
        {"Inf is not a JSON word", R"([{"name": "a", "score": 1}, Inf])", {}},
        {"-NaN is not a JSON word", R"([{"name": "a", "score": 1}, -NaN])", {}},
        {"beyond double range: RapidJSON rejects the file", R"([{"name": "a", "score": 1}, 1e400])", {}},
        {"non-objects and incomplete items dropped",
         R"([1, "s", null, true, [{"name": "x", "score": 9}], {}, {"name": "x"}, {"score": 9},
             {"Name": "x", "score": 9}, {"name": "a", "score": 1}])", ONE},
        {"extra members ignored, order of members free",
         R"([{"score": 1, "x": [1, {"name": "y"}], "name": "a", "rank": 3}])", ONE},
        {"repeated key: the last wins", R"([{"name": "z", "score": 7, "name": "a", "score": 1}])", ONE},
        {"file order kept, not cut to ten",
         R"([{"name":"1","score":1},{"name":"2","score":5},{"name":"3","score":2},{"name":"4","score":9},
             {"name":"5","score":1},{"name":"6","score":1},{"name":"7","score":1},{"name":"8","score":1},
             {"name":"9","score":1},{"name":"10","score":1},{"name":"11","score":99}])",
         {{"1", 1}, {"2", 5}, {"3", 2}, {"4", 9}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}, {"10", 1}, {"11", 99}}},
        {"a million [", std::string(1'000'000, '['), {}},
        {"a million levels deep item dropped", R"([{"name": "a", "score": 1}, )" + deep_tail + "]", ONE},
    };
    for (const auto& c : cases) {
        // The whole buffer at once.
        EXPECT_EQ(read_table(c.bytes), c.expected) << c.label;
        // The same bytes arriving in small pieces: an escape or a UTF-8 sequence split between two
        // reads reads as a whole one.
        for (const std::size_t piece : {1, 7}) {
            // The million-byte inputs are read only whole; one byte per read would take a million
            // calls.
            if (c.bytes.size() > 100'000) continue;
            std::string_view rest = c.bytes;
            std::vector<ScoreEntry> entries;
            // read_entries pulls bytes through the first callback and hands each entry to the
            // second; it returns whether the bytes formed a table.
            const bool table = read_entries(
                [&](char* into, std::size_t room) {
                    // Never more than asked for or left: with piece 7, room 4096 and 3 bytes left,
                    // n is 3. Once rest is empty the call returns 0, which ends the input.
                    const std::size_t n = std::min({piece, room, rest.size()});
                    rest.copy(into, n);
                    rest.remove_prefix(n);
                    return static_cast<std::ptrdiff_t>(n);
                },
                [&](ScoreEntry&& e) { entries.push_back(std::move(e)); });
            // Entries may already have reached the sink before the reader finds that the bytes are
            // no table, as in the "broken" case. Clearing them here makes the result match
            // read_table.
            if (!table) entries.clear();
            EXPECT_EQ(entries, c.expected) << c.label << ", in pieces of " << piece;
        }
    }
}

// One JSON value, tried both as a score and as a name.
struct MemberCase {
    const char* json;
    std::optional<std::int64_t> score;  // as a score; nothing: item dropped
    std::optional<std::string> name;    // as a name; nothing: item dropped
};

// As a score, fractions go toward zero (-0.5 gives 0), true and false give 1 and 0, and text is
// read as an integer after blanks and one '+' are trimmed. As a name, only integers in their own
// spelling ("-0" becomes "0") and strings are kept. 9.2233720368547758e18 as a double lies one
// past MAX64 and is dropped; its negative equals MIN64 and is kept.
TEST(HighscoreFormat, ScoreAndNameForms) {
    const MemberCase cases[] = {
        {"12", 12, "12"},
        {"-0", 0, "0"},
        {"-17", -17, "-17"},
        {"12.9", 12, std::nullopt},
        {"-12.9", -12, std::nullopt},
        {"-0.5", 0, std::nullopt},
        {"1e3", 1000, std::nullopt},
        {"1E-400", 0, std::nullopt},
        {"true", 1, std::nullopt},
        {"false", 0, std::nullopt},
        {"\" -42 \"", -42, " -42 "},
        {"\"+7\"", 7, "+7"},
        {"\"\\t 007\\n\"", 7, "\t 007\n"},
        {"\"-9223372036854775808\"", MIN64, "-9223372036854775808"},
        {"9223372036854775807", MAX64, "9223372036854775807"},
        {"-9223372036854775808", MIN64, "-9223372036854775808"},
        {"9223372036854775808", std::nullopt, "9223372036854775808"},
        {"-9223372036854775809", std::nullopt, "-9223372036854775809"},
        {"123456789012345678901234567890", std::nullopt, "123456789012345678901234567890"},
        {"\"9223372036854775808\"", std::nullopt, "9223372036854775808"},
        {"9.2233720368547758e18", std::nullopt, std::nullopt},
        {"-9.2233720368547758e18", MIN64, std::nullopt},
        {"1e19", std::nullopt, std::nullopt},
        {"1.7976931348623159e308", std::nullopt, std::nullopt},
        {"NaN", std::nullopt, std::nullopt},
        {"Infinity", std::nullopt, std::nullopt},
        {"-Infinity", std::nullopt, std::nullopt},
        {"\"1.5\"", std::nullopt, "1.5"},
        {"\"\"", std::nullopt, ""},
        {"\" \"", std::nullopt, " "},
        {"\"1 2\"", std::nullopt, "1 2"},
        {"\"+-1\"", std::nullopt, "+-1"},
        {"\"12a\"", std::nullopt, "12a"},
        {"null", std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt},
        {"{\"score\": 1}", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each odd item sits before a good one, which must keep its place.
        const std::string as_score = std::string(R"([{"name": "n", "score": )") + c.json + R"(}, {"name": "b", "score": 2}])";
        // The value goes in as the name, with the fixed score 5.
        const std::string as_name = std::string(R"([{"name": )") + c.json + R"(, "score": 5}, {"name": "b", "score": 2}])";
        std::vector<ScoreEntry> want_score, want_name;
        if (c.score) want_score.push_back({"n", *c.score});
        if (c.name) want_name.push_back({*c.name, 5});
        // The good item after it must always survive, whatever happened to the odd one.
        want_score.push_back({"b", 2});
        want_name.push_back({"b", 2});
        EXPECT_EQ(read_table(as_score), want_score) << "score " << c.json;
        EXPECT_EQ(read_table(as_name), want_name) << "name " << c.json;
    }
}

// Three byte strings that is_valid_utf8 must accept and eight it must refuse.
TEST(HighscoreFormat, StrictUtf8) {
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"Hühner 🐔\x7f", true}, {"\xF4\x8F\xBF\xBF", true},
        {"\x80", false}, {"\xC1\xBF", false}, {"\xE0\x9F\xBF", false}, {"\xED\xBF\xBF", false},
        {"\xF0\x8F\xBF\xBF", false}, {"\xF4\x90\x80\x80", false}, {"\xF5\x80\x80\x80", false}, {"\xE2\x82", false},
    };
    // PrintToString shows the bytes escaped, so a failing row can be read in the output.
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(is_valid_utf8(bytes), valid) << testing::PrintToString(bytes);
}

}  // namespace
