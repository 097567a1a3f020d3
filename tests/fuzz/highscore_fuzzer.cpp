// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// Any bytes as the high-score file. The real store reads them, in whole and in pieces, and records
// a result on top; what it writes must be the cleaned table with the result, sorted and cut to
// ten, in the exact file format, and must read back as that same table. The format is checked
// here by a second reader (RapidJSON's DOM) and by a walk over the layout, not by the game's own
// reader alone.

#include "highscore/format.hpp"
#include "highscore/store.hpp"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

ScoreStore store;

void require(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One JSON string as the writer spells it: only the quote mark, the backslash and the characters
// below U+0020 escaped, the short forms where JSON has them, \u00xx in lower case for the rest.
bool walk_string(std::string_view text, std::size_t& at)
{
    if (at >= text.size() || text[at] != '"') return false;
    for (++at; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"') {
            ++at;
            return true;
        }
        if (c < 0x20) return false;
        if (c != '\\') continue;
        if (++at >= text.size()) return false;
        const char e = text[at];
        if (std::string_view("\"\\bfnrt").find(e) != std::string_view::npos) continue;
        if (e != 'u' || at + 4 >= text.size() || text.substr(at + 1, 2) != "00") return false;
        const std::string_view hex = text.substr(at + 3, 2);
        if (hex.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
        const int value = std::stoi(std::string(hex), nullptr, 16);
        if (value >= 0x20 || std::string_view("\b\f\n\r\t").find(static_cast<char>(value)) != std::string_view::npos)
            return false;
        at += 4;
    }
    return false;
}

bool walk_literal(std::string_view text, std::size_t& at, std::string_view literal)
{
    if (text.substr(at, literal.size()) != literal) return false;
    at += literal.size();
    return true;
}

bool walk_integer(std::string_view text, std::size_t& at)
{
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // At least one digit, and no leading zero.
    return at > first && (text[first] != '0' || at == first + 1);
}

bool has_exact_layout(std::string_view text, std::size_t entries)
{
    if (entries == 0) return text == "[]";
    std::size_t at = 0;
    if (!walk_literal(text, at, "[\n")) return false;
    for (std::size_t i = 0; i < entries; ++i) {
        if (!walk_literal(text, at, "    {\n        \"name\": ") || !walk_string(text, at) ||
            !walk_literal(text, at, ",\n        \"score\": ") || !walk_integer(text, at) ||
            !walk_literal(text, at, "\n    }") || !walk_literal(text, at, i + 1 < entries ? ",\n" : "\n"))
            return false;
    }
    return walk_literal(text, at, "]") && at == text.size();
}

// The table as a strict JSON reader sees it: an array of objects with exactly a string "name" and
// an integer "score", in this order.
bool dom_reads_as(const std::string& text, const std::vector<ScoreEntry>& table)
{
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsArray() || doc.Size() != table.size()) return false;
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        const auto& item = doc[i];
        if (!item.IsObject() || item.MemberCount() != 2) return false;
        const auto name = item.MemberBegin();
        const auto score = name + 1;
        if (std::string_view(name->name.GetString()) != "name" || !name->value.IsString() ||
            std::string_view(score->name.GetString()) != "score" || !score->value.IsInt64())
            return false;
        if (std::string_view(name->value.GetString(), name->value.GetStringLength()) != table[i].name ||
            score->value.GetInt64() != table[i].score)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A private folder on a RAM disk where there is one: the store fsyncs every save.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string dir = (base / "kh_highscore_fuzz_XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    setenv("HOME", dir.c_str(), 1);  // nothing here may reach the real home
    store = ScoreStore{dir, fs::path(dir) / "highscores.json", nullptr};
    std::atexit([] { fs::remove_all(store.DATA_DIR); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(store.SCORE_FILE, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    const std::vector<ScoreEntry> table = read_table(bytes);

    // The same bytes in small pieces, so that escapes and UTF-8 sequences fall across reads.
    const std::size_t piece = 1 + size % 13;
    std::string_view rest = bytes;
    std::vector<ScoreEntry> in_pieces;
    const bool read = read_entries(
        [&](char* into, std::size_t room) {
            const std::size_t n = std::min({piece, room, rest.size()});
            rest.copy(into, n);
            rest.remove_prefix(n);
            return static_cast<std::ptrdiff_t>(n);
        },
        [&](ScoreEntry&& e) { in_pieces.push_back(std::move(e)); });
    if (!read) in_pieces.clear();
    require(in_pieces == table, "the table reads the same whatever pieces its bytes come in");

    std::vector<ScoreEntry> shown(table.begin(), table.begin() + std::min(table.size(), MAX_SHOWN_SCORES));
    require(load_scores(store) == shown, "the store gives the first entries of the file as the format reads them");

    // Recording a result: the stable top ten of the whole table, the new entry last among equals.
    const ScoreEntry result{"Fuzz", static_cast<std::int64_t>(size % 1000)};
    std::vector<ScoreEntry> expected = table;
    expected.push_back(result);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
    if (expected.size() > MAX_SCORES) expected.resize(MAX_SCORES);

    add_score(store, result.name, result.score);
    const std::string written = read_file(store.SCORE_FILE);
    require(is_valid_utf8(written), "the file written is UTF-8");
    require(has_exact_layout(written, expected.size()), "the file written has the exact layout");
    require(dom_reads_as(written, expected), "a strict JSON reader sees the sorted, cut table");
    require(read_table(written) == expected, "the game reads back the table it wrote");
    require(format_table(expected) == written, "the writer's bytes are the file's bytes");

    for (const auto& entry : fs::directory_iterator(store.DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        require(name == "highscores.json" || name == "highscores.lock", "no temporary file is left beside the table");
    }
    return 0;
}
