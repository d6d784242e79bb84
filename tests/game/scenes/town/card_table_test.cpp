/*
 * Plays the card table scene on a scripted console, then checks the text screen and the game
 * state. A test sets the cash, picks a time of day that yields the cards it needs, types keys and
 * sits down. An empty result from sitDown means the script ran out at a wait, which leaves that
 * moment's screen to look at; a value is the scene that follows, with the money settled. Clock and
 * keys have to be in place before sitting down, and a test that needs both views plays a second
 * visit.
 */
#include "game/scenes/town/card_table.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "support/scene_fixture.hpp"
#include "game/scenes/town/clock_draws.hpp"
#include "game/scenes/town/shop.hpp"

namespace torvo::testing {
namespace {

// The helpers turn a draw into a card from 1 to this number, so it has to be the range the scene
// draws with. With another range the chosen time of day would give other cards.
constexpr int kCards = 13;
constexpr std::string_view kNoMoney = "SINULLA EI OLE RAHAA, JOTEN ET VOI PELATA";
constexpr std::string_view kLost = "Et voittanut mitään"_cp;

bool isLarge(int card) { return card >= 8; }
bool isSmall(int card) { return card <= 6; }
bool isSeven(int card) { return card == 7; }

// One visit to the table on a fresh game.
struct TableVisit : SceneRun {
    // Runs the table until the player leaves it; nothing when the script
    // ran out while it was waiting.
    std::optional<Next> sitDown() { return playOnce(cardTableScene); }

    // Sets the time of day so that the cards the visit will draw, one after
    // another, are of the wanted classes.
    ClockTime dealCards(const std::vector<DrawWanted>& cards) {
        // The search tries its draws on a copy, so the console's generator still stands where the
        // scene will pick it up. It has to run before the visit, since the cards depend on that
        // state as well as on the time.
        const ClockTime clock = clockForDraws(console.random(), kCards, cards);
        clock.setOn(host);
        return clock;
    }
};

void expectMoneyLines(const Screen& s, std::string_view cash, std::string_view stake, std::string_view winnings) {
    EXPECT_TRUE(textAt(s, 11, 8, " Rahat:" + std::string(cash) + "mk", color::kLightGreen));
    EXPECT_TRUE(textAt(s, 11, 29, "Panos:" + std::string(stake) + "mk", color::kLightGreen));
    EXPECT_TRUE(textAt(s, 11, 46, "Voitot:" + std::string(winnings) + "mk", color::kLightGreen));
}

// Checks what stays the same on the table. The inside of the frame is left to the callers, because
// money, cards and messages change there.
void expectTable(const Screen& s) {
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    EXPECT_TRUE(textAt(s, 2, 1, "P", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 2, "elaa korttia", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 2, 14));
    EXPECT_TRUE(blankFrom(s, 3));
    EXPECT_TRUE(textAt(s, 4, 1, "Menet vanhan papan luo, joka istuu eräässä nurkassa. Papan edessä on pöytä ja"_cp,
                       color::kLightGrey));
    EXPECT_TRUE(textAt(s, 5, 1, "sen päällä on korttipakka."_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 6));
    EXPECT_TRUE(
        textAt(s, 7, 1, "Tehtävänäsi on arvata onko pakan päällimmäinen kortti pieni (1-6) vai"_cp, color::kLightGrey));
    EXPECT_TRUE(textAt(s, 8, 1, "suuri (8-13). Jos kortti on 7 niin se ei ole kumpikaan.", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 9));

    // Six blanks and 63 blocks put the edge in columns 7 to 69, so the inside is 61 columns wide,
    // from 8 to 68. Taking element 0 works because the block character is one byte after
    // conversion.
    EXPECT_TRUE(textAt(s, 10, 1, "      " + std::string(63, "▄"_cp[0]), color::kLightBlue));
    EXPECT_TRUE(blankFrom(s, 10, 70));
    for (int row = 11; row <= 20; ++row) {
        SCOPED_TRACE("frame row " + std::to_string(row));
        EXPECT_TRUE(textAt(s, row, 1, "      ", color::kLightBlue));
        EXPECT_TRUE(textAt(s, row, 7, "█"_cp, color::kLightBlue));
        EXPECT_TRUE(textAt(s, row, 69, "█"_cp, color::kLightBlue));
        EXPECT_TRUE(blankFrom(s, row, 70));
    }
    EXPECT_TRUE(textAt(s, 21, 1, "      " + std::string(63, "▀"_cp[0]), color::kLightBlue));
    EXPECT_TRUE(blankFrom(s, 21, 70));
}

TEST(CardTableTest, TableShowsTheMoneyInsideTheFrameAndTheKeysBelowIt) {
    TableVisit visit;
    visit.game.state.cash = 10;
    ASSERT_FALSE(visit.sitDown());

    const Screen& s = visit.screen();
    SCOPED_TRACE(dump(s));
    expectTable(s);
    expectMoneyLines(s, " 10 ", " 1 ", " 0 ");
    EXPECT_TRUE(textAt(s, 12, 8, std::string(61, ' ')));
    EXPECT_TRUE(textAt(s, 22, 1, std::string(8, ' ')));
    EXPECT_TRUE(textAt(s, 22, 9, "L", color::kRed));
    EXPECT_TRUE(textAt(s, 22, 10, "opeta", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 22, 19, "P", color::kYellow));
    EXPECT_TRUE(textAt(s, 22, 20, "ieni", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 22, 28, "S", color::kYellow));
    EXPECT_TRUE(textAt(s, 22, 29, "uuri", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 22, 37, "V", color::kYellow));
    EXPECT_TRUE(textAt(s, 22, 38, "aihda panosta", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 22, 51));
    EXPECT_EQ(s.cursorRow(), 23);
    EXPECT_EQ(s.cursorColumn(), 9);
    EXPECT_EQ(s.foreground(), color::kLightGrey);
}

TEST(CardTableTest, BetTakesTheStakeAndAWinFillsThePot) {
    const struct {
        const char* label;
        std::string_view guess;
        bool (*card)(int);
        std::string_view classText;
        // The words and the 7 all end in column 34: five letters start at 30, the single digit at
        // 34. So 22 or 26 blanks stand before the text, and the four behind it start at 35 either
        // way.
        int classColumn;
        bool won;
    } cases[] = {
        {"large on a large card", "s", isLarge, "SUURI", 30, true},
        {"large with a capital S on a large card", "S", isLarge, "SUURI", 30, true},
        {"large on a small card", "s", isSmall, "PIENI", 30, false},
        {"large on a 7", "S", isSeven, "7", 34, false},
        {"small on a small card", "p", isSmall, "PIENI", 30, true},
        {"small with a capital P on a small card", "P", isSmall, "PIENI", 30, true},
        {"small on a large card", "P", isLarge, "SUURI", 30, false},
        {"small on a 7", "p", isSeven, "7", 34, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TableVisit visit;
        visit.game.state.cash = 10;
        visit.dealCards({c.card});
        visit.host.type(std::string(c.guess) + "\r");

        ASSERT_FALSE(visit.sitDown());  // the bet waits for a key

        const Screen& s = visit.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(textAt(s, 14, 8, std::string(static_cast<std::size_t>(c.classColumn - 8), ' ')));
        EXPECT_TRUE(textAt(s, 14, c.classColumn, c.classText, color::kLightRed));
        EXPECT_TRUE(textAt(s, 14, c.classColumn + static_cast<int>(c.classText.size()), "    "));
        const std::string_view verdict = c.won ? "VOITIT 2 markkaa" : kLost;
        EXPECT_TRUE(textAt(s, 15, 25, verdict, color::kLightRed));
        EXPECT_TRUE(textAt(s, 15, 25 + static_cast<int>(verdict.size()), " "));
        // The stake leaves the pocket whether the bet is won or not: 10 - 1 = 9. A win of twice
        // the stake goes to the pot, not to the cash.
        EXPECT_EQ(visit.game.state.cash, 9.0f);
        // The money lines still show the table as it was before the bet.
        expectMoneyLines(s, " 10 ", " 1 ", " 0 ");
    }
}

TEST(CardTableTest, AfterTheBetTheTableShowsTheNewSumsAndQuittingPaysThePot) {
    const struct {
        const char* label;
        bool (*card)(int);
        std::string_view winnings;
        float cashAfterQuitting;
    } cases[] = {
        {"won", isLarge, " 2 ", 11.0f},
        {"lost", isSmall, " 0 ", 9.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TableVisit visit;
        visit.game.state.cash = 10;
        visit.dealCards({c.card});
        visit.host.type("s\r ");
        ASSERT_FALSE(visit.sitDown());
        expectMoneyLines(visit.screen(), " 9 ", " 1 ", c.winnings);

        // The first visit stopped at the table, so a fresh one plays the same card and then quits.
        // Won: 10 - 1 + 2 = 11; lost: 10 - 1 + 0 = 9.
        TableVisit again;
        again.game.state.cash = 10;
        again.dealCards({c.card});
        again.host.type("s\r l\r");
        const std::optional<Next> next = again.sitDown();
        ASSERT_TRUE(next);  // leaving does not wait for a key
        EXPECT_EQ(next->scene, shopScene);
        EXPECT_EQ(again.game.state.cash, c.cashAfterQuitting);
    }
}

TEST(CardTableTest, StakeEntryAcceptsUpToTheCashInHand) {
    const struct {
        const char* label;
        std::string_view typed;
        std::string_view first;
        std::string_view second;
        // A refused entry leaves the stake at the 1 the visit began with. Accepted are amounts
        // above zero up to the whole cash, fractions too.
        std::string_view stakeShown;
    } cases[] = {
        {"zero", "0", "Et voi pelata ilman panosta tai", "negatiivisella panoksella", " 1 "},
        {"empty line, read as zero", "", "Et voi pelata ilman panosta tai", "negatiivisella panoksella", " 1 "},
        {"negative", "-5", "Et voi pelata ilman panosta tai", "negatiivisella panoksella", " 1 "},
        {"all the cash", "10", "Panokseksi laitettu 10 ", "", " 10 "},
        {"a fraction", "0.5", "Panokseksi laitettu .5 ", "", " .5 "},
        {"one more than the cash", "11", "Sinulla ei ole tarpeeksi rahaa", "asettaaksesi summan panokseksi.", " 1 "},
        {"a little more than the cash", "10.01", "Sinulla ei ole tarpeeksi rahaa", "asettaaksesi summan panokseksi.",
         " 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TableVisit visit;
        visit.game.state.cash = 10;
        visit.host.type("v\r" + std::string(c.typed) + "\r");
        // A key that comes later makes the table show its answer first.
        visit.host.advanceScript(Console::kTick);
        visit.host.type(" ");

        ASSERT_FALSE(visit.sitDown());  // back at the table's choice

        // By now the screen shows the table again, so the entry is looked up among the frames the
        // host kept. The last one with the question is wanted, because earlier ones may lack the
        // typed amount and the answer.
        const ScriptedHost::Frame* shown = visit.lastFrameWith(14, 25, "Minkä haluat laittaa panokseksi?"_cp);
        ASSERT_NE(shown, nullptr);
        const Screen& entry = shown->screen;
        SCOPED_TRACE(dump(entry));
        EXPECT_TRUE(textAt(entry, 14, 25, "Minkä haluat laittaa panokseksi?"_cp, color::kLightGreen));
        EXPECT_TRUE(textAt(entry, 16, 30, c.typed, color::kLightGreen));
        EXPECT_TRUE(textAt(entry, 17, 25, c.first, color::kLightGreen));
        // An accepted stake has one line of answer. The row below must then be blank from column
        // 25 to 68, the right end of the inside, and these blanks are compared without a colour.
        EXPECT_TRUE(textAt(entry, 18, 25, c.second.empty() ? std::string(44, ' ') : std::string(c.second),
                           c.second.empty() ? std::nullopt : std::optional<int>(color::kLightGreen)));

        expectMoneyLines(visit.screen(), " 10 ", c.stakeShown, " 0 ");
        EXPECT_EQ(visit.game.state.cash, 10.0f);
    }
}

TEST(CardTableTest, EmptyPocketEndsPlayWithoutTheKeyLine) {
    const struct {
        const char* label;
        float cash;
        std::string_view cashLine;
    } cases[] = {
        {"nothing in the pocket", 0.0f, " Rahat: 0 mk"},
        // A pocket left a fraction below zero by the shop. The long number
        // runs on under the stake line, which is written over its "mk".
        {"a little below zero", 4.99f - 5.0f, " Rahat:-1.000023E-02 Panos: 1 mk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TableVisit visit;
        visit.game.state.cash = c.cash;
        const Random before = visit.console.random();

        ASSERT_FALSE(visit.sitDown());  // the message waits for a key

        const Screen& s = visit.screen();
        SCOPED_TRACE(dump(s));
        expectTable(s);
        // Cash and stake can be compared as one string because the negative number fills the gap:
        // " Rahat:" takes columns 8 to 14, the number with its trailing blank 15 to 28, and the
        // stake begins at 29.
        EXPECT_TRUE(textAt(s, 11, 8, c.cashLine, color::kLightGreen));
        EXPECT_TRUE(textAt(s, 11, 46, "Voitot: 0 mk", color::kLightGreen));
        EXPECT_TRUE(textAt(s, 20, 17, kNoMoney, color::kLightMagenta));
        EXPECT_TRUE(blankFrom(s, 22));
        EXPECT_TRUE(blankFrom(s, 23));

        TableVisit again;
        again.game.state.cash = c.cash;
        again.host.type(" ");
        const std::optional<Next> next = again.sitDown();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->scene, shopScene);
        EXPECT_EQ(again.game.state.cash, c.cash);
        EXPECT_EQ(again.console.random().state(), before.state());  // no card was drawn
    }
}

TEST(CardTableTest, LosingTheLastMarkEndsPlayAndPaysThePot) {
    TableVisit visit;
    visit.game.state.cash = 2;
    // Both cards are drawn at one clock value, yet they must differ. That works because seeding
    // leaves part of the generator's earlier state in play; a seed that replaced all of it would
    // give the same card twice.
    visit.dealCards({isLarge, isSmall});
    visit.host.type("s\r ");  // won: cash 1, pot 2
    visit.host.type("s\r ");  // lost: cash 0

    ASSERT_FALSE(visit.sitDown());  // the no-money message waits

    const Screen& s = visit.screen();
    SCOPED_TRACE(dump(s));
    expectMoneyLines(s, " 0 ", " 1 ", " 2 ");
    EXPECT_TRUE(textAt(s, 20, 17, kNoMoney, color::kLightMagenta));
    // The pot is paid before the message waits for its key: the game state already holds 0 + 2 =
    // 2, while the screen still shows 0 in the pocket and 2 in the pot.
    EXPECT_EQ(visit.game.state.cash, 2.0f);

    TableVisit whole;
    whole.game.state.cash = 2;
    whole.dealCards({isLarge, isSmall});
    whole.host.type("s\r s\r  ");
    const std::optional<Next> next = whole.sitDown();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->scene, shopScene);
    EXPECT_EQ(whole.game.state.cash, 2.0f);
}

// After losses the cash can be below a stake that was allowed when it was
// set. The table then refuses the bet instead of taking the pocket below
// zero, and draws no card; a lower stake plays on.
TEST(CardTableTest, BetAboveTheCashLeftIsRefused) {
    TableVisit visit;
    visit.game.state.cash = 5;
    const ClockTime clock = visit.dealCards({isSmall, isSmall});
    visit.host.type("v\r3\r ");  // stake 3
    visit.host.type("s\r ");     // lost: cash 2
    visit.host.type("s\r");      // refused

    ASSERT_FALSE(visit.sitDown());

    const Screen& s = visit.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(textAt(s, 17, 25, "Sinulla ei ole tarpeeksi rahaa", color::kLightGreen));
    EXPECT_TRUE(textAt(s, 18, 25, "asettaaksesi summan panokseksi.", color::kLightGreen));
    // A bet that is played shows its card and verdict on rows 14 and 15. After a refusal they stay
    // blank from column 25 to 68.
    EXPECT_TRUE(textAt(s, 14, 25, std::string(44, ' ')));
    EXPECT_TRUE(textAt(s, 15, 25, std::string(44, ' ')));
    expectMoneyLines(s, " 2 ", " 3 ", " 0 ");
    EXPECT_EQ(visit.game.state.cash, 2.0f);
    // Replays a single draw from a fresh generator at the same clock value. Equal states mean the
    // visit drew one card, so the refused bet drew none.
    EXPECT_EQ(visit.console.random().state(), afterDraws(Random {}, clock, kCards, 1).state());

    TableVisit lower;
    lower.game.state.cash = 5;
    lower.dealCards({isSmall, isSmall});
    // The second small card is meant for the bet on small, so the sum comes out right as long as
    // the refused bet in between used up no card.
    lower.host.type("v\r3\r s\r s\r v\r2\r p\r l\r");  // refused, then stake 2 on small: won
    const std::optional<Next> next = lower.sitDown();
    ASSERT_TRUE(next);
    EXPECT_EQ(lower.game.state.cash, 4.0f);  // 5 - 3 - 2 + 4
}

TEST(CardTableTest, EveryVisitStartsWithStakeOneAndAnEmptyPot) {
    TableVisit visit;
    visit.game.state.cash = 10;
    visit.dealCards({isLarge});
    visit.host.type("v\r5\r ");  // stake 5
    visit.host.type("x\r");      // redraws the table, the stake kept
    visit.host.type("s\r ");     // won: cash 5, pot 10
    visit.host.type("l\r");

    const std::optional<Next> next = visit.sitDown();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->scene, shopScene);
    // Had the x put the stake back to 1, the visit would have ended with 10 - 1 + 2 = 11 instead
    // of 10 - 5 + 10 = 15.
    EXPECT_EQ(visit.game.state.cash, 15.0f);

    // The same game sits down again with no keys left, and its cash of 15 carries over. A stake or
    // pot kept from the first visit would show here as 5 or 10.
    ASSERT_FALSE(visit.sitDown());
    expectMoneyLines(visit.screen(), " 15 ", " 1 ", " 0 ");
}

}  // namespace
}  // namespace torvo::testing
