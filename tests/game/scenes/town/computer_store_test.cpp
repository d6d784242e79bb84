#include "game/scenes/town/computer_store.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "game/scenes/frontend/title.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "support/scene_fixture.hpp"

namespace torvo {
namespace {

using testing::blankFrom;
using testing::dump;
using testing::kHeaderBar;
using testing::textAt;

const std::string_view kWelcome = "Myyjät ja vanhempasi toivottavat sinut tervetulleeksi tetokoneliikkeeseen."_cp;
const std::string_view kWon = "Olet päässyt Torvon läpi! "_cp;

class ComputerStoreTest : public testing::SceneTest {
protected:
    ComputerStoreTest() {
        game.playerName = "Pelaaja";
        game.state.cash = 2000;
    }
    // The play-again block from the question on: the question in its
    // colour, "1 " on the row below the two empty ones, and the fixed rows
    // 14 to 17 for the rest.
    void expectPlayAgain(int questionRow, int questionColor) {
        const Screen& s = screen();
        EXPECT_TRUE(blankFrom(s, questionRow - 1));
        EXPECT_TRUE(textAt(s, questionRow, 1, "Haluatko pelata uudelleen?", questionColor));
        EXPECT_TRUE(blankFrom(s, questionRow, 27));
        EXPECT_TRUE(blankFrom(s, questionRow + 1));
        EXPECT_TRUE(textAt(s, 14, 3, "Ehdottomasti", color::kLightGrey));
        EXPECT_TRUE(textAt(s, 15, 1, "0 En todellakaan", color::kRed));
        EXPECT_TRUE(blankFrom(s, 16));
        EXPECT_EQ(s.cursorRow(), 17);
        EXPECT_EQ(s.cursorColumn(), 1);
        EXPECT_EQ(s.foreground(), color::kLightGrey);
    }
};

TEST_F(ComputerStoreTest, LessThanTheGoalIsRefused) {
    for (float cash : {0.0f, 1999.5f, 1999.99f}) {
        SCOPED_TRACE(cash);
        game.state.cash = cash;
        const GameState before = game.state;
        play(computerStoreScene);
        EXPECT_TRUE(textAt(screen(), 2, 1, "8 ", color::kYellow));
        EXPECT_TRUE(textAt(screen(), 2, 3, "Tietokoneliikkeeseen", color::kBrightWhite));
        EXPECT_TRUE(textAt(screen(), 4, 1, "Ennen kuin pääset tietokoneliikkeeseen sinun on kerättävä rahat."_cp,
                           color::kLightGrey));
        EXPECT_TRUE(blankFrom(screen(), 5));

        host.type(" ");
        EXPECT_EQ(step(computerStoreScene), homeScene);
        EXPECT_EQ(game.state, before);
    }
}

TEST_F(ComputerStoreTest, TheGoalWinsAndKeepsTheMoney) {
    for (float cash : {2000.0f, 2000.5f, 5000.0f}) {
        SCOPED_TRACE(cash);
        game.state.cash = cash;
        play(computerStoreScene);
        const Screen& s = screen();
        EXPECT_TRUE(textAt(s, 2, 3, "Tietokoneliikkeeseen", color::kBrightWhite));
        EXPECT_TRUE(textAt(s, 4, 1, kWelcome, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 5));
        EXPECT_TRUE(textAt(s, 6, 1, "Onneksi olkoon Pelaaja!", color::kLightBlue));
        EXPECT_TRUE(blankFrom(s, 6, 24));
        EXPECT_TRUE(textAt(s, 7, 1, kWon, color::kLightBlue));
        EXPECT_TRUE(blankFrom(s, 8));
        EXPECT_TRUE(textAt(s, 9, 1, "Kirjoita nimesi ", color::kLightRed));
        EXPECT_EQ(s.cursorRow(), 9);
        EXPECT_EQ(s.cursorColumn(), 17);
        EXPECT_EQ(game.state.cash, cash);
    }
}

TEST_F(ComputerStoreTest, TypedNameIsDiscarded) {
    for (const char* name : {"", "Matti", "Pelaaja"}) {
        SCOPED_TRACE(name);
        host.type(std::string(name) + "\r");
        play(computerStoreScene);
        EXPECT_TRUE(blankFrom(screen(), 10));
        expectPlayAgain(11, color::kLightRed);
        EXPECT_TRUE(textAt(screen(), 14, 1, "1 ", color::kYellow));
        EXPECT_TRUE(textAt(screen(), 6, 1, "Onneksi olkoon Pelaaja!", color::kLightBlue));
        EXPECT_EQ(game.playerName, "Pelaaja");
    }
}

TEST_F(ComputerStoreTest, AnswerDecidesWherePlayGoes) {
    const struct {
        const char* script;
        Scene next;
    } cases[] = {
        {"\r0\r", farewellScene},    {"\r1\r", titleScene},
        {"\r 1 \r", titleScene},     {"Matti\r2\r\r00\r1\r", titleScene},
        {"\r2\r0\r", farewellScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        host.type(c.script);
        EXPECT_EQ(step(computerStoreScene), c.next);
        EXPECT_EQ(game.playerName, "Pelaaja");
        EXPECT_EQ(game.state.cash, 2000);
    }
}

// Any other answer asks again below itself without clearing the screen:
// the block starts on row 18, in the light grey of the answer, and the
// cursor move puts "Ehdottomasti" and what follows back on rows 14 to 17,
// so every further repeat lands on the same rows.
TEST_F(ComputerStoreTest, OtherAnswersAskAgainBelowThePreviousOne) {
    for (const char* answer : {"2", "", "00", "Ehdottomasti"}) {
        SCOPED_TRACE(answer);
        host.type(std::string("\r") + answer + "\r");
        play(computerStoreScene);
        expectPlayAgain(19, color::kLightGrey);
        EXPECT_TRUE(textAt(screen(), 22, 1, "1 ", color::kYellow));
        EXPECT_TRUE(blankFrom(screen(), 23));
        // Nothing was cleared: the first question and the bar still stand.
        EXPECT_TRUE(textAt(screen(), 11, 1, "Haluatko pelata uudelleen?", color::kLightRed));
        EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));

        host.type(std::string("\r") + answer + "\r" + answer + "\r");
        play(computerStoreScene);
        expectPlayAgain(19, color::kLightGrey);
        EXPECT_TRUE(textAt(screen(), 22, 1, "1 ", color::kYellow));
    }
}

// A repeat that starts low enough runs the block into row 24, and the line
// ends there scroll the screen; the fixed rows of the cursor move hold.
TEST_F(ComputerStoreTest, RepeatThatReachesRowTwentyFourScrolls) {
    // "1,2" is asked for again two rows lower, so the answer ends on row 20.
    host.type("\r1,2\r2\r");
    play(computerStoreScene);
    const Screen& s = screen();
    EXPECT_EQ(s.scrollCount(), 2u);
    EXPECT_TRUE(blankFrom(s, 1));
    EXPECT_TRUE(textAt(s, 2, 1, kWelcome, color::kLightGrey));
    EXPECT_TRUE(textAt(s, 17, 1, "Redo from start", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 20, 1, "Haluatko pelata uudelleen?", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 23, 1, "1 ", color::kYellow));
    EXPECT_TRUE(blankFrom(s, 24));
    EXPECT_TRUE(textAt(s, 14, 3, "Ehdottomasti", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 15, 1, "0 En todellakaan", color::kRed));
    EXPECT_EQ(s.cursorRow(), 17);
    EXPECT_EQ(s.cursorColumn(), 1);
}

// A name that does not fit behind "Onneksi olkoon " starts a row lower and
// pushes everything after it down, except what the cursor move of
// "Ehdottomasti" puts back on rows 14 to 17.
TEST_F(ComputerStoreTest, LongNamePushesTheRowsDown) {
    const struct {
        std::size_t length;
        int exclamationRow;
        int exclamationColumn;
        int rowsPushed;
    } cases[] = {
        {65, 7, 1, 1},   // ends in column 80, so "!" goes to the next row
        {70, 7, 71, 1},  // does not fit, so it starts on row 7
        {100, 8, 21, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        game.playerName = std::string(c.length, 'N');
        host.type("\r");
        play(computerStoreScene);
        const Screen& s = screen();
        EXPECT_TRUE(textAt(s, 6, 1, "Onneksi olkoon ", color::kLightBlue));
        EXPECT_TRUE(textAt(s, c.exclamationRow, c.exclamationColumn, "!", color::kLightBlue));
        EXPECT_TRUE(textAt(s, 7 + c.rowsPushed, 1, kWon, color::kLightBlue));
        EXPECT_TRUE(textAt(s, 9 + c.rowsPushed, 1, "Kirjoita nimesi ", color::kLightRed));
        EXPECT_TRUE(textAt(s, 11 + c.rowsPushed, 1, "Haluatko pelata uudelleen?", color::kLightRed));
        EXPECT_TRUE(textAt(s, 14, 3, "Ehdottomasti", color::kLightGrey));
        EXPECT_TRUE(textAt(s, 15, 1, "0 En todellakaan", color::kRed));
        EXPECT_EQ(s.cursorRow(), 17);
        EXPECT_EQ(s.cursorColumn(), 1);
    }
}

// "1" starts the program over: the title, a new name, and a main menu that
// puts every reward of the game back on offer.
TEST_F(ComputerStoreTest, SecondGameStartsFromTheStartingValues) {
    GameState& state = game.state;
    state.cash = 5000;
    state.ownBalance = 0;
    state.motherBalance = 0;
    state.friendBalance = 1000;
    for (float* flag :
         {&state.hasCandy, &state.hasChips, &state.hasComic, &state.hasToiletBrush, &state.friendBrushed,
          &state.hasMousetrap, &state.mousetrapUsed, &state.hasMatches, &state.friendBurned, &state.friendRobbed,
          &state.allowanceTaken, &state.candyMoneyTaken, &state.loanTaken, &state.cleaningPaid, &state.quizTaken}) {
        *flag = kYes;
    }

    host.type("\r1\r");                  // the store: the name, play again
    host.type(" Toinen\r ");             // the title, the new name, the greeting
    host.type("1\r");                    // the main menu: start
    host.type("7\r 2\r 1\r 2\r  ");      // the quiz, passed
    host.type("1\rkiitos\r ");           // the mother
    host.type("2\r ");                   // the father
    host.type("5\r2\r1\r 2\r 0\r 0\r");  // the loan, the cleaning, out of the bank
    play(computerStoreScene);

    EXPECT_EQ(game.playerName, "Toinen");
    GameState expected;
    resetGameState(expected);
    expected.cash = 100 + 50 + 20 + 300 + 70;
    expected.quizTaken = expected.allowanceTaken = expected.candyMoneyTaken = kYes;
    expected.loanTaken = expected.cleaningPaid = kYes;
    EXPECT_EQ(state, expected) << dump(screen());
    EXPECT_TRUE(textAt(screen(), 10, 1, "Olet kotonasi. Mitä teet?"_cp, color::kLightGrey)) << dump(screen());
}

}  // namespace
}  // namespace torvo
