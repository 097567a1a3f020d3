// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/text_input.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Letters, marks, numbers, punctuation and symbols pass; every category the switch leaves out,
// such as controls, format characters and unassigned code points, is refused.
bool printable_code_point(utf8proc_int32_t cp)
{
    switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_SM:
    case UTF8PROC_CATEGORY_SC:
    case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO: return true;
    // Of the separators only the plain space is allowed: no-break, wide and line breaks are not.
    case UTF8PROC_CATEGORY_ZS: return cp == 0x20;
    default: return false;
    }
}

// In UTF-8 every byte after a character's first has the bit pattern 10xxxxxx.
bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The order in which Up and Down step the last letter, wrapping at both ends.
constexpr std::array<std::string_view, 41> PAD_LETTERS = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "Ä", "Ö", "Ü", "ß", " ", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Walks back over continuation bytes to the last character's first byte: "AÄ" (three bytes) gives
// 1, and empty text gives 0.
std::size_t last_character_start(const std::string& text)
{
    std::size_t start = text.size();
    while (start > 0 && is_continuation_byte(text[start - 1])) --start;
    return start > 0 ? start - 1 : 0;
}

}  // namespace

// Empty text counts as printable; any malformed UTF-8 sequence makes utf8proc_iterate give a
// negative count, which refuses the whole text.
bool is_printable(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        if (used <= 0 || !printable_code_point(cp)) return false;
        bytes += used;
        left -= used;
    }
    return true;
}

// Continuation bytes go first, then the lead byte, so a multi-byte character such as "ß" is
// removed whole; empty text stays empty.
void remove_last_character(std::string& text)
{
    while (!text.empty() && is_continuation_byte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

void step_last_letter(std::string& text, int step)
{
    const int count = static_cast<int>(PAD_LETTERS.size());
    const std::size_t start = last_character_start(text);
    const auto found = std::find(PAD_LETTERS.begin(), PAD_LETTERS.end(), std::string_view(text).substr(start));
    // From between 9 and A: one up is A, one down is 9.
    int to = step > 0 ? step - 1 : step;
    // A last character outside the list is kept, and the stepped letter is added after it.
    if (!text.empty() && found != PAD_LETTERS.end()) {
        to = static_cast<int>(found - PAD_LETTERS.begin()) + step;
        text.erase(start);
    }
    // The double modulo wraps negatives: "9" is index 40, so one up gives 41 % 41 = 0, "A"; one
    // down from that gives -1, then 40.
    text += PAD_LETTERS[static_cast<std::size_t>((to % count + count) % count)];
}
