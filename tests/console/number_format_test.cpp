/*
 * Checks the text formatNumber makes of a float: a sign place, at most seven significant digits,
 * then a blank. Most tests hand rows of values and expected texts to one shared loop, grouped by
 * rounding, by choice of form and by extreme values. The last test needs no fixed texts: it builds
 * floats from bit patterns and compares each printed number with one derived from a longer decimal
 * expansion.
 */
#include "console/number_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace torvo {
namespace {

// The expected text includes both outer characters: a blank or a minus in front, and the blank
// that closes the number.
struct Case {
    const char* name;
    float value;
    const char* expected;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the failing rows, each
// under its name.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatNumber(c.value), c.expected);
    }
}

// Reaches values that are awkward to write as literals, such as subnormals and a NaN with its sign
// bit set.
float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

TEST(NumberFormat, Examples) {
    // Digits are rounded to seven before trailing zeros go. The largest float below 2 is
    // 1.99999988, which rounds to 2.000000 and prints as 2. In single precision 4.95 less 5 is
    // -0.05000019, whose last digit stands at 10^-8, too far right for the plain form.
    expectAll({
        {"zero", 0.0f, " 0 "},
        {"fifty", 50.0f, " 50 "},
        {"two thousand", 2000.0f, " 2000 "},
        {"minus five", -5.0f, "-5 "},
        {"one half", 0.5f, " .5 "},
        {"minus a quarter", -0.25f, "-.25 "},
        {"4.9", 4.9f, " 4.9 "},
        {"2000.5", 2000.5f, " 2000.5 "},
        {"largest below 2", std::nextafter(2.0f, 0.0f), " 2 "},
        {"12.345678 million", 12345678.0f, " 1.234568E+07 "},
        {"ten million", 1e7f, " 1E+07 "},
        {"one ten-millionth", 1e-7f, " .0000001 "},
        {"1.5e-7", 1.5e-7f, " 1.5E-07 "},
        {"pocket of 4.95 less 5", 4.95f - 5.0f, "-5.000019E-02 "},
    });
}

TEST(NumberFormat, RoundsTheExactValueHalfUp) {
    // The form has to be chosen after rounding. 9.999999747E-06 carries to 1.000000E-05, so one
    // digit is left, at 10^-5, and the plain form applies.
    expectAll({
        // Both values are exact; rounding a tie to even would keep the 6 and the 8.
        {"tie at the eighth digit, exponent form", 12345665.0f, " 1.234567E+07 "},
        {"tie at the eighth digit, plain form", 1234568.5f, " 1234569 "},
        {"below the tie", 1234568.375f, " 1234568 "},
        // 0.1f is 0.100000001490116...: the digits after the seventh are not a tie.
        {"one tenth", 0.1f, " .1 "},
        {"carry makes one more digit", 99999.99609375f, " 100000 "},
        {"carry into the plain form", 9.999999747378752e-06f, " .00001 "},
        {"carry at a negative value", -std::nextafter(2.0f, 0.0f), "-2 "},
        {"random draw", 0.7055475115776062f, " .7055475 "},
    });
}

TEST(NumberFormat, PlainAndExponentFormBoundaries) {
    // Plain form needs at most seven digits before the point and a last nonzero digit no further
    // right than 10^-7. So .1234567 stays plain, while 0.01234567 has the same digits one place
    // lower and takes an exponent.
    expectAll({
        {"seven digits", 9999999.0f, " 9999999 "},
        {"eight digits", 10000000.0f, " 1E+07 "},
        {"trailing zeros within seven", 1200000.0f, " 1200000 "},
        {"seven digits before the point", 1234567.0f, " 1234567 "},
        {"eight significant, whole", 16777215.0f, " 1.677722E+07 "},
        {"large, few digits", 3e9f, " 3E+09 "},
        {"digits on both sides", 123.4567f, " 123.4567 "},
        {"seven digits after the point", 0.1234567f, " .1234567 "},
        {"zeros after the point", 0.0123456f, " .0123456 "},
        {"last digit at 10^-7", 0.0000012f, " .0000012 "},
        {"last digit at 10^-8", 0.01234567f, " 1.234567E-02 "},
        {"two digits below 10^-7", 1.2e-7f, " 1.2E-07 "},
        {"just below a ten-millionth", std::nextafter(1e-7f, 0.0f), " 9.999999E-08 "},
        {"one millionth", 1e-6f, " .000001 "},
        {"negative plain", -123.5f, "-123.5 "},
        {"negative exponent form", -12345678.0f, "-1.234568E+07 "},
        {"negative small", -1.5e-7f, "-1.5E-07 "},
    });
}

TEST(NumberFormat, ExtremeValues) {
    // Subnormals still print seven digits, though they hold fewer significant bits. The smallest
    // normal and the largest subnormal differ only after the seventh digit, so they share one
    // text.
    expectAll({
        // A minus zero is no negative value; it prints like zero.
        {"minus zero", -0.0f, " 0 "},
        {"largest", FLT_MAX, " 3.402823E+38 "},
        {"largest negative", -FLT_MAX, "-3.402823E+38 "},
        {"smallest normal", FLT_MIN, " 1.175494E-38 "},
        {"largest subnormal", fromBits(0x007F'FFFF), " 1.175494E-38 "},
        {"smallest subnormal", fromBits(1), " 1.401298E-45 "},
        {"negative smallest subnormal", -fromBits(1), "-1.401298E-45 "},
        {"a subnormal", fromBits(0x0000'1234), " 6.530051E-42 "},
    });
}

TEST(NumberFormat, InfinityAndNanHaveShortTextsOfTheirOwn) {
    // Infinity keeps its sign, but a NaN prints with a leading blank even when its sign bit is
    // set.
    expectAll({
        {"infinity", std::numeric_limits<float>::infinity(), " Inf "},
        {"minus infinity", -std::numeric_limits<float>::infinity(), "-Inf "},
        {"quiet NaN", std::numeric_limits<float>::quiet_NaN(), " NaN "},
        {"NaN with the sign bit", fromBits(0xFFC0'0001), " NaN "},
    });
}

// The digits from an independent source: glibc prints the exact decimal
// expansion of a double, and every float is one. Rounded half up at the
// eighth digit, they must give the same value as the text printed.
double halfUpReference(float value) {
    char exact[200];
    // A float has at most 112 significant decimal digits, so the 131 asked for here hold the whole
    // value and snprintf rounds nothing. The eighth digit is therefore the true one.
    std::snprintf(exact, sizeof exact, "%.130e", static_cast<double>(std::fabs(value)));
    std::string digits;
    const char* p = exact;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
    }
    // The first seven digits are read as a whole number. For 12345665 that is 1234566; the eighth
    // digit, 5, raises it to 1234567. A carry out of 9999999 gives 10000000, which needs no
    // special treatment because the exponent below still fits.
    long long kept = std::stoll(digits.substr(0, 7));
    if (digits[7] >= '5') ++kept;
    // Less 6 because the point moves from after the first digit to after the seventh: exponent 7
    // becomes 1, and 1234567e1 is 12345670.
    const int exponent = std::atoi(p + 1) - 6;
    return std::strtod((std::to_string(kept) + "e" + std::to_string(exponent)).c_str(), nullptr);
}

TEST(NumberFormat, DigitsMatchTheExactExpansionAtEveryBinaryExponent) {
    const std::uint32_t mantissas[] = {0x00'0000, 0x00'0001, 0x12'3456, 0x40'0000, 0x7F'FFFE, 0x7F'FFFF};
    // Stops before 255, the exponent of infinity and NaN. Exponent 0 brings in the subnormals.
    for (std::uint32_t biased = 0; biased < 255; ++biased) {
        for (std::uint32_t mantissa : mantissas) {
            const float value = fromBits(biased << 23 | mantissa);
            if (value == 0.0f) continue;
            SCOPED_TRACE(testing::Message() << "bits " << std::hex << std::bit_cast<std::uint32_t>(value));
            const std::string text = formatNumber(value);
            ASSERT_EQ(text.front(), ' ');
            ASSERT_EQ(text.back(), ' ');
            // strtod skips the leading blank and stops at the closing one. Both sides spell the
            // same decimal number, so they must convert to exactly equal doubles and no tolerance
            // is needed.
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), halfUpReference(value));
        }
    }
}

}  // namespace
}  // namespace torvo
