/*
 * Walks the bank hall and its cash machine, from the card and the PIN through the machine's menu
 * to the account, a withdrawal and the returned card. step runs one scene and yields the scene
 * that follows, which suits the tables of answers; play keeps following scenes until the script is
 * used up, which suits screens and whole visits. The cases of a table share the fixture's one game
 * and host, so each must supply exactly the keys its scene reads, and pauses inside a table are
 * measured as differences of the host's clock.
 */
#include "game/scenes/town/bank_hall.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "support/scene_fixture.hpp"
#include "game/scenes/town/bank_manager.hpp"

namespace torvo {
namespace {

using testing::blankFrom;
using testing::dump;
using testing::kHeaderBar;
using testing::textAt;
using testing::ticks;

class BankHallTest : public testing::SceneTest {
protected:
    void expectLogo() {
        const Screen& s = screen();
        testing::expectSpans(s, testing::screens::kCashMachineLogo);
        EXPECT_TRUE(textAt(s, 7, 52, "  "));
        EXPECT_TRUE(blankFrom(s, 7, 55));
    }
    // Every machine screen after the card screen has the logo and no bar.
    void expectMachineScreen() {
        expectLogo();
        for (int row : {1, 2, 3}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    }
    void withBalances(float cash, float ownBalance) {
        // Starting from a full reset keeps one withdrawal from carrying into the next case, since
        // the table runs on a single game.
        resetGameState(game.state);
        game.state.cash = cash;
        game.state.ownBalance = ownBalance;
    }
};

TEST_F(BankHallTest, HallShowsItsMenu) {
    play(bankHallScene);
    const Screen& s = screen();
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    testing::expectSpans(s, testing::screens::kBankHall);
    EXPECT_TRUE(blankFrom(s, 6));
    EXPECT_TRUE(blankFrom(s, 8));
    EXPECT_EQ(s.cursorRow(), 9);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.foreground(), color::kLightGrey);
}

TEST_F(BankHallTest, HallChoices) {
    // Blanks around the answer are dropped, so " 1 " opens the machine, but the rest is compared
    // as text and not as a number: "01" only shows the hall again.
    const struct {
        const char* line;
        Scene next;
    } cases[] = {
        {"0", homeScene},    {"1", cashMachineScene}, {"2", bankManagerScene}, {" 1 ", cashMachineScene},
        {"", bankHallScene}, {"3", bankHallScene},    {"01", bankHallScene},   {"Pois", bankHallScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        host.type(std::string(c.line) + "\r");
        EXPECT_EQ(step(bankHallScene), c.next);
    }
}

TEST_F(BankHallTest, CardScreenHasTheBarTheTitleAndTheLogo) {
    play(cashMachineScene);
    const Screen& s = screen();
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    EXPECT_TRUE(textAt(s, 2, 1, "1 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 3, "Pankkiautomaatille", color::kLightGrey));
    expectLogo();
    EXPECT_TRUE(textAt(s, 14, 35, "Anna kortti", color::kLightGrey));

    // The play above ended at this wait, so step draws the card screen anew. An extended key shows
    // that the wait isn't for a character.
    host.press(Key::of(ExtendedKey::F1));  // any key gives the card
    EXPECT_EQ(step(cashMachineScene), cashMachinePinScene);
}

TEST_F(BankHallTest, PinIsTheWholeLine) {
    // Surrounding blanks and a pair of enclosing quotes are dropped before the comparison. What is
    // left must be 2608 exactly: an extra digit, a missing one or a second word sends the player
    // back to the hall.
    const struct {
        const char* line;
        bool right;
    } cases[] = {
        {"2608", true}, {"  2608 ", true}, {"26080", false}, {"2608 1", false},
        {"260", false}, {"608", false},    {"", false},      {"\"2608\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        host.type(std::string(c.line) + "\r");
        const Duration before = host.elapsed();
        EXPECT_EQ(step(cashMachinePinScene), c.right ? cashMachineMenuScene : bankHallScene);
        expectMachineScreen();
        EXPECT_TRUE(textAt(screen(), 14, 30, "Anna tunnusluku ", color::kLightGrey));
        if (c.right) {
            EXPECT_TRUE(textAt(screen(), 15, 30, "Tunnusluku oikein.", color::kLightGrey));
        } else {
            EXPECT_TRUE(textAt(screen(), 15, 30, "Väärä tunnusluku."_cp, color::kLightGrey));
        }
        // The message stands for 55 ticks whether the PIN was right or wrong. The clock is read
        // before each step because it runs on over the whole table.
        EXPECT_EQ(host.elapsed() - before, ticks(55));
    }
}

TEST_F(BankHallTest, WrongPinStartsAgainFromTheCard) {
    // After the wrong 1234 the hall reads the second 1, and the machine asks for the card again
    // and not straight for the PIN.
    host.type("1\r 1234\r1\r");
    play(bankHallScene);
    EXPECT_TRUE(textAt(screen(), 14, 35, "Anna kortti", color::kLightGrey)) << dump(screen());
}

TEST_F(BankHallTest, MachineMenu) {
    play(cashMachineMenuScene);
    const Screen& s = screen();
    expectMachineScreen();
    testing::expectSpans(s, testing::screens::kCashMachineMenu);
    EXPECT_TRUE(blankFrom(s, 16));
    EXPECT_TRUE(blankFrom(s, 18));
    EXPECT_EQ(s.cursorRow(), 19);
    EXPECT_EQ(s.cursorColumn(), 30);
    EXPECT_EQ(s.foreground(), color::kLightGrey);
}

TEST_F(BankHallTest, MachineMenuChoices) {
    const struct {
        const char* line;
        Scene next;
    } cases[] = {
        {"1", accountInfoScene},     {"2", withdrawalScene},         {"", cashMachineMenuScene},
        {"3", cashMachineMenuScene}, {"2608", cashMachineMenuScene}, {"00", cashMachineMenuScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        host.type(std::string(c.line) + "\r");
        EXPECT_EQ(step(cashMachineMenuScene), c.next);
    }
}

TEST_F(BankHallTest, LeavingTheMachineReturnsTheCard) {
    host.type("0\r");
    play(cashMachineMenuScene);
    expectMachineScreen();
    EXPECT_TRUE(textAt(screen(), 14, 35, "Ota kortti", color::kLightGrey));
    EXPECT_TRUE(blankFrom(screen(), 19));

    host.type("0\r ");
    EXPECT_EQ(step(cashMachineMenuScene), bankHallScene);
}

TEST_F(BankHallTest, AccountScreenEndsTheBalanceWithALineEnd) {
    game.state.ownBalance = 99.5f;
    play(accountInfoScene);
    const Screen& s = screen();
    expectMachineScreen();
    EXPECT_TRUE(textAt(s, 14, 30, "Tilin käyttöoikeus: Torvo Saarikangas"_cp, color::kLightGrey));
    EXPECT_TRUE(textAt(s, 15, 30, "Tilin numero: 7407", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 16, 30, "Tilin saldo: 99.5 ", color::kLightGrey));
    // The line end puts the cursor in column 1, away from column 30 where the text began.
    EXPECT_EQ(s.cursorRow(), 17);
    EXPECT_EQ(s.cursorColumn(), 1);

    host.type(" ");
    EXPECT_EQ(step(accountInfoScene), cashMachineMenuScene);
}

TEST_F(BankHallTest, WithdrawalScreenReadsTheAmountBeforeItsUnit) {
    play(withdrawalScene);
    const Screen& s = screen();
    expectMachineScreen();
    EXPECT_TRUE(textAt(s, 14, 30, "Tililläsi on rahaa 100 markkaa."_cp, color::kLightGrey));
    EXPECT_TRUE(textAt(s, 16, 30, "Noston määrä      markkaa"_cp, color::kLightGrey));
    EXPECT_EQ(s.cursorRow(), 16);
    // The prompt "Noston määrä " is 13 columns wide from column 30, so typing begins at 43, in the
    // gap before the unit that is already on the screen.
    EXPECT_EQ(s.cursorColumn(), 43);
}

TEST_F(BankHallTest, WithdrawalTests) {
    const std::string_view notEnough = "Tililläsi ei ole tarpeeksi rahaa suorittaaksesi moisen noston."_cp;
    const std::string_view negative = "Negatiivisien määrien nostaminen on mahdotonta."_cp;
    const std::string_view done = "Nosto suoritettu.";
    // A withdrawal may take the balance down to exactly 0. An amount of 0 gets the not-enough
    // answer unless the account is empty, and a negative amount gets its own answer even on an
    // empty account. Refusals change neither sum.
    const struct {
        float balance;
        const char* amount;
        std::string_view answer;
        // Refusals start at column 10: the 62 characters of the longer one end at 71, while from
        // column 30 they would run past an 80-column row.
        int column;
        float cashAfter;  // from a pocket of 7 marks
        float balanceAfter;
    } cases[] = {
        {100, "100", done, 30, 107, 0},  // the whole balance at the start of a game
        {600, "600", done, 30, 607, 0},        {100, "0.5", done, 30, 7.5f, 99.5f},
        {100, "40", done, 30, 47, 60},         {0, "0", done, 30, 7, 0},  // nothing from nothing is allowed
        {100, "0", notEnough, 10, 7, 100},                                // nothing from something is not
        {100, "", notEnough, 10, 7, 100},                                 // an empty line reads as 0
        {100, "100.5", notEnough, 10, 7, 100}, {0, "1", notEnough, 10, 7, 0},
        {100, "-5", negative, 10, 7, 100},     {0, "-0.5", negative, 10, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("balance ") + std::to_string(c.balance) + ", amount \"" + c.amount + "\"");
        withBalances(7, c.balance);
        host.type(std::string(c.amount) + "\r");
        const Duration before = host.elapsed();
        EXPECT_EQ(step(withdrawalScene), cashMachineMenuScene);
        EXPECT_TRUE(textAt(screen(), 19, c.column, c.answer, color::kLightGrey));
        EXPECT_TRUE(blankFrom(screen(), 19, c.column + static_cast<int>(c.answer.size())));
        EXPECT_EQ(game.state.cash, c.cashAfter);
        EXPECT_EQ(game.state.ownBalance, c.balanceAfter);
        EXPECT_EQ(host.elapsed() - before, ticks(55));
    }
}

// The road of a whole visit: the card, the PIN, a withdrawal of everything,
// a look at the emptied account, the card back, and the hall again.
TEST_F(BankHallTest, VisitThatEmptiesTheAccount) {
    game.state.ownBalance = 600;
    // Key by key: 1 and a blank give the card, 2608 is the PIN, 2 and 600 withdraw, 1 and a blank
    // show the account, 0 and a blank take the card back.
    host.type("1\r 2608\r2\r600\r1\r 0\r ");
    play(bankHallScene);
    EXPECT_EQ(game.state.cash, 600);
    EXPECT_EQ(game.state.ownBalance, 0);
    EXPECT_TRUE(textAt(screen(), 2, 3, "Pankkiin", color::kBrightWhite)) << dump(screen());
    // Two pauses pass, one after the PIN and one after the withdrawal; waiting for keys costs no
    // time on this clock.
    EXPECT_EQ(host.elapsed(), ticks(2 * 55));
}

}  // namespace
}  // namespace torvo
