/*
 * Plays the talks with the bank manager: a loan and a cleaning job that each pay once, two
 * compliments, leaving, and a robbery that ends the program. An answer at the menu draws its own
 * screen within bankManagerScene, and one more key decides the step to the next scene. Leaving out
 * that last key freezes the screen for inspection, and supplying it lets step report where the
 * game goes. The loan and the cleaning job pay at different moments, so the point where a script
 * stops matters.
 */
#include "game/scenes/town/bank_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "support/scene_fixture.hpp"
#include "game/scenes/town/bank_hall.hpp"

namespace torvo {
namespace {

using testing::blankFrom;
using testing::dump;
using testing::kHeaderBar;
using testing::PlayResult;
using testing::textAt;
using testing::ticks;

class BankManagerTest : public testing::SceneTest {
protected:
    // An option's screen repeats its menu line as the title.
    void expectTitle(const char* key, std::string_view text) {
        EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(screen(), 2, 1, std::string(key) + " ", color::kYellow));
        EXPECT_TRUE(textAt(screen(), 2, 3, text, color::kLightGrey));
    }
    void expectLines(int firstRow, std::initializer_list<std::string_view> lines) {
        int row = firstRow;
        for (std::string_view line : lines) {
            EXPECT_TRUE(textAt(screen(), row, 1, line, color::kLightGrey));
            // CP437 uses one byte for each character, ä and ö included, so size() is the width in
            // columns and the blank check begins right after the text.
            EXPECT_TRUE(blankFrom(screen(), row, 1 + static_cast<int>(line.size())));
            ++row;
        }
    }
    // The screen as the terminal showed it at a moment of the virtual clock.
    const Screen& shownAt(Duration moment) {
        // Walks the recorded frames, which have to be in time order, and keeps the last one not
        // later than the moment. The result refers to that recorded frame, so read it before the
        // game runs on.
        const Screen* shown = nullptr;
        for (const auto& frame : host.frames()) {
            if (frame.time <= moment) shown = &frame.screen;
        }
        EXPECT_NE(shown, nullptr);
        // EXPECT_NE doesn't stop the test, so the current screen stands in when no frame is early
        // enough.
        return shown ? *shown : screen();
    }
};

TEST_F(BankManagerTest, MenuScreen) {
    play(bankManagerScene);
    const Screen& s = screen();
    EXPECT_TRUE(textAt(s, 2, 1, "2 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 3, "Pankinjohtajan huoneeseen", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 4, 1, "Menet johtajan huoneeseen.", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 5, 1, "Hän kysyy sinulta mitä asiaa sinulla on."_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 6));
    const struct {
        int row;
        const char* key;
        std::string_view text;
    } options[] = {
        {7, "1 ", "Haluaisin lainaa printteriä varten"_cp},         {8, "2 ", "Haluaisin siivota toimistosi"},
        {9, "3 ", "Tämä on ryöstö, kädet ylös ja rahat tänne!"_cp}, {10, "4 ", "Pankkinne on todella loistava"},
        {11, "5 ", "Vaimonne on todella kaunis tänään"_cp},
    };
    for (const auto& option : options) {
        EXPECT_TRUE(textAt(s, option.row, 1, option.key, color::kYellow));
        EXPECT_TRUE(textAt(s, option.row, 3, option.text, color::kLightGrey));
    }
    EXPECT_TRUE(blankFrom(s, 12));
    // The way out is red as a whole line, where the options above have a yellow key and grey text.
    EXPECT_TRUE(textAt(s, 13, 1, "0 Äh, taisin eksyä"_cp, color::kRed));
    EXPECT_TRUE(blankFrom(s, 14));
    EXPECT_EQ(s.cursorRow(), 15);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.foreground(), color::kLightGrey);
}

TEST_F(BankManagerTest, ChoicesThatChangeNothing) {
    // Options 4 and 5 appear twice in a row to show that repeating a compliment brings no change
    // either. Rejected answers have no blank after the Enter, because the menu comes back without
    // waiting for a key.
    const struct {
        const char* script;
        Scene next;
    } cases[] = {
        {"\r", bankManagerScene},   {"6\r", bankManagerScene},  {"01\r", bankManagerScene}, {"4\r ", bankManagerScene},
        {"4\r ", bankManagerScene}, {"5\r ", bankManagerScene}, {"5\r ", bankManagerScene}, {"0\r ", bankHallScene},
    };
    const GameState before = game.state;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        host.type(c.script);
        EXPECT_EQ(step(bankManagerScene), c.next);
        EXPECT_EQ(game.state, before);
    }
}

TEST_F(BankManagerTest, Compliments) {
    host.type("4\r");
    play(bankManagerScene);
    expectTitle("4", "Pankkinne on todella loistava");
    expectLines(4, {"Kehut pankinjohtajalle hänen pankkiaan. Hän kiittää ja sanoo, että"_cp,
                    "tuo on todella vanha konsti kerjätä rahaa, mutta ei tipu."_cp});

    host.type(" 5\r");
    play(bankManagerScene);
    expectTitle("5", "Vaimonne on todella kaunis tänään"_cp);
    expectLines(4, {"Sanot pankinjohtajalle, että hänen vaimo on todella kaunis."_cp,
                    "Pankinjohtaja kommentoi tähän, että niin on."_cp});
}

TEST_F(BankManagerTest, LeavingHasARedTitle) {
    host.type("0\r");
    play(bankManagerScene);
    EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
    EXPECT_TRUE(textAt(screen(), 2, 1, "0 Äh, taisin eksyä"_cp, color::kRed));
    // All 18 characters of the title are red, so expectTitle with its yellow key doesn't apply,
    // and column 19 is the first that must be blank.
    EXPECT_TRUE(blankFrom(screen(), 2, 19));
    expectLines(4, {"Sanot pankinjohtajalle, että taisit eksyä ja lähdet pois."_cp});
}

TEST_F(BankManagerTest, LoanPaysOnce) {
    // Both visits end with 310: the first adds 300 to the 10 in the pocket and the second adds
    // nothing. The opening sentence breaks before its last word the second time, so the visits
    // can't share their lines.
    const struct {
        std::initializer_list<std::string_view> lines;
        float cashAfter;
        // clang-format off
    } visits[] = {
        {{"Sanot pankinjohtajalle, että tarvitset rahaa uutta printteriä varten."_cp,
          "Pankinjohtaja toteaa, että mikäs siinä. Ota tästä 300 poikaseni. Saat ne ilman"_cp, "korkoa."},
         310},
        // clang-format on
        {{"Sanot pankinjohtajalle, että tarvitset rahaa uutta printteriä"_cp, "varten.",
          "Pankinjohtaja sanoo, että olet saanut jo, etkä saa toista kertaa."_cp},
         310},
    };
    game.state.cash = 10;
    int visit = 0;
    for (const auto& v : visits) {
        SCOPED_TRACE(++visit);
        host.type("1\r");
        play(bankManagerScene);
        expectTitle("1", "Haluaisin lainaa printteriä varten"_cp);
        EXPECT_TRUE(blankFrom(screen(), 4));
        expectLines(5, v.lines);
        // No key has followed the Enter yet, so the loan is paid as its text appears, unlike the
        // cleaning money.
        EXPECT_EQ(game.state.cash, v.cashAfter);
        EXPECT_EQ(game.state.loanTaken, kYes);
    }
    host.type("1\r ");
    EXPECT_EQ(step(bankManagerScene), bankManagerScene);
    EXPECT_EQ(game.state.cash, 310);
}

TEST_F(BankManagerTest, CleaningPaysOnceAfterTheKey) {
    const std::string_view sweeping =
        "Käyt luudan varteen ja siivoat toimiston sukkelasti, lisäksi pyyhit vielä pölyt."_cp;
    game.state.cash = 10;

    // First time: during the pause only the first two lines stand.
    host.type("2\r");
    play(bankManagerScene);
    // This is one tick before the pause of 36 runs out, so the newest frame is still the one with
    // two lines.
    const Screen& duringPause = shownAt(ticks(35));
    EXPECT_TRUE(textAt(duringPause, 4, 1, "Sanot pankinjohtajalle, että voisit siivota hänen toimistosi. "_cp,
                       color::kLightGrey));
    EXPECT_TRUE(textAt(duringPause, 5, 1, "Pankinjohtaja sanoo, että mikäs siinä."_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(duringPause, 7));
    EXPECT_EQ(host.elapsed(), ticks(36));

    expectTitle("2", "Haluaisin siivota toimistosi");
    EXPECT_TRUE(blankFrom(screen(), 6));
    EXPECT_TRUE(textAt(screen(), 7, 1, sweeping, color::kLightGrey));
    EXPECT_TRUE(blankFrom(screen(), 8));
    expectLines(9, {"Pankinjohtaja sanoo, että teit hyvää työtä ja antaa sinulle 70 markkaa."_cp});
    // The pay waits for the key after its text.
    EXPECT_EQ(game.state.cash, 10);
    EXPECT_EQ(game.state.cleaningPaid, kNo);

    // The play above did not get the closing key, so this full visit is the first to pay: 10 + 70
    // = 80.
    host.type("2\r ");
    EXPECT_EQ(step(bankManagerScene), bankManagerScene);
    EXPECT_EQ(game.state.cash, 80);
    EXPECT_EQ(game.state.cleaningPaid, kYes);

    // Every later time: the whole text and the pause again, and no money.
    host.type("2\r");
    // The clock already holds the pauses of two visits, so only the difference gives this one's 36
    // ticks.
    const Duration before = host.elapsed();
    play(bankManagerScene);
    EXPECT_EQ(host.elapsed() - before, ticks(36));
    EXPECT_TRUE(
        textAt(screen(), 4, 1, "Sanot pankinjohtajalle, että voisit siivota hänen toimistosi. "_cp, color::kLightGrey));
    EXPECT_TRUE(textAt(screen(), 7, 1, sweeping, color::kLightGrey));
    EXPECT_TRUE(blankFrom(screen(), 8));
    expectLines(9, {"Pankinjohtaja sanoo, että teit hyvää työtä ja tervetuloa uudestaan. Hän"_cp,
                    "huomauttaa vielä, että sait viimekerralla niin paljon rahaa, että tällä kerralla"_cp,
                    "et saa yhtään."_cp});
    EXPECT_TRUE(blankFrom(screen(), 12));
    host.type("2\r ");
    EXPECT_EQ(step(bankManagerScene), bankManagerScene);
    EXPECT_EQ(game.state.cash, 80);
}

TEST_F(BankManagerTest, RobberyScreenThenTheEnding) {
    host.type("3\r");
    play(bankManagerScene);
    expectTitle("3", "Tämä on ryöstö, kädet ylös ja rahat tänne!"_cp);
    expectLines(4, {"Laitat käden taskuun ja olet näyttelevinäsi niin kuin sinulla olisi ase"_cp,
                    "taskussa ja huudat, että rahat tänne ja muuta perinteistä."_cp,
                    "Tämä ei kuitenkaan tehoa pankinjohtajaan, vaan hän painaa huoletta"_cp,
                    "hälytyssireenin laukaisijaan ja pian poliisit ovatkin paikalla ja"_cp,
                    "vievät sinut nuorisovankilaan."_cp});

    host.type("3\r ");
    EXPECT_EQ(step(bankManagerScene), robberyEnding);

    const Duration before = host.elapsed();
    EXPECT_EQ(step(robberyEnding), farewellScene);
    // The ending needs no key: it waits 91 ticks, about five seconds at 18.2 ticks a second, and
    // hands over to the farewell.
    EXPECT_EQ(host.elapsed() - before, ticks(91));
    expectTitle("3", "Tämä on ryöstö, kädet ylös ja rahat tänne!"_cp);
    expectLines(4, {"Riudut loppuikäsi vankilassa, koska yritit ryöstää pankin."_cp});
}

TEST_F(BankManagerTest, RobberyEndsTheProgramAtTheFarewell) {
    const GameState before = game.state;
    // The 2 goes from the hall to the manager, 3 starts the robbery and the blank leaves its text;
    // ending and farewell then run without keys until the program exits with status 0.
    host.type("2\r3\r ");
    const PlayResult result = play(bankHallScene);
    EXPECT_EQ(result.ending, PlayResult::Ending::Exited);
    EXPECT_EQ(result.exitStatus, 0);
    // The ending's five seconds, then the farewell's.
    EXPECT_EQ(host.elapsed(), ticks(2 * 91));
    EXPECT_TRUE(textAt(screen(), 5, 1, "Kiitos kun pelasit Torvoa.", color::kLightBlue)) << dump(screen());
    // The robbery leaves money and flags as they were, even on the way out.
    EXPECT_EQ(game.state, before);
}

}  // namespace
}  // namespace torvo
