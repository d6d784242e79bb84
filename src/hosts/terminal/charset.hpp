#pragma once

// The character set the player's terminal speaks, taken from the locale,
// and the conversions between it and code page 437 in both directions.
//
// UTF-8 carries every glyph of the code page. An 8-bit set of the Latin-1
// family has ä, ö and Ä at the code page's letters' Unicode places and no
// block characters; anything else gets plain ASCII. Whatever the set, no
// byte from 0x80 to 0x9F ever goes out except inside a UTF-8 character:
// those are C1 controls to an 8-bit terminal (a tab stop, an index...).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvo {

// clang-format off
enum class Charset : std::uint8_t {
    Utf8,
    Latin1,  // ISO-8859-1 and Windows-1252, which agree from 0xA0 up
    Latin9,  // ISO-8859-15: Latin-1 with eight places given to €, Š, Ž, Œ...
    Ascii,   // any other set: seven bits only
    // The sets of several bytes a character whose later bytes may fall in
    // the ASCII range: read whole through the C library's conversion, so
    // that no part of a character is typed as a letter; written as ASCII.
    Gb18030,  // GB18030, and GBK and GB2312, which it contains
    Big5,     // Big5 and Big5-HKSCS
    ShiftJis,
};
// clang-format on
inline constexpr int kCharsetCount = 7;

// The sets whose characters the key decoder reads through
// MultibyteReader rather than byte by byte.
constexpr bool isMultibyteSet(Charset charset) {
    return charset == Charset::Gb18030 || charset == Charset::Big5 || charset == Charset::ShiftJis;
}

// Reads the characters of a multibyte set other than UTF-8 with iconv,
// which knows them whether or not their locale is installed.
class MultibyteReader {
public:
    explicit MultibyteReader(Charset charset);
    ~MultibyteReader();
    MultibyteReader(const MultibyteReader&) = delete;
    MultibyteReader& operator=(const MultibyteReader&) = delete;

    enum class Status : std::uint8_t { Valid, Truncated, Invalid };
    struct Character {
        Status status = Status::Invalid;
        char32_t codePoint = 0;
    };
    // The bytes as one character: the whole of one, the start of one, or
    // none (the last byte broke it). A set the C library lacks reads
    // every character as broken.
    Character read(std::string_view bytes);

private:
    void* conversion_ = nullptr;  // an iconv_t
};

// The set of a locale from the name setlocale gave (or the name in the
// environment when the locale is not installed) and nl_langinfo(CODESET).
// The C and POSIX locales count as UTF-8: a terminal with no locale set is
// most often a UTF-8 one.
Charset charsetOfLocale(std::string_view localeName, std::string_view codeset);

// The byte of an 8-bit set that shows a Unicode character, if the set has
// it at 0xA0 or above.
std::optional<std::uint8_t> latinByteOf(char32_t codePoint, Charset charset);
// The Unicode character of a byte from 0xA0 up in an 8-bit set.
char32_t unicodeOfLatinByte(std::uint8_t byte, Charset charset);

// A printable ASCII character that stands for a glyph the terminal cannot
// show: the letter without its accent, a line or a corner for the frame
// pieces, and '?' where nothing reads better.
char asciiStandIn(char32_t codePoint);

// A UTF-8 text in the terminal's set, character by character.
std::string encodeText(std::string_view utf8, Charset charset);

}  // namespace torvo
