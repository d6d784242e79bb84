/*
 * Finds the terminal's character set from its locale and converts text to and from it.
 * charsetOfLocale makes the choice that the other functions take as a parameter. Going out,
 * encodeText tries latinByteOf for each character beyond ASCII and falls back on asciiStandIn.
 * Coming in, single bytes go through unicodeOfLatinByte, while MultibyteReader handles the sets
 * that need several bytes a character and holds an iconv handle for its whole life.
 */
#include "hosts/terminal/charset.hpp"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include "console/utf8.hpp"

namespace torvo {

namespace {

// The places where ISO-8859-15 differs from Latin-1, and what it has there.
struct Latin9Place {
    std::uint8_t byte;
    char32_t codePoint;
};
// clang-format off
constexpr std::array<Latin9Place, 8> kLatin9Places {{
    {0xA4, U'€'}, {0xA6, U'Š'}, {0xA8, U'š'}, {0xB4, U'Ž'},
    {0xB8, U'ž'}, {0xBC, U'Œ'}, {0xBD, U'œ'}, {0xBE, U'Ÿ'},
}};
// clang-format on

// Stand-ins for U+00A0 to U+00FF, sixteen to a line.
constexpr std::string_view kLatinStandIns =
    " !cL*Y|S\"ca<--r-"
    "o+23'uP.,1o>424?"
    "AAAAAAACEEEEIIII"
    "DNOOOOOxOUUUUYTs"
    "aaaaaaaceeeeiiii"
    "dnooooo/ouuuuyty";
// asciiStandIn indexes this table with no other check, up to 0xFF - 0xA0 = 95.
static_assert(kLatinStandIns.size() == 96);

// Drops hyphens and underscores and raises ASCII letters, so that "iso_8859-15" and "ISO8859-15"
// both become "ISO885915". The names compared in charsetOfLocale must be written in this form.
std::string normalizedCodeset(std::string_view codeset) {
    std::string name;
    for (char byte : codeset) {
        if (byte == '-' || byte == '_') continue;
        name.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte);
    }
    return name;
}

// The code points of a UTF-8 text; each broken sequence reads as '?'.
template <typename Each>
void forEachCodePoint(std::string_view utf8, Each each) {
    // The loop ends only because firstCharacter gives a length of at least 1 for text that is not
    // empty, broken sequences included.
    while (!utf8.empty()) {
        const Utf8Character character = firstCharacter(utf8);
        each(character.status == Utf8Character::Status::Valid ? character.codePoint : U'?');
        utf8.remove_prefix(character.length);
    }
}

}  // namespace

Charset charsetOfLocale(std::string_view localeName, std::string_view codeset) {
    if (localeName.empty() || localeName == "C" || localeName == "POSIX") return Charset::Utf8;
    if (codeset.empty()) {
        // A locale that is not installed: its name may still say its set.
        const std::size_t dot = localeName.find('.');
        // For "fi_FI.ISO-8859-15@euro" the dot is at 5 and the @ at 17, so 11 characters are
        // taken: "ISO-8859-15". With no @ the count comes out huge, and substr stops at the end of
        // the name.
        if (dot != std::string_view::npos) codeset = localeName.substr(dot + 1, localeName.find('@') - dot - 1);
    }
    std::string name = normalizedCodeset(codeset);
    // As the C library reads a set named in digits alone (fi_FI.88591):
    // an ISO set.
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        name = "ISO" + name;
    }
    if (name == "UTF8") return Charset::Utf8;
    if (name == "ISO88591" || name == "LATIN1" || name == "CP1252" || name == "WINDOWS1252") return Charset::Latin1;
    if (name == "ISO885915" || name == "LATIN9") return Charset::Latin9;
    if (name == "GB18030" || name == "GBK" || name == "GB2312" || name == "CP936" || name == "EUCCN") {
        return Charset::Gb18030;
    }
    if (name == "BIG5" || name == "BIG5HKSCS" || name == "CP950") return Charset::Big5;
    if (name == "SJIS" || name == "SHIFTJIS" || name == "CP932") return Charset::ShiftJis;
    // An unknown set, or a name with no set in it such as "fi_FI", ends here.
    return Charset::Ascii;
}

namespace {

const char* iconvNameOf(Charset charset) {
    switch (charset) {
    case Charset::Gb18030: return "GB18030";
    case Charset::Big5: return "BIG5-HKSCS";
    case Charset::ShiftJis: return "CP932";
    default: return nullptr;
    }
}

}  // namespace

MultibyteReader::MultibyteReader(Charset charset) {
    const char* name = iconvNameOf(charset);
    if (name == nullptr) return;
    // UTF-32LE is named with its byte order, so iconv writes no byte order mark and read can put
    // the bytes together the same way on any machine. If the open fails, conversion_ stays null
    // and read answers Invalid.
    const iconv_t conversion = iconv_open("UTF-32LE", name);
    // iconv_open's failure is the handle (iconv_t)-1.
    if (reinterpret_cast<std::intptr_t>(conversion) != -1) conversion_ = conversion;
}

MultibyteReader::~MultibyteReader() {
    if (conversion_ != nullptr) iconv_close(static_cast<iconv_t>(conversion_));
}

MultibyteReader::Character MultibyteReader::read(std::string_view bytes) {
    if (conversion_ == nullptr) return {};
    const auto conversion = static_cast<iconv_t>(conversion_);
    // Clears any state left by the last call. The key decoder sends the bytes of a character again
    // from its first with one more added, so each call must start afresh.
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 8> in {};
    const std::size_t length = std::min(bytes.size(), in.size());
    std::copy_n(bytes.begin(), length, in.begin());
    std::array<unsigned char, 8> out {};
    char* inAt = in.data();
    std::size_t inLeft = length;
    char* outAt = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(conversion, &inAt, &inLeft, &outAt, &outLeft);
    if (result == static_cast<std::size_t>(-1)) {
        // EINVAL is iconv's word for input that stops inside a character, which more bytes may
        // complete. Other errors count as broken.
        return {errno == EINVAL ? Status::Truncated : Status::Invalid, 0};
    }
    // One character a call: more than one code point out (a set's combined
    // characters) is no key of the code page either.
    if (inLeft != 0 || outLeft != out.size() - 4) return {};
    // Exactly four bytes were written by now; empty input writes none and was refused above. The
    // lowest byte comes first: AC 20 00 00 gives 0xAC | 0x2000 = U+20AC.
    const char32_t codePoint =
        out[0] | (char32_t {out[1]} << 8) | (char32_t {out[2]} << 16) | (char32_t {out[3]} << 24);
    return {Status::Valid, codePoint};
}

std::optional<std::uint8_t> latinByteOf(char32_t codePoint, Charset charset) {
    if (charset == Charset::Latin9) {
        for (const Latin9Place& place : kLatin9Places) {
            if (place.codePoint == codePoint) return place.byte;
            // The Latin-1 character whose place was given away does not exist in this set. Without
            // this line ¤ (U+00A4) would go out as 0xA4 and show as €.
            if (place.byte == codePoint) return std::nullopt;
        }
    } else if (charset != Charset::Latin1) {
        return std::nullopt;
    }
    if (codePoint >= 0xA0 && codePoint <= 0xFF) return static_cast<std::uint8_t>(codePoint);
    return std::nullopt;
}

char32_t unicodeOfLatinByte(std::uint8_t byte, Charset charset) {
    if (charset == Charset::Latin9) {
        for (const Latin9Place& place : kLatin9Places) {
            if (place.byte == byte) return place.codePoint;
        }
    }
    // In Latin-1 the byte is the code point itself, and Latin-9 agrees outside its eight places.
    return byte;
}

// Returns printable ASCII for whatever code point comes in; controls and 0x7F to 0x9F end as '?'.
// For é, 0xE9 - 0xA0 = 73 picks 'e' from the table. The switch must come before the frame range
// test, because ─, ═, │ and ║ lie inside that range and would otherwise all turn into '+'.
char asciiStandIn(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<char>(codePoint);
    if (codePoint >= 0xA0 && codePoint <= 0xFF) return kLatinStandIns[codePoint - 0xA0];
    // clang-format off
    switch (codePoint) {
    case U'─': return '-';
    case U'═': return '=';
    case U'│': case U'║': case U'▌': case U'▐': case U'↕': case U'↨': case U'⌠': case U'⌡': return '|';
    case U'▀': return '"';
    case U'▄': return '_';
    case U'█': case U'▓': case U'■': case U'◘': return '#';
    case U'▒': return '%';
    case U'░': return ':';
    case U'☺': case U'☻': case U'○': case U'◙': case U'♂': case U'♀': return 'o';
    case U'♥': case U'♦': case U'♣': case U'♠': case U'•': case U'☼': return '*';
    case U'♪': case U'♫': return 'd';
    case U'►': case U'→': return '>';
    case U'◄': case U'←': return '<';
    case U'▲': case U'↑': case U'⌂': return '^';
    case U'▼': case U'↓': return 'v';
    case U'‼': return '!';
    case U'▬': case U'↔': case U'⌐': return '-';
    case U'∟': return 'L';
    case U'ƒ': return 'f';
    case U'₧': return 'P';
    case U'α': return 'a';
    case U'Γ': return 'G';
    case U'π': return 'p';
    case U'Σ': return 'S';
    case U'σ': return 's';
    case U'τ': return 't';
    case U'Φ': case U'φ': return 'f';
    case U'Θ': return 'O';
    case U'Ω': return 'O';
    case U'δ': return 'd';
    case U'∞': return '8';
    case U'ε': return 'e';
    case U'∩': return 'n';
    case U'≡': return '=';
    case U'≥': return '>';
    case U'≤': return '<';
    case U'≈': return '~';
    case U'∙': return '.';
    case U'√': return 'v';
    case U'ⁿ': return 'n';
    default: break;
    }
    // clang-format on
    // The other frame pieces are corners and crossings.
    if (codePoint >= 0x2500 && codePoint <= 0x257F) return '+';
    return '?';
}

// UTF-8 text is returned as it is, broken sequences included. In the other sets each code point
// becomes one byte, so the reserved size is always enough, and ASCII controls pass unchanged. "ä€"
// becomes E4 A4 in Latin-9, E4 and '?' in Latin-1, and "a?" in the remaining sets.
std::string encodeText(std::string_view utf8, Charset charset) {
    if (charset == Charset::Utf8) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t codePoint) {
        if (codePoint < 0x80) {
            out.push_back(static_cast<char>(codePoint));
        } else if (const auto byte = latinByteOf(codePoint, charset)) {
            out.push_back(static_cast<char>(*byte));
        } else {
            out.push_back(asciiStandIn(codePoint));
        }
    });
    return out;
}

}  // namespace torvo
