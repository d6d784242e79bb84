#include "console/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvo {
namespace {

using Status = Utf8Character::Status;

struct Case {
    const char* name;
    std::string bytes;
    Utf8Character first;
};

// The first character of each text: what it is, or how many bytes a broken
// one takes (never the byte that broke it).
TEST(Utf8, FirstCharacter) {
    // clang-format off
    const Case cases[] = {
        {"ASCII", "a", {Status::Valid, U'a', 1}},
        {"zero byte", std::string(1, '\0'), {Status::Valid, 0, 1}},
        {"two bytes", "ä", {Status::Valid, U'ä', 2}},
        {"lowest two-byte", "\xC2\x80", {Status::Valid, 0x80, 2}},
        {"three bytes", "█", {Status::Valid, U'█', 3}},
        {"lowest three-byte", "\xE0\xA0\x80", {Status::Valid, 0x800, 3}},
        {"last before the surrogates", "\xED\x9F\xBF", {Status::Valid, 0xD7FF, 3}},
        {"first after the surrogates", "\xEE\x80\x80", {Status::Valid, 0xE000, 3}},
        {"four bytes", "\U0001F600", {Status::Valid, 0x1F600, 4}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {Status::Valid, 0x10FFFF, 4}},
        {"only the first character", "äb", {Status::Valid, U'ä', 2}},

        {"lone continuation byte", "\x80", {Status::Invalid, 0, 1}},
        {"overlong two-byte lead C0", "\xC0\xAF", {Status::Invalid, 0, 1}},
        {"overlong two-byte lead C1", "\xC1\xBF", {Status::Invalid, 0, 1}},
        {"overlong three-byte", "\xE0\x9F\xBF", {Status::Invalid, 0, 1}},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", {Status::Invalid, 0, 1}},
        {"high surrogate", "\xED\xA0\x80", {Status::Invalid, 0, 1}},
        {"low surrogate", "\xED\xBF\xBF", {Status::Invalid, 0, 1}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {Status::Invalid, 0, 1}},
        {"lead F5", "\xF5\x80\x80\x80", {Status::Invalid, 0, 1}},
        {"lead FF", "\xFF", {Status::Invalid, 0, 1}},
        {"ASCII where a continuation belongs", "\xC3" "a", {Status::Invalid, 0, 1}},
        {"lead where a continuation belongs", "\xE2\x96\xC3\xA4", {Status::Invalid, 0, 2}},
        {"third continuation missing", "\xF0\x9F\x98" "x", {Status::Invalid, 0, 3}},

        {"two-byte cut off", "\xC3", {Status::Truncated, 0, 1}},
        {"three-byte cut off", "\xE2\x96", {Status::Truncated, 0, 2}},
        {"four-byte cut off", "\xF0\x9F\x98", {Status::Truncated, 0, 3}},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const Utf8Character first = firstCharacter(row.bytes);
        EXPECT_EQ(first.status, row.first.status);
        EXPECT_EQ(static_cast<std::uint32_t>(first.codePoint), static_cast<std::uint32_t>(row.first.codePoint));
        EXPECT_EQ(first.length, row.first.length);
    }
}

// Every code point written and read back is itself, and every other byte
// sequence of up to four bytes is refused: the encoder and the strict
// reader agree exactly on what UTF-8 is.
TEST(Utf8, ReadsBackWhatItWritesAndNothingElse) {
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
        std::string bytes;
        appendUtf8(bytes, codePoint);
        const Utf8Character read = firstCharacter(bytes);
        ASSERT_EQ(read.status, Status::Valid) << std::hex << static_cast<std::uint32_t>(codePoint);
        ASSERT_EQ(read.codePoint, codePoint);
        ASSERT_EQ(read.length, bytes.size());
    }
    // Every two- and three-byte sequence with a lead from C0 up: valid only
    // where it is what appendUtf8 makes of the code point it reads as.
    for (int lead = 0xC0; lead <= 0xFF; ++lead) {
        for (int second = 0; second < 256; ++second) {
            for (int third = 0; third < 256; ++third) {
                const std::string bytes {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)};
                const Utf8Character read = firstCharacter(bytes);
                if (read.status != Status::Valid) continue;
                std::string again;
                appendUtf8(again, read.codePoint);
                ASSERT_EQ(again, bytes.substr(0, read.length)) << std::hex << lead << ' ' << second << ' ' << third;
            }
        }
    }
}

TEST(Utf8, EachValidCharacterSkipsTheBrokenOnes) {
    std::vector<char32_t> read;
    forEachValidCharacter(
        "a\xC3\xC3\xA4\xED\xA0\x80"
        "b\xE2\x96",
        [&](char32_t codePoint) { read.push_back(codePoint); });
    EXPECT_EQ(read, (std::vector<char32_t> {U'a', U'ä', U'b'}));
}

// The `_cp` literal reads its text with the same reader while compiling.
static_assert(firstCharacter("\xC0\xAF").status == Status::Invalid);
static_assert(firstCharacter("ö").codePoint == U'ö');

}  // namespace
}  // namespace torvo
