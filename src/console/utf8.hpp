#pragma once

// UTF-8, read strictly and written. The game's texts are UTF-8 in the
// source, and the terminal, the window and the page hand typed text over in
// it: all of them read it through firstCharacter, so that every part of the
// program agrees on what is a character and what is a broken one.
//
// Strict means: a character has its shortest form only (no overlong
// encodings, such as C0 AF for '/'), no surrogate halves (U+D800 to
// U+DFFF), nothing past U+10FFFF, and every byte after the first is a
// continuation byte. It is constexpr throughout, so that the `_cp` literal
// can read the game's texts while the program is compiled.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvo {

struct Utf8Character {
    // clang-format off
    enum class Status : std::uint8_t {
        Valid,      // codePoint is the character, length its bytes
        Truncated,  // the text ends inside a character that may yet go on
        Invalid,    // no character: length bytes are to be dropped
    };
    // clang-format on
    Status status = Status::Invalid;
    char32_t codePoint = 0;
    // Bytes taken from the front of the text, at least one. A broken
    // character takes its lead byte and the bytes that were right so far,
    // never the byte that broke it: that one begins what follows.
    std::size_t length = 0;

    friend constexpr bool operator==(const Utf8Character&, const Utf8Character&) = default;
};

// The character at the front of a text that is not empty.
constexpr Utf8Character firstCharacter(std::string_view text) {
    using Status = Utf8Character::Status;
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {Status::Valid, lead, 1};

    std::size_t length = 0;
    char32_t codePoint = 0;
    // The range of the byte after the lead, narrower than a continuation
    // byte's after the leads that could begin an overlong form, a surrogate
    // or a code point past U+10FFFF.
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) lowest = 0xA0;
        if (lead == 0xED) highest = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;
    } else {
        // A continuation byte without a lead, C0 and C1 (which begin only
        // overlong forms) and F5 to FF (which begin only code points past
        // U+10FFFF).
        return {Status::Invalid, 0, 1};
    }

    for (std::size_t at = 1; at < length; ++at) {
        if (at == text.size()) return {Status::Truncated, 0, at};
        const auto next = static_cast<unsigned char>(text[at]);
        if (next < lowest || next > highest) return {Status::Invalid, 0, at};
        codePoint = (codePoint << 6) | (next & 0x3Fu);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {Status::Valid, codePoint, length};
}

// Calls each with every character of a text in order and skips what is
// broken, a character cut off at the end included.
template <typename Each>
constexpr void forEachValidCharacter(std::string_view text, Each each) {
    while (!text.empty()) {
        const Utf8Character character = firstCharacter(text);
        if (character.status == Utf8Character::Status::Valid) each(character.codePoint);
        text.remove_prefix(character.length);
    }
}

// Appends a code point to a UTF-8 text.
inline void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace torvo
