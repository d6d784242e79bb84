// The log's text: every key written and read back, the header, and a table
// of logs that are refused with the line and the reason.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "replay/key_log.hpp"

namespace torvo {
namespace {

constexpr std::string_view kHeader = "torvo-log 2 rules 1 start 17:40:12.34 lang fi\n";
// What 1.2 wrote, which named the program's version instead of the rules.
constexpr std::string_view kFirstFormatHeader = "torvo-log 1 torvo 1.2 start 17:40:12.34 lang fi\n";

// Names are checked both ways: no two keys share one, and each name reads back as the key it came
// from. The second loop casts the integers from Up to Other, so an extended key placed outside
// that range in the enumeration would go untested.
TEST(KeyLog, EveryKeyHasOneNameThatReadsBackAsIt) {
    std::set<std::string> names;
    std::vector<Key> keys;
    // The counter is an int because an eight-bit one would wrap from 255 to 0 and never reach 256.
    for (int character = 0; character < 256; ++character) keys.push_back(Key::of(static_cast<std::uint8_t>(character)));
    for (int extended = static_cast<int>(ExtendedKey::Up); extended <= static_cast<int>(ExtendedKey::Other);
         ++extended) {
        keys.push_back(Key::of(static_cast<ExtendedKey>(extended)));
    }
    for (const Key& key : keys) {
        const std::string name = keyName(key);
        SCOPED_TRACE(name);
        // A space parts the fields of a log line and a newline ends it, so a name with either in
        // it could not be read back. That is why the space key is written as Space.
        EXPECT_EQ(name.find_first_of(" \n\r"), std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << "two keys are named alike";
        EXPECT_EQ(keyFromName(name), key);
    }
    EXPECT_EQ(keyName(Key::of('a')), "a");
    // The key holds the single byte 0x84, while its name is the letter as text, so the name must
    // be turned back into that byte on reading.
    EXPECT_EQ(keyName(Key::of(0x84)), "ä");
    // A control character is named by # and its two hex digits. The form is no second name for a
    // printable key: the table of bad logs refuses #41.
    EXPECT_EQ(keyName(Key::of(Key::kCtrlC)), "#03");
    EXPECT_EQ(keyName(Key::of(ExtendedKey::F10)), "F10");
}

TEST(KeyLog, AHeaderAndItsEventsReadBackAsTheyWereWritten) {
    // The language is not given here, and the text expected below ends in "lang fi", so a header
    // is Finnish unless told otherwise.
    const LogHeader header {1, TimeOfDay {17, 40, 12, 34}};
    // clang-format off
    const std::vector<LoggedEvent> events = {
        {0, KeyEvent::Kind::Press, Key::of(' '), std::nullopt},
        {1520, KeyEvent::Kind::Press, Key::of(0x94), std::nullopt},
        {1520, KeyEvent::Kind::ModifierOnly, Key {}, std::nullopt},
        {9870, KeyEvent::Kind::Press, Key::of(Key::kEscape), 9820},
        {9999, KeyEvent::Kind::Press, Key::of(ExtendedKey::Break), std::nullopt},
    };
    // clang-format on
    std::string text = formatLogHeader(header);
    // This must hold before the events are added, since the check after them skips exactly
    // kHeader.size() characters to reach the event lines.
    EXPECT_EQ(text, kHeader);
    for (const auto& event : events) text += formatLogEvent(event);
    // Two events may share a moment, as at 1520; only a step back in time is refused. The arrival
    // is written only for the event that has one, and it is not later than the moment the key was
    // taken: 9820 against 9870.
    EXPECT_EQ(text.substr(kHeader.size()), "0 Space\n1520 ö\n1520 Modifier\n9870 Esc arrived 9820\n9999 Break\n");

    const LogParse parse = parseLog(text);
    ASSERT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
    EXPECT_EQ(parse.log->header.rules, 1);
    EXPECT_EQ(parse.log->header.start.hours, 17);
    EXPECT_EQ(parse.log->header.start.hundredths, 34);
    EXPECT_EQ(parse.log->events, events);
    EXPECT_EQ(parse.log->header.language, Language::Finnish);
}

// A game in English says so in its header, and reads back in English.
TEST(KeyLog, TheHeaderKeepsTheGamesLanguage) {
    // Numbers below ten are padded, so 9 hours and 5 minutes are written 09:05.
    const std::string text = formatLogHeader(LogHeader {1, TimeOfDay {9, 5, 0, 0}, Language::English});
    EXPECT_EQ(text, "torvo-log 2 rules 1 start 09:05:00.00 lang en\n");
    const LogParse parse = parseLog(text);
    ASSERT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
    EXPECT_EQ(parse.log->header.language, Language::English);
}

TEST(KeyLog, BadLogsAreRefusedWithTheirLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    // The rows join the header to literals with +, which needs a std::string rather than a
    // string_view.
    const std::string header(kHeader);
    // clang-format off
    const Case cases[] = {
        {"", 1, "the log is empty"},
        {"hello\n", 1, "not a Torvo log"},
        {"\x89PNG\r\n\x1a\n", 1, "not a Torvo log"},
        {"torvo-log 2 rules 1 start 17:40:12.34 lang fi", 1, "not a Torvo log"},
        {"torvo-log 3 rules 1 start 17:40:12.34 lang fi\n", 1, "the log's format is version 3, newer than this release reads"},
        {"torvo-log 2 torvo 1.2 start 17:40:12.34 lang fi\n", 1, "not a Torvo log"},
        {"torvo-log 1 rules 1 start 17:40:12.34 lang fi\n", 1, "not a Torvo log"},
        {"torvo-log 2 rules 2 start 17:40:12.34 lang fi\n", 1,
         "the game in it follows the rules 2, newer than this release's 1: a later release of Torvo plays it"},
        {"torvo-log 2 rules 0 start 17:40:12.34 lang fi\n", 1, "the rules 0 are not a number"},
        {"torvo-log 2 rules x start 17:40:12.34 lang fi\n", 1, "the rules x are not a number"},
        {"torvo-log 2 rules 1 start 17:40:12.34\n", 1, "not a Torvo log"},
        {"torvo-log 2 rules 1 start 17:40:12.34 lang sv\n", 1, "the game's language sv is neither fi nor en"},
        {"torvo-log 1 torvo 1.2.1 start 17:40:12.34 lang fi\n", 1,
         "the log is of Torvo 1.2.1, whose rules this release does not know"},
        {"torvo-log 2 rules 1 start 25:40:12.34 lang fi\n", 1, "the time of day at the start is not HH:MM:SS.hh"},
        {header + "10 a\n20 En\n30 b\n", 3, "no key is named En"},
        {header + "10 a\n" + std::string(70000, 'x') + "\n", 3, "the line is far too long for a log"},
        {header + "10 a\n" + std::string(70000, '\0'), 3, "the line is far too long for a log"},
        {std::string(70000, '\0'), 1, "not a Torvo log"},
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
    // clang-format on
    // Told in the language of the game that reads the log.
    setLanguage(Language::English);
    for (const Case& row : cases) {
        // Some rows run to 70000 characters, so only their start goes into the trace.
        SCOPED_TRACE(row.text.substr(0, 80));
        const LogParse parse = parseLog(row.text);
        EXPECT_FALSE(parse.log);
        EXPECT_EQ(parse.error.line, row.line);
        EXPECT_EQ(parse.error.message, row.message);
    }
    // The message is worded while the log is parsed, so the language has to be set before the
    // parseLog calls of the next table. It stays Finnish when the test ends.
    setLanguage(Language::Finnish);
    // clang-format off
    const Case finnish[] = {
        {"torvo-log 1 torvo 1.1 start 17:40:12.34 lang fi\n", 1,
         "loki on Torvon versiosta 1.1, jonka sääntöjä tämä julkaisu ei tunne"},
        {"torvo-log 2 rules 2 start 17:40:12.34 lang fi\n", 1,
         "sen peli noudattaa sääntöjä 2, uudempia kuin tämän julkaisun 1: Torvon myöhempi julkaisu pelaa sen"},
        {"torvo-log 3 rules 1 start 17:40:12.34 lang fi\n", 1,
         "lokin muoto on versiota 3, uudempaa kuin tämä julkaisu lukee"},
        {header + "10 a\n" + std::string(70000, 'x') + "\n", 3, "rivi on aivan liian pitkä lokiksi"},
    };
    // clang-format on
    for (const Case& row : finnish) {
        SCOPED_TRACE(row.text.substr(0, 80));
        const LogParse parse = parseLog(row.text);
        EXPECT_EQ(parse.error.line, row.line);
        EXPECT_EQ(parse.error.message, row.message);
    }
}

// The log that 1.2 wrote reads on as the game of the first rules.
TEST(KeyLog, TheFirstFormatsHeaderReadsAsTheFirstRules) {
    // The first format names a release where the second has its rules, and 1.2 is taken as rules
    // 1. Other releases in that place, such as 1.1 and 1.2.1, are refused in the table above.
    const LogParse parse = parseLog(std::string(kFirstFormatHeader) + "10 a\n");
    ASSERT_TRUE(parse.log) << parse.error.message;
    EXPECT_EQ(parse.log->header.rules, 1);
    EXPECT_EQ(parse.log->header.start.minutes, 40);
    EXPECT_EQ(parse.log->events.size(), 1u);
}

// A crash or a power cut leaves the last line cut short, or padded with
// zeros by the file system: the log reads up to its last whole line and
// says which line was left out. Read in pieces of any size, every log reads
// the same as whole.
TEST(KeyLog, ACutLastLineIsLeftOutAndTheLogReadsUpToTheLineBefore) {
    struct Case {
        std::string text;
        std::size_t events;
        int cutLine;
    };
    const std::string header(kHeader);
    // "30 Enter" after these lines is left out too, although the key's name is complete: without
    // its newline, a line can't be told from one cut short.
    const std::string twoKeys = header + "10 a\n20 b\n";
    // clang-format off
    const Case cases[] = {
        {twoKeys, 2, 0},
        {twoKeys + "30 En", 2, 4},
        {twoKeys + "30 Enter", 2, 4},
        {twoKeys + "3", 2, 4},
        {twoKeys + std::string(4096, '\0'), 2, 4},
        {header + "10 a\n20" + std::string(100, '\0'), 1, 3},
        {header + "1", 0, 2},
        {header, 0, 0},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text.substr(0, 60));
        // Pieces of one byte put a break at every place in the text, and pieces of seven put
        // breaks at shifting places within the lines. The reader must carry an unfinished line
        // over from one piece to the next.
        for (std::size_t pieceSize : {row.text.size(), std::size_t {1}, std::size_t {7}}) {
            LogReader reader;
            for (std::size_t at = 0; at < row.text.size(); at += pieceSize) {
                // substr shortens the last piece when fewer than pieceSize bytes are left.
                reader.read(std::string_view(row.text).substr(at, pieceSize));
            }
            // Only here is it known that no more bytes come, so a rest without a newline is now a
            // cut line and not one still being read.
            const LogParse parse = reader.finish();
            ASSERT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
            EXPECT_EQ(parse.log->events.size(), row.events);
            EXPECT_EQ(parse.cutLine, row.cutLine);
            // There is one end for the header and one for each event, as byte offsets just past
            // the newline. The header has 46 bytes and "10 a" with its newline 5, so two keys give
            // 46, 51 and 56.
            ASSERT_EQ(parse.lineEnds.size(), row.events + 1);
            EXPECT_EQ(parse.lineEnds[0], header.size());
            // The last end is the length of the log without its cut line. For "10 a" followed by
            // "20" and zeros it is 51, which drops both the digits and the padding.
            const std::uint64_t whole = parse.lineEnds.back();
            EXPECT_EQ(row.text.substr(0, whole), twoKeys.substr(0, whole));
            EXPECT_EQ(row.text[whole - 1], '\n');
        }
    }
}

// A header alone is a whole log with no events, as left by a game stopped before its first key. An
// empty text, by contrast, is refused.
TEST(KeyLog, AGameKilledBetweenLinesLeavesALogThatReads) {
    EXPECT_TRUE(parseLog(std::string(kHeader)).log);
    EXPECT_TRUE(parseLog(std::string(kHeader) + "10 a\n").log);
}

}  // namespace
}  // namespace torvo
