// The notice that stands in for the game on a screen smaller than 80×25,
// which the terminal and the Windows console both show: when it is due,
// and its words wrapped to the screen's width and cut at its height.

#include <gtest/gtest.h>

#include <algorithm>

#include "console/language.hpp"
#include "console/too_small_notice.hpp"

namespace torvo {
namespace {

TEST(TooSmallNotice, IsDueWhenEitherSideIsShortOfTheGamesScreen) {
    struct Case {
        int rows;
        int columns;
        bool fits;
    };
    for (const Case& size : {Case {25, 80, true}, Case {60, 200, true}, Case {24, 80, false}, Case {25, 79, false},
                             Case {1, 1, false}, Case {0, 0, true}, Case {0, 79, false}, Case {24, 0, false}}) {
        EXPECT_EQ(screenFitsGame(size.rows, size.columns), size.fits) << size.rows << "×" << size.columns;
    }
}

TEST(TooSmallNotice, ItsWordsWrapToTheWidthAndStopAtTheHeight) {
    const std::string whole = "Torvo tarvitsee vähintään 80×25 merkin päätteen.";
    const auto characters = [](const std::string& utf8) {
        return std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
    };
    EXPECT_EQ(tooSmallNoticeLines(24, 80), std::vector<std::string> {whole});
    EXPECT_EQ(tooSmallNoticeLines(0, 0), std::vector<std::string> {whole});
    for (const int columns : {40, 20, 16, 10}) {
        SCOPED_TRACE(columns);
        const std::vector<std::string> lines = tooSmallNoticeLines(25, columns);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(characters(line), columns) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, whole);
    }
    EXPECT_EQ(tooSmallNoticeLines(2, 10), (std::vector<std::string> {"Torvo", "tarvitsee"}));
}

// An English game's notice is English, wrapped the same way, on a terminal
// and on a Windows console alike.
TEST(TooSmallNotice, SpeaksTheGamesLanguage) {
    setLanguage(Language::English);
    EXPECT_EQ(tooSmallNoticeLines(24, 80),
              std::vector<std::string> {"Torvo needs a terminal of at least 80×25 characters."});
    EXPECT_EQ(tooSmallNoticeLines(3, 20),
              (std::vector<std::string> {"Torvo needs a", "terminal of at least", "80×25 characters."}));
    EXPECT_EQ(tooSmallNoticeLines(24, 80, NoticeScreen::ConsoleWindow),
              std::vector<std::string> {"Torvo needs a console window of at least 80×25 characters."});
    setLanguage(Language::Finnish);
}

// A Windows console is a console window to its users, not a terminal.
TEST(TooSmallNotice, AConsoleWindowIsNamedAsSuch) {
    EXPECT_EQ(tooSmallNoticeLines(24, 80, NoticeScreen::ConsoleWindow),
              std::vector<std::string> {"Torvo tarvitsee vähintään 80×25 merkin konsoli-ikkunan."});
    EXPECT_EQ(tooSmallNoticeLines(24, 30, NoticeScreen::ConsoleWindow),
              (std::vector<std::string> {"Torvo tarvitsee vähintään", "80×25 merkin konsoli-ikkunan."}));
}

TEST(KeysBehindNotice, KeysWaitWhileTheNoticeStandsAndThenComeInOrder) {
    const KeyEvent a = KeyEvent::press(Key::of('a'));
    const KeyEvent b = KeyEvent::press(Key::of('b'));
    const KeyEvent ctrlC = KeyEvent::press(Key::of(Key::kCtrlC));
    KeysBehindNotice keys;
    EXPECT_FALSE(keys.takeForGame());
    keys.add(a);
    keys.setNoticeShown(true);
    keys.add(b);
    keys.add(ctrlC);
    EXPECT_FALSE(keys.readyForGame());
    EXPECT_FALSE(keys.takeForGame());
    // The host may still look at the first, for a key of its own.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.first(), a);

    keys.setNoticeShown(false);
    EXPECT_TRUE(keys.readyForGame());
    for (const KeyEvent& expected : {a, b, ctrlC}) EXPECT_EQ(keys.takeForGame(), expected);
    EXPECT_FALSE(keys.takeForGame());
    EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace torvo
