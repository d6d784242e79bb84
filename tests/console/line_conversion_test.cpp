/*
 * Pins down how a typed line becomes a text or a single-precision number, and which lines are
 * refused. Tables of lines and expected results go through expectTexts or expectNumbers, which
 * convert each row's line and name it when a check fails. Two further tests run through the 256
 * byte values, so that a character which gains or loses a meaning shows up even if no table row
 * uses it. The tests keep no state between rows.
 */
#include "console/line_conversion.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "console/cp437.hpp"

namespace torvo {
namespace {

using Outcome = NumberConversion::Outcome;

// Empty text and refusal are different results: a line of blanks converts to "", while a lone
// comma converts to nullopt.
struct TextCase {
    std::string line;
    std::optional<std::string> expected;  // nullopt: the line is refused
};

void expectTexts(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE("line [" + c.line + "]");
        EXPECT_EQ(convertToText(c.line), c.expected);
    }
}

// Blanks are cut at both ends but kept between words. A quote has a meaning only as the first
// character after the leading blanks, so ab"cd" keeps both of its quotes.
TEST(TextConversion, UnquotedText) {
    expectTexts({
        {"", ""},
        {"    ", ""},
        {"Torvo", "Torvo"},
        {"   Torvo  ", "Torvo"},
        {std::string("Matti Meikäläinen"_cp), std::string("Matti Meikäläinen"_cp)},
        {"  kaksi  sanaa  ", "kaksi  sanaa"},
        {"AbC", "AbC"},
        {"ab\"cd\"", "ab\"cd\""},
    });
}

// Between quotes, commas and outer blanks belong to the text. Without a closing quote the text
// runs to the end of the line, trailing blanks included, so a lone quote is an accepted empty
// text.
TEST(TextConversion, QuotedText) {
    expectTexts({
        {"\"Matti, Maija\"", "Matti, Maija"},
        {std::string("  \"  sisällä blankot \"  "_cp), std::string("  sisällä blankot "_cp)},
        {"\"\"", ""},
        {"\"ei loppua, ollenkaan  ", "ei loppua, ollenkaan  "},
        {"\"", ""},
        {"\"a\"   ", "a"},
    });
}

// A comma outside quotes refuses the line even when nothing follows it. After a closing quote only
// blanks may come.
TEST(TextConversion, RefusesAnythingButBlanksAfterTheText) {
    expectTexts({
        {"Matti, Maija", std::nullopt},
        {"Matti,", std::nullopt},
        {",", std::nullopt},
        {"  , ", std::nullopt},
        {"\"a\"b", std::nullopt},
        {"\"a\",b", std::nullopt},
        {"\"a\" \"b\"", std::nullopt},
    });
}

TEST(TextConversion, EveryOtherByteIsAnOrdinaryCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        // A comma here would refuse the line; blanks and quotes have their own rows in the tables
        // above.
        if (c == ' ' || c == ',' || c == '"') continue;
        SCOPED_TRACE(byte);
        // The tested byte stands between two letters so that it is neither at an end, where blanks
        // are cut, nor first, where a quote opens. The braces build the string from three
        // characters, so byte 0 is part of it and does not end it.
        const std::string line {'x', c, 'y'};
        EXPECT_EQ(convertToText(line), line);
    }
}

struct NumberCase {
    std::string line;
    Outcome outcome;
    // Stays at its default in rows that are refused or overflow, where it is not compared.
    float value = 0.0f;
};

void expectNumbers(std::initializer_list<NumberCase> cases) {
    for (const NumberCase& c : cases) {
        SCOPED_TRACE("line [" + c.line + "]");
        const NumberConversion result = convertToNumber(c.line);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == Outcome::Accepted) {
            // Compared bit for bit: the rounding to single precision is part of the result.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(result.value), std::bit_cast<std::uint32_t>(c.value))
                << result.value << " instead of " << c.value;
        }
    }
}

constexpr Outcome kAccepted = Outcome::Accepted;
constexpr Outcome kRefused = Outcome::Refused;
constexpr Outcome kOverflow = Outcome::Overflow;

// A blank line counts as zero, and digits may be missing on one side of the point. Since the bits
// are compared, "-0" has to give positive zero; a negative zero would fail although it compares
// equal with ==.
TEST(NumberConversion, DecimalNumbers) {
    expectNumbers({
        {"", kAccepted, 0.0f},
        {"     ", kAccepted, 0.0f},
        {"5", kAccepted, 5.0f},
        {"5.", kAccepted, 5.0f},
        {".5", kAccepted, 0.5f},
        {"  -3.5  ", kAccepted, -3.5f},
        {"+7", kAccepted, 7.0f},
        {"-0", kAccepted, 0.0f},
        {"007", kAccepted, 7.0f},
        {"0.1", kAccepted, 0.1f},
        {"4.95", kAccepted, 4.95f},
        {"-.005", kAccepted, -0.005f},
        {"12345678", kAccepted, 12345678.0f},
    });
}

// Blanks drop out even between digits and inside an exponent or prefix: "1 . 5 e 2" reads as
// 1.5e2, which is 150.
TEST(NumberConversion, BlanksAreIgnoredEverywhere) {
    expectNumbers({
        {"2 000", kAccepted, 2000.0f},
        {"  2000  ", kAccepted, 2000.0f},
        {"- 5", kAccepted, -5.0f},
        {"1 . 5 e 2", kAccepted, 150.0f},
        {"& H 1 F", kAccepted, 31.0f},
        {"5 %", kAccepted, 5.0f},
    });
}

// E and D mean the same, in either case, and need at least one digit after them. The length or
// size of the exponent does not decide by itself: 22 digits that amount to 3 give 1000, and zero
// stays zero under a huge exponent.
TEST(NumberConversion, Exponents) {
    expectNumbers({
        {"1e3", kAccepted, 1000.0f},
        {"1E3", kAccepted, 1000.0f},
        {"1d3", kAccepted, 1000.0f},
        {"1D-2", kAccepted, 0.01f},
        {"2.5e+2", kAccepted, 250.0f},
        {"5.e1", kAccepted, 50.0f},
        {".5E-1", kAccepted, 0.05f},
        {"1e0000000000000000000003", kAccepted, 1000.0f},
        {"0e999999999999", kAccepted, 0.0f},
        {"1e", kRefused},
        {"1e+", kRefused},
        {"1d-", kRefused},
        {"e5", kRefused},
        {"1e3.5", kRefused},
        {"1e3e3", kRefused},
    });
}

// &H starts hexadecimal digits, &O or a bare & octal ones. E is a digit after &H, not an exponent:
// &H1E3 is 256 + 14 * 16 + 3 = 483. The value is not held to 16 or 32 bits, and it rounds like a
// decimal one, so &HFFFFFFFF, 4294967295, becomes 4294967296.
TEST(NumberConversion, WholeNumbersInHexadecimalAndOctal) {
    expectNumbers({
        {"&H1F", kAccepted, 31.0f},
        {"&hff", kAccepted, 255.0f},
        {"&HfFfF", kAccepted, 65535.0f},
        {"&H1E", kAccepted, 30.0f},
        {"&O17", kAccepted, 15.0f},
        {"&o17", kAccepted, 15.0f},
        {"&17", kAccepted, 15.0f},
        {"&0", kAccepted, 0.0f},
        {"-&H10", kAccepted, -16.0f},
        {"&H00000000000000000000000000000000000001F", kAccepted, 31.0f},
        {"&HFFFFFFFF", kAccepted, 4294967296.0f},
        {"&O7777777777", kAccepted, 1073741824.0f},
        // 2^24 + 1 and 2^24 + 3 lie halfway between two floats: ties go to even.
        {"&H1000001", kAccepted, 16777216.0f},
        {"&H1000003", kAccepted, 16777220.0f},
        {"&H", kRefused},
        {"&O", kRefused},
        {"&", kRefused},
        {"&8", kRefused},
        {"&18", kRefused},
        {"&O9", kRefused},
        {"&HG", kRefused},
        {"&H1G", kRefused},
        {"&H1.5", kRefused},
        {"&H1E3", kAccepted, 483.0f},
        {"0x10", kRefused},
    });
}

// The suffix is accepted but does not alter the value: "1.5%" stays 1.5 and is not rounded to a
// whole number.
TEST(NumberConversion, OneTypeSuffixMayFollowTheNumber) {
    expectNumbers({
        {"5!", kAccepted, 5.0f},
        {"5#", kAccepted, 5.0f},
        {"5%", kAccepted, 5.0f},
        {"5&", kAccepted, 5.0f},
        {"1.5%", kAccepted, 1.5f},
        {"1e3#", kAccepted, 1000.0f},
        {"&H10&", kAccepted, 16.0f},
        {"&O7!", kAccepted, 7.0f},
        {"5!!", kRefused},
        {"5%!", kRefused},
        {"!", kRefused},
        {"!5", kRefused},
        {"5!3", kRefused},
    });
}

// The comma is no decimal point and the tab is no blank. The words inf and nan are refused too,
// although the C library's strtof reads them as numbers.
TEST(NumberConversion, RefusesWhatIsNoNumber) {
    expectNumbers({
        {"12abc", kRefused},
        {"1,5", kRefused},
        {"5 mk", kRefused},
        {"--5", kRefused},
        {"+-5", kRefused},
        {"5-", kRefused},
        {"1.2.3", kRefused},
        {"..5", kRefused},
        {".", kRefused},
        {"+", kRefused},
        {"-", kRefused},
        {"-.", kRefused},
        {"inf", kRefused},
        {"nan", kRefused},
        {"\"5\"", kRefused},
        {"5\t", kRefused},
    });
}

TEST(NumberConversion, OnlyDigitsPointSuffixesAndBlanksMayFollowADigit) {
    const std::string accepted = "0123456789 .!#%&";
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        SCOPED_TRACE(byte);
        const std::string line {'5', c};
        // The search covers the string's own characters and not its terminator, so byte 0 is
        // expected to be refused. The letters e and d are refused here as well, because no
        // exponent digits follow them.
        const bool expected = accepted.find(c) != std::string::npos;
        EXPECT_EQ(convertToNumber(line).outcome, expected ? kAccepted : kRefused);
    }
}

// In the last row the digits before the exponent are far above FLT_MAX, yet the value is 1, so the
// size may be judged only once the exponent is applied.
TEST(NumberConversion, RoundsCorrectlyToSinglePrecision) {
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    expectNumbers({
        {"16777217", kAccepted, 16777216.0f},
        {"16777219", kAccepted, 16777220.0f},
        // Exactly halfway between 1 and the next float: to even, which is 1.
        {"1.000000059604644775390625", kAccepted, 1.0f},
        // A hair above halfway. Read as a double first, it would become the
        // halfway value itself and then round down to 1.
        {"1.0000000596046447755", kAccepted, justAboveOne},
        {"0.1e1", kAccepted, 1.0f},
        {"100000000000000000000000000000000000000000000000000e-50", kAccepted, 1.0f},
    });
}

// The hexadecimal rows hit the same limits exactly: FFFFFF and 26 zeros is FLT_MAX itself, and an
// 8 as the next digit adds 2^103, the halfway point, which overflows.
TEST(NumberConversion, OverflowBeginsWhereTheValueNoLongerRoundsToAFloat) {
    expectNumbers({
        {"3.4028234663852886e38", kAccepted, FLT_MAX},
        {"-3.4028234663852886e38", kAccepted, -FLT_MAX},
        // Above the largest float but still nearer to it than to 2^128.
        {"3.4028235e38", kAccepted, FLT_MAX},
        {"3.4028235677973366e38", kAccepted, FLT_MAX},
        // 2^128 - 2^103, halfway to 2^128, rounds up and is too large.
        {"340282356779733661637539395458142568448", kOverflow},
        {"1e39", kOverflow},
        {"-1e39", kOverflow},
        {"1D39", kOverflow},
        {"1e999999999999999999", kOverflow},
        {"&HFFFFFF00000000000000000000000000", kAccepted, FLT_MAX},
        {"&HFFFFFF80000000000000000000000000", kOverflow},
        {"&H100000000000000000000000000000000", kOverflow},
        // An overflow is told only for a number; a refused line says so first.
        {"1e39x", kRefused},
    });
}

// Too small is not an outcome of its own: such a line is accepted. The smallest float is about
// 1.4e-45, so 1e-45 lies above half of it and rounds up to it, while 1e-46 falls to zero. That
// zero is positive even for a negative line.
TEST(NumberConversion, TinyValuesBecomeSubnormalsOrZero) {
    const float smallest = std::nextafter(0.0f, 1.0f);
    expectNumbers({
        {"1.4e-45", kAccepted, smallest},
        {"-1e-45", kAccepted, -smallest},
        {"1e-46", kAccepted, 0.0f},
        {"-1e-46", kAccepted, 0.0f},
        {"1e-999999999", kAccepted, 0.0f},
        {"1.17549435e-38", kAccepted, FLT_MIN},
    });
}

}  // namespace
}  // namespace torvo
