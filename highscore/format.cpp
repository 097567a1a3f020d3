// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "highscore/format.hpp"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace {

// RapidJSON's SAX events, collected into the items of the top-level array. Nested values are
// not built, only counted, so depth costs no memory beyond the parser's own stack.
class ItemCollector {
public:
    std::vector<RawItem> items;

    bool Null() { return scalar(RawValue{}); }
    bool Bool(bool b) {
        RawValue v;
        v.kind = RawValue::Kind::boolean;
        v.boolean = b;
        return scalar(std::move(v));
    }
    // kParseNumbersAsStringsFlag sends every number to RawNumber; the typed events never come.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        std::string_view t(s, n);
        // RapidJSON's NaN/Inf extension also takes "Inf", "-Inf" and "-NaN"; the file format
        // knows only NaN, Infinity and -Infinity, so the others make the text invalid.
        if (t.find_first_of("IN") != std::string_view::npos && t != "NaN" && t != "Infinity" &&
            t != "-Infinity")
            return false;
        RawValue v;
        v.kind = RawValue::Kind::number;
        v.text = t;
        return scalar(std::move(v));
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        std::string_view t(s, n);
        // The bytes of the file are valid UTF-8, but a \u escape of a lone low surrogate is not.
        if (!is_valid_utf8(t)) return false;
        RawValue v;
        v.kind = RawValue::Kind::string;
        v.text = t;
        return scalar(std::move(v));
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        std::string_view t(s, n);
        if (!is_valid_utf8(t)) return false;
        if (depth_ == 2 && item_is_object_) key_ = t;
        return true;
    }
    bool StartObject() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    std::size_t depth_ = 0;  // 0: outside the root; 1: inside the root array; 2: inside an item
    bool item_is_object_ = false;
    std::string key_;

    void member(RawValue v) {
        if (key_ == "name")
            items.back().name = std::move(v);
        else if (key_ == "score")
            items.back().score = std::move(v);
    }
    bool scalar(RawValue v) {
        if (depth_ == 0) return false;  // a scalar at the top: not a table
        if (depth_ == 1)
            items.emplace_back();
        else if (depth_ == 2 && item_is_object_)
            member(std::move(v));
        return true;
    }
    bool open(bool object) {
        if (depth_ == 0 && object) return false;  // an object at the top: not a table
        if (depth_ == 1) {
            items.emplace_back().is_object = object;
            item_is_object_ = object;
        } else if (depth_ == 2 && item_is_object_) {
            RawValue v;
            v.kind = RawValue::Kind::nested;
            member(std::move(v));
        }
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
};

bool is_integer_spelling(std::string_view number) {
    return number.find_first_not_of("-0123456789") == std::string_view::npos;
}

std::optional<std::int64_t> truncated(double d) {
    d = std::trunc(d);
    // -2^63 <= d < 2^63; false for NaN.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// For a JSON number that a double cannot hold: true when it is too large, false when it is too
// close to zero.
bool magnitude_at_least_one(std::string_view number) {
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    const std::size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        bool negative = false;
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        for (char c : digits)
            if (exponent < 1'000'000'000'000LL) exponent = exponent * 10 + (c - '0');
        if (negative) exponent = -exponent;
    }
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    if (whole != "0") return static_cast<long long>(whole.size()) - 1 + exponent >= 0;
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : mantissa.substr(dot + 1);
    const std::size_t first = fraction.find_first_not_of('0');
    if (first == std::string_view::npos) return false;
    return exponent - static_cast<long long>(first) - 1 >= 0;
}

std::optional<std::int64_t> score_from_number(std::string_view t) {
    if (t == "NaN" || t == "Infinity" || t == "-Infinity") return std::nullopt;
    if (is_integer_spelling(t)) {
        std::int64_t v = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
        return v;
    }
    double d = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec == std::errc::result_out_of_range) {
        if (magnitude_at_least_one(t)) return std::nullopt;
        return 0;
    }
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return truncated(d);
}

// A text that spells a whole number in decimal: blanks, an optional sign, digits, blanks.
std::optional<std::int64_t> score_from_text(std::string_view t) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    const std::size_t first = t.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return std::nullopt;
    t = t.substr(first, t.find_last_not_of(BLANKS) - first + 1);
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    constexpr std::uint64_t LIMIT = std::uint64_t{1} << 63;
    if (negative) {
        if (magnitude > LIMIT) return std::nullopt;
        if (magnitude == LIMIT) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= LIMIT) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += HEX[u >> 4];
                    out += HEX[u & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // no overlong forms
            if (c == 0xED) high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // no overlong forms
            if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length) return false;
        if (p[1] < low || p[1] > high) return false;
        for (std::size_t i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += length;
    }
    return true;
}

std::optional<std::vector<RawItem>> parse_items(std::string_view bytes) {
    // RapidJSON's string stream takes a NUL byte for the end of the text (and would then accept
    // anything after it); a NUL can never stand in a JSON text, so the text is invalid.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    // The whole file must be UTF-8, as when it is opened as UTF-8 text. This also keeps
    // RapidJSON from reading past the end on a multi-byte sequence cut off by the end.
    if (!is_valid_utf8(bytes)) return std::nullopt;
    const std::string text(bytes);  // NUL-terminated, as rapidjson::StringStream needs
    rapidjson::StringStream stream(text.c_str());
    rapidjson::Reader reader;
    ItemCollector collector;
    // Iterative: the recursive parser overflows the call stack on deep nesting.
    constexpr unsigned FLAGS = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                               rapidjson::kParseNanAndInfFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (reader.Parse<FLAGS>(stream, collector).IsError()) return std::nullopt;
    return std::move(collector.items);
}

std::optional<std::string> clean_name(const RawValue& value) {
    switch (value.kind) {
        case RawValue::Kind::string:
            return value.text;
        case RawValue::Kind::number:
            if (!is_integer_spelling(value.text)) return std::nullopt;
            if (value.text == "-0") return std::string("0");
            return value.text;  // JSON spells a whole number without leading zeros or plus sign
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> clean_score(const RawValue& value) {
    switch (value.kind) {
        case RawValue::Kind::boolean:
            return value.boolean ? 1 : 0;
        case RawValue::Kind::number:
            return score_from_number(value.text);
        case RawValue::Kind::string:
            return score_from_text(value.text);
        default:
            return std::nullopt;
    }
}

std::optional<ScoreEntry> clean_item(const RawItem& item) {
    if (!item.is_object || !item.name || !item.score) return std::nullopt;
    auto name = clean_name(*item.name);
    const auto score = clean_score(*item.score);
    if (!name || !score) return std::nullopt;
    return ScoreEntry{std::move(*name), *score};
}

std::vector<ScoreEntry> read_table(std::string_view bytes) {
    std::vector<ScoreEntry> entries;
    if (const auto items = parse_items(bytes))
        for (const RawItem& item : *items)
            if (auto entry = clean_item(item)) entries.push_back(std::move(*entry));
    return entries;
}

std::string format_table(const std::vector<ScoreEntry>& entries) {
    if (entries.empty()) return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += "    {\n        \"name\": ";
        append_json_string(out, entries[i].name);
        out += ",\n        \"score\": ";
        out += std::to_string(entries[i].score);
        out += "\n    }";
        if (i + 1 < entries.size()) out += ',';
        out += '\n';
    }
    out += ']';
    return out;
}
