// The log's text: every key written and read back, the header, and a table
// of logs that are refused with the line and the reason.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hosts/replay/key_log.hpp"

namespace torvo {
namespace {

// The exact text expected for the header in the round trip, and the valid first line put before
// the events of the bad logs. Its length is also the offset at which the events begin.
constexpr std::string_view kHeader = "torvo-log 1 torvo 1.2 start 17:40:12.34 lang fi\n";

// Runs through the 256 character codes and the extended keys. Collecting the names in a set shows
// that no two keys share one, and reading each name back shows that nothing is lost.
TEST(KeyLog, EveryKeyHasOneNameThatReadsBackAsIt) {
    std::set<std::string> names;
    std::vector<Key> keys;
    for (int character = 0; character < 256; ++character) keys.push_back(Key::of(static_cast<std::uint8_t>(character)));
    // Starts at Up to leave out None, which stands for the absence of an extended key. Counting
    // through the values relies on the enumerators being contiguous, with Other as the last.
    for (int extended = static_cast<int>(ExtendedKey::Up); extended <= static_cast<int>(ExtendedKey::Other); ++extended) {
        keys.push_back(Key::of(static_cast<ExtendedKey>(extended)));
    }
    for (const Key& key : keys) {
        const std::string name = keyName(key);
        SCOPED_TRACE(name);
        // A space separates the fields of an event and a line end closes it, so a name holding
        // either could not be read back from a log.
        EXPECT_EQ(name.find_first_of(" \n\r"), std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << "two keys are named alike";
        EXPECT_EQ(keyFromName(name), key);
    }
    // The round trip would accept any consistent naming, so a few spellings are fixed here. Code
    // 0x84 is ä in code page 437, and a control code gets its two hex digits, as 3 becomes #03.
    EXPECT_EQ(keyName(Key::of('a')), "a");
    EXPECT_EQ(keyName(Key::of(0x84)), "ä");
    EXPECT_EQ(keyName(Key::of(Key::kCtrlC)), "#03");
    EXPECT_EQ(keyName(Key::of(ExtendedKey::F10)), "F10");
}

TEST(KeyLog, AHeaderAndItsEventsReadBackAsTheyWereWritten) {
    // The language is left out, so the default has to be Finnish for the text to match kHeader.
    const LogHeader header {"1.2", TimeOfDay {17, 40, 12, 34}};
    // Two events share the moment 1520, which is allowed because a moment may equal the one before
    // but not precede it. The last field is the arrival: 9820 is earlier than the 9870 at which
    // the key was taken.
    const std::vector<LoggedEvent> events = {
        {0, KeyEvent::Kind::Press, Key::of(' '), std::nullopt},
        {1520, KeyEvent::Kind::Press, Key::of(0x94), std::nullopt},
        {1520, KeyEvent::Kind::ModifierOnly, Key {}, std::nullopt},
        {9870, KeyEvent::Kind::Press, Key::of(Key::kEscape), 9820},
        {9999, KeyEvent::Kind::Press, Key::of(ExtendedKey::Break), std::nullopt},
    };
    std::string text = formatLogHeader(header);
    EXPECT_EQ(text, kHeader);
    for (const auto& event : events) text += formatLogEvent(event);
    EXPECT_EQ(text.substr(kHeader.size()), "0 Space\n1520 ö\n1520 Modifier\n9870 Esc arrived 9820\n9999 Break\n");

    const LogParse parse = parseLog(text, "1.2");
    // An assertion that ends the test, because the lines below reach into the parsed log.
    ASSERT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
    EXPECT_EQ(parse.log->header.gameVersion, "1.2");
    EXPECT_EQ(parse.log->header.start.hours, 17);
    EXPECT_EQ(parse.log->header.start.hundredths, 34);
    EXPECT_EQ(parse.log->events, events);
    EXPECT_EQ(parse.log->header.language, Language::Finnish);
}

// A game in English says so in its header, and reads back in English.
TEST(KeyLog, TheHeaderKeepsTheGamesLanguage) {
    // The single digits must be padded with zeros: 9, 5, 0, 0 is written as 09:05:00.00.
    const std::string text = formatLogHeader(LogHeader {"1.2", TimeOfDay {9, 5, 0, 0}, Language::English});
    EXPECT_EQ(text, "torvo-log 1 torvo 1.2 start 09:05:00.00 lang en\n");
    const LogParse parse = parseLog(text, "1.2");
    ASSERT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
    EXPECT_EQ(parse.log->header.language, Language::English);
}

TEST(KeyLog, BadLogsAreRefusedWithTheirLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const std::string header(kHeader);
    const Case cases[] = {
        {"", 1, "the log is empty"},
        {"hello\n", 1, "not a Torvo log"},
        {"\x89PNG\r\n\x1a\n", 1, "not a Torvo log"},
        {"torvo-log 1 torvo 1.2 start 17:40:12.34 lang fi", 1, "not a Torvo log"},
        {"torvo-log 2 torvo 1.2 start 17:40:12.34 lang fi\n", 1, "the log's format is version 2, not 1"},
        {"torvo-log 1 torvo 1.2 start 17:40:12.34\n", 1, "not a Torvo log"},
        {"torvo-log 1 torvo 1.2 start 17:40:12.34 lang sv\n", 1, "the game's language sv is neither fi nor en"},
        {"torvo-log 1 torvo 1.1 start 17:40:12.34 lang fi\n", 1, "the log is of Torvo 1.1, not 1.2"},
        {"torvo-log 1 torvo 1.2 start 25:40:12.34 lang fi\n", 1, "the time of day at the start is not HH:MM:SS.hh"},
        {header + "10 a\n20 En", 3, "the line is cut short"},
        {header + "10 a\n20 Ent\n", 3, "no key is named Ent"},
        {header + "10 a\n20 \x1b[2J\n", 3, "no key is named ?[2J"},
        {header + "20 a\n10 b\n", 3, "the moment is earlier than the one before"},
        {header + "-5 a\n", 2, "the moment is not a whole number of milliseconds"},
        {header + "1e3 a\n", 2, "the moment is not a whole number of milliseconds"},
        {header + "100000000001 a\n", 2, "the moment is later than any game lasts"},
        {header + "10\n", 2, "not a moment and a key"},
        {header + "\n", 2, "not a moment and a key"},
        {header + "10 a b\n", 2, "not a moment and a key"},
        {header + "10 Esc arrived 20\n", 2, "the key arrived after it was taken"},
        {header + "10 Esc came 5\n", 2, "not a moment and a key"},
        {header + "10 Modifier arrived 5\n", 2, "a modifier alone has no arrival"},
        {header + "10 #41\n", 2, "no key is named #41"},
        {header + "10 a\r\n", 2, "no key is named a?"},
        // A character in a longer form than its shortest is no character:
        // C0 AF and E0 80 AF are not '/', nor ED A0 80 (a surrogate) any.
        {header + "10 \xC0\xAF\n", 2, "no key is named ??"},
        {header + "10 \xE0\x80\xAF\n", 2, "no key is named ???"},
        {header + "10 \xED\xA0\x80\n", 2, "no key is named ???"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        const LogParse parse = parseLog(row.text, "1.2");
        EXPECT_FALSE(parse.log);
        EXPECT_EQ(parse.error.line, row.line);
        EXPECT_EQ(parse.error.message, row.message);
    }
}

// Whole lines make a complete log, even the header with no events after it. A last event without
// its line end is refused as cut short.
TEST(KeyLog, AGameKilledBetweenLinesLeavesALogThatReads) {
    EXPECT_TRUE(parseLog(std::string(kHeader), "1.2").log);
    EXPECT_TRUE(parseLog(std::string(kHeader) + "10 a\n", "1.2").log);
}

}  // namespace
}  // namespace torvo
