// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "highscore/format.hpp"

#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

namespace {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), checked as the bytes
// come, so that a sequence may be split between two reads.
class Utf8Check {
public:
    bool feed(const char* data, std::size_t size)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(data);
        const auto* const end = p + size;
        for (; p < end; ++p) {
            const unsigned char c = *p;
            if (pending_ > 0) {
                if (c < low_ || c > high_) return false;
                low_ = 0x80;
                high_ = 0xBF;
                --pending_;
                continue;
            }
            if (c < 0x80) continue;
            low_ = 0x80;
            high_ = 0xBF;  // the range of the next byte
            if (c >= 0xC2 && c <= 0xDF) {
                pending_ = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                pending_ = 2;
                if (c == 0xE0) low_ = 0xA0;   // no overlong forms
                if (c == 0xED) high_ = 0x9F;  // no surrogates
            } else if (c >= 0xF0 && c <= 0xF4) {
                pending_ = 3;
                if (c == 0xF0) low_ = 0x90;   // no overlong forms
                if (c == 0xF4) high_ = 0x8F;  // nothing above U+10FFFF
            } else {
                return false;
            }
        }
        return true;
    }
    bool complete() const { return pending_ == 0; }

private:
    int pending_ = 0;  // continuation bytes still to come
    unsigned char low_ = 0x80, high_ = 0xBF;
};

int hex4(const char* p)
{
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// RapidJSON's input stream over a ByteSource, read in chunks. On the way in, every \u escape of
// a surrogate that is not half of a pair is turned into \ufffd (the same length, so nothing
// moves), because RapidJSON rejects the whole text for one such escape. The bytes must be UTF-8
// without NUL bytes; anything else ends the stream early and marks it failed.
class ChunkStream {
public:
    using Ch = char;

    explicit ChunkStream(const ByteSource& source) : source_(source), buffer_(CHUNK_BYTES)
    {
        current_ = ready_ = end_ = buffer_.data();
        refill();
    }

    Ch Peek() const { return current_ < ready_ ? *current_ : '\0'; }
    Ch Take()
    {
        if (current_ == ready_) return '\0';
        const Ch c = *current_++;
        ++taken_;
        if (current_ == ready_) refill();
        return c;
    }
    std::size_t Tell() const { return taken_; }
    // Only for parsing in place, which is not used.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

    // False when the bytes read were not all UTF-8 free of NUL, or the source failed.
    bool sound() const { return !failed_ && utf8_.complete(); }

private:
    static constexpr std::size_t CHUNK_BYTES = 64 * 1024;
    // The longest run held back for the next read: a high surrogate escape and its partner.
    static constexpr std::size_t PAIR_BYTES = 12;

    const ByteSource& source_;
    std::vector<char> buffer_;
    // [current_, ready_): scanned, for the parser; [ready_, end_): held back until more has come.
    char* current_;
    char* ready_;
    char* end_;
    std::size_t taken_ = 0;
    bool at_end_ = false;
    bool failed_ = false;
    bool in_string_ = false;
    Utf8Check utf8_;

    void refill()
    {
        const std::size_t held = static_cast<std::size_t>(end_ - ready_);
        std::memmove(buffer_.data(), ready_, held);
        current_ = ready_ = buffer_.data();
        end_ = buffer_.data() + held;
        while (ready_ == current_ && !at_end_ && !failed_) {
            const std::size_t room = buffer_.size() - static_cast<std::size_t>(end_ - buffer_.data());
            const std::ptrdiff_t n = source_(end_, room);
            if (n < 0) {
                failed_ = true;
            } else if (n == 0) {
                at_end_ = true;
            } else {
                const auto size = static_cast<std::size_t>(n);
                if (std::memchr(end_, '\0', size) || !utf8_.feed(end_, size)) failed_ = true;
                end_ += size;
            }
            ready_ = scan(ready_, at_end_);
        }
        if (failed_) ready_ = current_;
    }

    // Scans [from, end_) for escapes, changing lone surrogates; gives where the parser may read to.
    // Without `final`, an escape that may still be cut off by the chunk's end is held back.
    char* scan(char* p, bool final)
    {
        while (p < end_) {
            if (!in_string_) {
                p = static_cast<char*>(std::memchr(p, '"', static_cast<std::size_t>(end_ - p)));
                if (!p) return end_;
                in_string_ = true;
                ++p;
                continue;
            }
            while (p < end_ && *p != '"' && *p != '\\') ++p;
            if (p == end_) return end_;
            if (*p == '"') {
                in_string_ = false;
                ++p;
                continue;
            }
            const auto left = static_cast<std::size_t>(end_ - p);
            if (left < 6 && !final) return p;
            if (left < 6 || p[1] != 'u') {
                p += 2;
                continue;
            }
            const int unit = hex4(p + 2);
            if (unit < 0xD800 || unit > 0xDFFF) {
                p += 2;  // an escape that is no surrogate, or broken (RapidJSON rejects it)
                continue;
            }
            if (unit <= 0xDBFF) {
                if (left < PAIR_BYTES && !final) return p;
                if (left >= PAIR_BYTES && p[6] == '\\' && p[7] == 'u') {
                    const int partner = hex4(p + 8);
                    if (partner >= 0xDC00 && partner <= 0xDFFF) {
                        p += PAIR_BYTES;
                        continue;
                    }
                }
            }
            std::memcpy(p + 2, "fffd", 4);
            p += 6;
        }
        return end_;
    }
};

// RapidJSON's SAX events, turned into cleaned entries item by item. Nested values are not built,
// only counted, so depth costs no memory beyond the parser's own stack, and values of members
// other than "name" and "score" are not kept.
class EntryCollector {
public:
    explicit EntryCollector(const std::function<void(ScoreEntry&&)>& take) : take_(take) {}

    bool Null() { return scalar(RawValue{}); }
    bool Bool(bool b)
    {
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
    bool RawNumber(const char* s, rapidjson::SizeType n, bool)
    {
        std::string_view t(s, n);
        // RapidJSON's NaN/Inf extension also takes "Inf", "-Inf" and "-NaN"; the file format
        // knows only NaN, Infinity and -Infinity, so the others make the text invalid.
        if (t.find_first_of("IN") != std::string_view::npos && t != "NaN" && t != "Infinity" &&
            t != "-Infinity")
            return false;
        if (!wanted()) return scalar(RawValue{});
        RawValue v;
        v.kind = RawValue::Kind::number;
        v.text = t;
        return scalar(std::move(v));
    }
    bool String(const char* s, rapidjson::SizeType n, bool)
    {
        if (!wanted()) return scalar(RawValue{});
        std::string_view t(s, n);
        // The stream lets through only UTF-8 and pairs of surrogate escapes; kept as a guard.
        if (!is_valid_utf8(t)) return false;
        RawValue v;
        v.kind = RawValue::Kind::string;
        v.text = t;
        return scalar(std::move(v));
    }
    bool Key(const char* s, rapidjson::SizeType n, bool)
    {
        if (depth_ == 2 && item_.is_object) {
            const std::string_view t(s, n);
            member_ = t == "name" ? Member::name : t == "score" ? Member::score : Member::other;
        }
        return true;
    }
    bool StartObject() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    enum class Member { other, name, score };

    const std::function<void(ScoreEntry&&)>& take_;
    std::size_t depth_ = 0;  // 0: outside the root; 1: inside the root array; 2: inside an item
    RawItem item_;           // the object item being read
    Member member_ = Member::other;

    bool wanted() const { return depth_ == 2 && item_.is_object && member_ != Member::other; }
    void member(RawValue v)
    {
        if (member_ == Member::name)
            item_.name = std::move(v);
        else if (member_ == Member::score)
            item_.score = std::move(v);
    }
    bool scalar(RawValue v)
    {
        if (depth_ == 0) return false;  // a scalar at the top: not a table
        if (wanted()) member(std::move(v));
        return true;  // a scalar item of the array is no entry
    }
    bool open(bool object)
    {
        if (depth_ == 0 && object) return false;  // an object at the top: not a table
        if (depth_ == 1) {
            item_ = RawItem{};
            item_.is_object = object;
        } else if (wanted()) {
            RawValue v;
            v.kind = RawValue::Kind::nested;
            member(std::move(v));
        }
        ++depth_;
        return true;
    }
    bool close()
    {
        --depth_;
        if (depth_ == 1 && item_.is_object) {
            if (auto entry = clean_item(std::move(item_))) take_(std::move(*entry));
            item_ = RawItem{};
        }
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
    Utf8Check check;
    return check.feed(bytes.data(), bytes.size()) && check.complete();
}

bool read_entries(const ByteSource& source, const std::function<void(ScoreEntry&&)>& take) {
    ChunkStream stream(source);
    rapidjson::Reader reader;
    EntryCollector collector(take);
    // Iterative: the recursive parser overflows the call stack on deep nesting.
    constexpr unsigned FLAGS = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                               rapidjson::kParseNanAndInfFlag | rapidjson::kParseNumbersAsStringsFlag;
    const bool parsed = !reader.Parse<FLAGS>(stream, collector).IsError();
    return parsed && stream.sound();
}

std::optional<std::string> clean_name(RawValue value) {
    switch (value.kind) {
        case RawValue::Kind::string:
            return std::move(value.text);
        case RawValue::Kind::number:
            if (!is_integer_spelling(value.text)) return std::nullopt;
            if (value.text == "-0") return std::string("0");
            return std::move(value.text);  // JSON spells a whole number without leading zeros or plus sign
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

std::optional<ScoreEntry> clean_item(RawItem item) {
    if (!item.is_object || !item.name || !item.score) return std::nullopt;
    auto name = clean_name(std::move(*item.name));
    const auto score = clean_score(*item.score);
    if (!name || !score) return std::nullopt;
    return ScoreEntry{std::move(*name), *score};
}

std::vector<ScoreEntry> read_table(std::string_view bytes) {
    std::vector<ScoreEntry> entries;
    const ByteSource from_bytes = [&bytes](char* into, std::size_t room) {
        const std::size_t n = std::min(room, bytes.size());
        std::memcpy(into, bytes.data(), n);
        bytes.remove_prefix(n);
        return static_cast<std::ptrdiff_t>(n);
    };
    if (!read_entries(from_bytes, [&](ScoreEntry&& e) { entries.push_back(std::move(e)); })) entries.clear();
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
