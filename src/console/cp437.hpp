#pragma once

// Code page 437 is the console's character set: every text the game writes
// and every character the player types is a byte of it. This header holds
// the one table that maps those bytes to Unicode, and the `_cp` literal that
// turns the UTF-8 texts of the source into code-page-437 bytes at compile
// time, so that a character the code page lacks cannot slip into the game.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/utf8.hpp"

namespace torvo {

// The glyph of every byte, as the screens of the old machines drew it.
// Byte 0 shows as a blank.
inline constexpr std::u32string_view kCp437Glyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kCp437Glyphs.size() == 256);

constexpr char32_t glyphOf(std::uint8_t byte) { return kCp437Glyphs[byte]; }

// The byte that shows a Unicode character, if code page 437 has it. The
// control range (below 32, and 127) is never an answer: those bytes are
// keys, not characters, when the player types them.
constexpr std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint) {
    if (codePoint >= 32 && codePoint < 127) return static_cast<std::uint8_t>(codePoint);
    for (std::size_t byte = 128; byte < 256; ++byte) {
        if (kCp437Glyphs[byte] == codePoint) return static_cast<std::uint8_t>(byte);
    }
    return std::nullopt;
}

// A code-page-437 text as UTF-8, glyph by glyph.
inline std::string utf8Of(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char byte : cp437) appendUtf8(out, glyphOf(static_cast<std::uint8_t>(byte)));
    return out;
}

namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N] {};
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
};

template <std::size_t N>
struct Cp437Buffer {
    std::array<char, N> bytes {};
    std::size_t size = 0;
};

// Decodes the UTF-8 literal and maps each character to its byte. Throwing in
// a constant expression stops the compilation, which is the point.
template <std::size_t N>
consteval Cp437Buffer<N> toCp437(const Utf8Literal<N>& literal) {
    Cp437Buffer<N> out;
    std::size_t i = 0;
    const std::size_t end = N - 1;  // the terminating zero is not text
    while (i < end) {
        const Utf8Character character = firstCharacter(std::string_view(literal.bytes + i, end - i));
        if (character.status == Utf8Character::Status::Truncated) throw "truncated UTF-8 in a game text";
        if (character.status != Utf8Character::Status::Valid) throw "invalid UTF-8 in a game text";
        const auto byte = cp437FromUnicode(character.codePoint);
        if (!byte) throw "a game text holds a character that code page 437 lacks";
        out.bytes[out.size++] = static_cast<char>(*byte);
        i += character.length;
    }
    return out;
}

template <Utf8Literal Literal>
inline constexpr auto kCp437Text = toCp437(Literal);

}  // namespace detail

// "Mitä teet?"_cp is the text as the console holds it: one byte a character.
//
// clang 14 crashes on an operator+ of std::string whose operands include a
// string made from a `_cp` literal (`blanks + std::string("█"_cp)`); build
// such texts with += or append instead.
template <detail::Utf8Literal Literal>
constexpr std::string_view operator""_cp() {
    return {detail::kCp437Text<Literal>.bytes.data(), detail::kCp437Text<Literal>.size};
}

}  // namespace torvo
