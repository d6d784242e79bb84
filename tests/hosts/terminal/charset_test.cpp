#include "hosts/terminal/charset.hpp"

#include <gtest/gtest.h>

#include "console/cp437.hpp"

namespace torvo {
namespace {

// The same codeset ANSI_X3.4-1968 gives Utf8 for C and POSIX but Ascii for en_US, so the name
// counts even when a codeset is known.
TEST(CharsetTest, OfTheLocale) {
    struct Case {
        const char* name;
        // Empty when the locale is not installed, which leaves the name to decide.
        const char* codeset;
        Charset charset;
    };
    // clang-format off
    const Case cases[] = {
        {"C", "ANSI_X3.4-1968", Charset::Utf8},
        {"POSIX", "ANSI_X3.4-1968", Charset::Utf8},
        {"", "", Charset::Utf8},
        {"C.UTF-8", "UTF-8", Charset::Utf8},
        {"fi_FI.UTF-8", "UTF-8", Charset::Utf8},
        {"fi_FI.ISO-8859-1", "ISO-8859-1", Charset::Latin1},
        {"fi_FI@euro", "ISO-8859-15", Charset::Latin9},
        {"en_US.CP1252", "CP1252", Charset::Latin1},
        {"ru_RU.KOI8-R", "KOI8-R", Charset::Ascii},
        {"zh_CN.GB18030", "GB18030", Charset::Gb18030},
        {"zh_CN.GBK", "GBK", Charset::Gb18030},
        {"zh_CN", "GB2312", Charset::Gb18030},
        {"zh_TW.BIG5", "BIG5", Charset::Big5},
        {"zh_HK.BIG5-HKSCS", "BIG5-HKSCS", Charset::Big5},
        {"ja_JP.SJIS", "SHIFT_JIS", Charset::ShiftJis},
        {"zh_CN.GB18030", "", Charset::Gb18030},
        {"en_US", "ANSI_X3.4-1968", Charset::Ascii},
        // Not installed: the name says the set, or nothing does.
        {"fi_FI.ISO-8859-1", "", Charset::Latin1},
        {"fi_FI.iso885915@euro", "", Charset::Latin9},
        {"en_US.utf8", "", Charset::Utf8},
        {"fi_FI.88591", "", Charset::Latin1},
        {"fi_FI.885915@euro", "", Charset::Latin9},
        {"fi_FI", "", Charset::Ascii},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.name) + " " + row.codeset);
        EXPECT_EQ(charsetOfLocale(row.name, row.codeset), row.charset);
    }
}

// Every glyph of the code page either has its place in the 8-bit set or a
// printable ASCII stand-in; no byte of the C1 range ever comes out.
TEST(CharsetTest, EveryGlyphHasABytePastTheC1Range) {
    for (Charset charset : {Charset::Latin1, Charset::Latin9}) {
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t glyph = glyphOf(static_cast<std::uint8_t>(byte));
            if (const auto latin = latinByteOf(glyph, charset)) {
                EXPECT_GE(*latin, 0xA0);
                EXPECT_EQ(unicodeOfLatinByte(*latin, charset), glyph);
            } else {
                const char standIn = asciiStandIn(glyph);
                EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << byte;
            }
        }
    }
    // Latin-9 gave up the place of ½ and put the euro sign at 0xA4.
    EXPECT_EQ(latinByteOf(U'½', Charset::Latin1), 0xBD);
    EXPECT_EQ(latinByteOf(U'½', Charset::Latin9), std::nullopt);
    EXPECT_EQ(latinByteOf(U'€', Charset::Latin9), 0xA4);
    EXPECT_EQ(latinByteOf(U'ä', Charset::Ascii), std::nullopt);
}

TEST(CharsetTest, EncodesATextForTheTerminal) {
    constexpr std::string_view kText = "vähintään 80×25 – ok";
    EXPECT_EQ(encodeText(kText, Charset::Utf8), kText);
    // The literal is split after \xD7 because the digits 25 would otherwise extend the hex escape.
    // The dash has no Latin-1 byte and becomes a question mark.
    EXPECT_EQ(encodeText(kText, Charset::Latin1),
              "v\xE4hint\xE4\xE4n 80\xD7"
              "25 ? ok");
    EXPECT_EQ(encodeText(kText, Charset::Ascii), "vahintaan 80x25 ? ok");
}

}  // namespace
}  // namespace torvo
