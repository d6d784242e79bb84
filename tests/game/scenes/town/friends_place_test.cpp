/*
 * Runs the scenes of the friend's place and its computer on a scripted console and checks the
 * screens, the next scene, the game state and the random generator. A test sets the clock so that
 * the walk rolls come out as wished, queues keys, and runs one scene at a time with enter(). An
 * empty result means the scene still waited for a key, so the console's present screen is read;
 * otherwise the scene has ended and the last recorded frame is read. The clock has to be set
 * before the place is entered, because the roll depends on it.
 */
#include "game/scenes/town/friends_place.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/bank/online_bank.hpp"
#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "support/scene_fixture.hpp"
#include "game/scenes/town/clock_draws.hpp"
#include "game/scenes/town/shop.hpp"

namespace torvo::testing {
namespace {

// Upper end of a walk's roll. Clock times are found and draws replayed with this range, so it has
// to match the range the scene draws from, or the times found here would give other rolls there.
constexpr int kWalkRange = 100;

// Accepts a roll that turns up no money on the way: 46 and 48 pass, 47 and 23 do not. A find would
// put a screen of its own before the menu and take a key meant for the menu.
bool noFind(int roll) { return roll != 47 && roll != 23; }

using Lines = std::span<const std::string_view>;

// A visit on a fresh game.
struct PlaceVisit : SceneRun {
    // Runs one scene; nothing when the script ran out while it waited.
    std::optional<Next> enter(Scene scene = friendsPlaceScene) { return playOnce(scene); }

    // Sets the time of day so that the walks to come roll as wished.
    ClockTime walkRolls(const std::vector<DrawWanted>& rolls) {
        // Finds a time at which the generator, from its present state, gives the wanted rolls in
        // order. Nothing may draw from the generator between this call and the scene, or the time
        // found no longer fits.
        const ClockTime clock = clockForDraws(console.random(), kWalkRange, rolls);
        clock.setOn(host);
        return clock;
    }
    ClockTime walksWithoutFinds(int count) {
        // Asks for count rolls in a row at one clock time, one for each coming entry to the place.
        // The clock has to stand still between those entries; once it has moved, a new call is
        // needed.
        return walkRolls(std::vector<DrawWanted>(static_cast<std::size_t>(count), noFind));
    }

    // A choice, and a key that comes a moment later, so that the screen
    // the choice leads to is shown while it waits.
    void chooseThenKey(std::string_view choice) {
        // The carriage return ends the line. Choices are read as whole lines, which is what keeps
        // "s", "sa" and "sy" apart.
        host.type(std::string(choice) + "\r");
        host.advanceScript(Console::kTick);
        host.type(" ");
    }

    // For scenes that have ended. There must be at least one frame, since back() on an empty list
    // is undefined. Frames pile up over the runs of one visit, so after a second run this can
    // still be a picture from the first if nothing new was recorded.
    const Screen& lastShown() const { return host.frames().back().screen; }
};

// The title takes columns 1 to 14, two for the number and twelve for the name, so row 2 is blank
// from 15. blankFrom() looks at one row, not at the rest of the screen: row 3 must be blank while
// callers find text on row 4.
void expectPlaceTitle(const Screen& s) {
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    EXPECT_TRUE(textAt(s, 2, 1, "9 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 3, "Jukan luokse", color::kBrightWhite));
    EXPECT_TRUE(blankFrom(s, 2, 15));
    EXPECT_TRUE(blankFrom(s, 3));
}

// Takes each line's size as its width in columns. Text with letters beyond ASCII therefore has to
// come through _cp, which gives one byte per character; in UTF-8 an ä would count twice and shift
// the check for blanks.
void expectLines(const Screen& s, int firstRow, Lines lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        EXPECT_TRUE(textAt(s, row, 1, lines[i], color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, row, 1 + static_cast<int>(lines[i].size())));
    }
    // Catches a surplus line: three lines from row 4 fill rows 4 to 6, and row 7 must be blank.
    EXPECT_TRUE(blankFrom(s, firstRow + static_cast<int>(lines.size())));
}

// A keyed line as it stands once drawn: grey, with the key letters yellow.
struct KeyedLine {
    std::string_view text;
    // Counted from 1, as on the screen. A 0 would wrap round to a huge index in expectKeyedLine().
    int keyColumn;
    int keyLength;
};

void expectKeyedLine(const Screen& s, int row, const KeyedLine& line) {
    // For "Myy Jukalle karkit" with column 13 and length 1 the key is the text from index 12 up to
    // 13: columns 1 to 12 are grey, the k at 13 is yellow, "arkit" is grey from 14, and the row is
    // blank from 19.
    const auto keyStart = static_cast<std::size_t>(line.keyColumn - 1);
    const auto keyEnd = keyStart + static_cast<std::size_t>(line.keyLength);
    // With the key at column 1 this part is empty and the yellow letters open the line.
    EXPECT_TRUE(textAt(s, row, 1, line.text.substr(0, keyStart), color::kLightGrey));
    EXPECT_TRUE(textAt(s, row, line.keyColumn, line.text.substr(keyStart, keyEnd - keyStart), color::kYellow));
    EXPECT_TRUE(textAt(s, row, line.keyColumn + line.keyLength, line.text.substr(keyEnd), color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, row, 1 + static_cast<int>(line.text.size())));
}

// Ties an item to its menu line. The row belongs to the item and does not depend on which other
// items are owned.
struct MenuOption {
    // Ownership is kept in a float field of the state, so one type of member pointer serves all
    // the items; kYes in the field makes the option appear.
    float GameState::*item;
    int row;
    KeyedLine line;
};

// clang-format off
const MenuOption kMenuOptions[] = {
    {&GameState::hasCandy, 9, {"Myy Jukalle karkit", 13, 1}},
    {&GameState::hasChips, 10, {"Myy Jukalle sipsit", 13, 1}},
    {&GameState::hasComic, 11, {"Myy Jukalle sarjakuvalehti", 13, 2}},
    {&GameState::hasToiletBrush, 12, {"Harjaa Jukka", 1, 1}},
    {&GameState::hasMatches, 13, {"Sytytä Jukka tuleen"_cp, 1, 2}},
    {&GameState::hasMousetrap, 14, {"Laita viritetty hiirenloukku Jukan taskuun", 1, 1}},
};
// clang-format on

void expectMenuTop(const Screen& s) {
    // The part of the menu that does not depend on items: the computer and the robbery stand on
    // rows 6 and 7, and row 8 is blank whatever follows.
    expectPlaceTitle(s);
    EXPECT_TRUE(textAt(s, 4, 1, "Menet Jukan luokse.", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 4, 20));
    EXPECT_TRUE(blankFrom(s, 5));
    EXPECT_TRUE(textAt(s, 6, 1, "1 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 6, 3, "Käytä Jukan tietokonetta"_cp, color::kLightGrey));
    EXPECT_TRUE(textAt(s, 7, 1, "2 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 7, 3, "Ryöstä Jukka"_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 8));
}

// The row varies with the options above it. The cursor two rows below and the grey foreground
// matter because that is where, and in which colour, the typed choice will appear.
void expectWayOut(const Screen& s, int row) {
    EXPECT_TRUE(textAt(s, row, 1, "0 Pois", color::kRed));
    EXPECT_TRUE(blankFrom(s, row, 7));
    EXPECT_TRUE(blankFrom(s, row + 1));
    EXPECT_TRUE(blankFrom(s, row + 2));
    EXPECT_EQ(s.cursorRow(), row + 2);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.foreground(), color::kLightGrey);
}

TEST(FriendsPlaceTest, MenuWithoutItemsOffersTheComputerAndTheRobbery) {
    PlaceVisit visit;
    visit.walksWithoutFinds(1);
    // The script holds no keys, so the scene stops at the menu's prompt and returns nothing. A
    // value here would mean that it had left the menu by itself.
    ASSERT_FALSE(visit.enter());

    const Screen& s = visit.console.screen();
    SCOPED_TRACE(dump(s));
    expectMenuTop(s);
    // With no options in between, the way out moves up to row 9, right under the blank row 8.
    expectWayOut(s, 9);
}

// Options do not close up when others are missing. With the chips alone, row 9 stays blank, the
// option is on row 10, row 11 is blank and the way out is on row 12.
TEST(FriendsPlaceTest, EachOwnedItemShowsItsOptionOnItsOwnRow) {
    for (const MenuOption& option : kMenuOptions) {
        SCOPED_TRACE(utf8Of(option.line.text));
        // Built anew for each item, so that no flag carries over from the one before.
        PlaceVisit visit;
        // The dot binds tighter than .*, so this sets the field of visit.game.state that
        // option.item points to.
        visit.game.state.*option.item = kYes;
        visit.walksWithoutFinds(1);
        ASSERT_FALSE(visit.enter());

        const Screen& s = visit.console.screen();
        SCOPED_TRACE(dump(s));
        expectMenuTop(s);
        for (int row = 9; row < option.row; ++row) EXPECT_TRUE(blankFrom(s, row));
        expectKeyedLine(s, option.row, option.line);
        EXPECT_TRUE(blankFrom(s, option.row + 1));
        expectWayOut(s, option.row + 2);
    }
}

// The last option is on row 14, so the blank row and the way out are on 15 and 16, just as with
// the mousetrap alone.
TEST(FriendsPlaceTest, AllItemsFillRowsNineToFourteen) {
    PlaceVisit visit;
    for (const MenuOption& option : kMenuOptions) visit.game.state.*option.item = kYes;
    visit.walksWithoutFinds(1);
    ASSERT_FALSE(visit.enter());

    const Screen& s = visit.console.screen();
    SCOPED_TRACE(dump(s));
    expectMenuTop(s);
    for (const MenuOption& option : kMenuOptions) expectKeyedLine(s, option.row, option.line);
    EXPECT_TRUE(blankFrom(s, 15));
    expectWayOut(s, 16);
}

// What an action changes, applied to the state before it.
using StateChange = void (*)(GameState&);

// An action that needs an item, with what it should do. The robbery is not in the table because it
// needs none; it is tested separately.
struct KeyedAction {
    const char* label;
    float GameState::*item;
    std::vector<std::string_view> choices;
    // Checked on row 2 of the action's own screen, where the key letters are yellow as in the
    // menu.
    KeyedLine title;
    Scene next;
    // Has to describe the whole effect. The states are compared in full, so a field that changes
    // without being set here fails the test.
    StateChange change;
};

// clang-format off
const KeyedAction kKeyedActions[] = {
    {"sell the candy", &GameState::hasCandy, {"k", "K"}, {"Myy Jukalle karkit", 13, 1}, friendsPlaceScene,
     [](GameState& s) {
         // A sale clears the item's flag. The entries for the brush, the matches and the mousetrap
         // leave theirs alone and set a flag for the deed instead.
         s.hasCandy = kNo;
         s.cash += 50;
     }},
    {"sell the chips", &GameState::hasChips, {"s", "S"}, {"Myy Jukalle sipsit", 13, 1}, friendsPlaceScene,
     [](GameState& s) {
         s.hasChips = kNo;
         s.cash += 100;
     }},
    // The comic's screen reads with a doubled a.
    {"sell the comic", &GameState::hasComic, {"sa", "SA", "Sa", "sA"}, {"Myy Jukalle saarjakuvalehti", 13, 2},
     friendsPlaceScene,
     [](GameState& s) {
         s.hasComic = kNo;
         s.cash += 100;
     }},
    {"brush Jukka", &GameState::hasToiletBrush, {"h", "H"}, {"Harjaa Jukka", 1, 1}, friendsPlaceScene,
     [](GameState& s) {
         s.friendBrushed = kYes;
         s.cash += 11;
     }},
    {"set Jukka on fire", &GameState::hasMatches, {"sy", "SY", "Sy", "sY"}, {"Sytytä Jukka tuleen"_cp, 1, 2},
     homeScene, [](GameState& s) { s.friendBurned = kYes; }},
    {"the mousetrap trick", &GameState::hasMousetrap, {"l", "L"},
     {"Laita viritetty hiirenloukku Jukan taskuun", 1, 1}, friendsPlaceScene,
     [](GameState& s) {
         s.mousetrapUsed = kYes;
         s.cash += 140;
     }},
};
// clang-format on

TEST(FriendsPlaceTest, EveryAcceptedSpellingOpensTheActionOfAnOwnedItem) {
    for (const KeyedAction& action : kKeyedActions) {
        for (std::string_view choice : action.choices) {
            SCOPED_TRACE(std::string(action.label) + ", choice \"" + std::string(choice) + "\"");
            PlaceVisit visit;
            visit.game.state.cash = 1;
            visit.game.state.*action.item = kYes;
            // Copied after the cash and the item are set but before the scene runs, so it is the
            // starting state plus the action's change. Starting from 1, the candy must give 51; a
            // payment that replaced the cash instead of adding to it would show.
            GameState expected = visit.game.state;
            action.change(expected);
            visit.walksWithoutFinds(1);
            visit.chooseThenKey(choice);

            const std::optional<Next> next = visit.enter();

            ASSERT_TRUE(next);
            EXPECT_EQ(next->scene, action.next);
            EXPECT_EQ(visit.game.state, expected);
            const Screen& s = visit.lastShown();
            SCOPED_TRACE(dump(s));
            EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
            expectKeyedLine(s, 2, action.title);
            EXPECT_TRUE(blankFrom(s, 3));
        }
    }
}

// Takes the spellings that open an action when the item is owned, and lines that match no option,
// such as an empty one or "kk". Both kinds must leave the state as it was.
TEST(FriendsPlaceTest, KeysOfItemsNotOwnedLeadBackToTheTop) {
    const std::string_view choices[] = {"k",  "K",  "s",  "S",  "sa", "SA", "Sa", "sA", "h",  "H",
                                        "sy", "SY", "Sy", "sY", "l",  "L",  "",   "3",  "kk", "9"};
    for (std::string_view choice : choices) {
        SCOPED_TRACE("choice \"" + std::string(choice) + "\"");
        PlaceVisit visit;
        visit.game.state.cash = 1;
        const GameState before = visit.game.state;
        visit.walksWithoutFinds(1);
        visit.host.type(std::string(choice) + "\r");

        const std::optional<Next> next = visit.enter();

        ASSERT_TRUE(next);  // no action screen waits for a key
        EXPECT_EQ(next->scene, friendsPlaceScene);
        EXPECT_EQ(visit.game.state, before);
    }
}

TEST(FriendsPlaceTest, MenuKeysLeadToTheirPlaces) {
    const struct {
        std::string_view choice;
        Scene next;
        bool waitsForKey;
    } cases[] = {
        {"0", homeScene, false},
        {"1", friendsComputerScene, false},
        {"2", friendsPlaceScene, true},  // the robbery, then the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("choice " + std::string(c.choice));
        PlaceVisit visit;
        visit.walksWithoutFinds(1);
        visit.host.type(std::string(c.choice) + "\r");
        if (c.waitsForKey) visit.host.type(" ");

        const std::optional<Next> next = visit.enter();

        ASSERT_TRUE(next);
        EXPECT_EQ(next->scene, c.next);
        // The space is queued for the robbery alone. An empty script then shows that the robbery
        // took it, while the other two choices ended without needing a key.
        EXPECT_TRUE(visit.host.scriptEmpty());
    }
}

// Each action's text under its title, from row 4, with what it pays. The
// second time round the robbery, the brushing and the trick refuse.
TEST(FriendsPlaceTest, ActionsShowTheirTextsAndPayOnlyOnceWhereTheySay) {
    const std::string_view robbed[] {"Sanot Jukalle, että rahat tai peruukki. Jukka kauhistuu sanoistasi ja"_cp,
                                     "antaa sinulle kaikki hänen rahansa: 29 markkaa. Laitat rahat taskuusi ja"_cp,
                                     "olette taas parhaita kavereita."};
    const std::string_view robbedAgain[] {
        "Olet ryöstänyt Jukan jo aikaisemmin ja hänellä ei ole rahaa, jota ryöstää."_cp};
    const std::string_view brushed[] {
        "Harjaat Jukan vessaharjallasi, ja kun Jukka jälleen tuntee olonsa puhtaaksi, hän"_cp,
        "antaa sinulle 11 markkaa tippiä. Petyt suuresti, koska Jukka ei maksa tämän"_cp,
        "enempää, mutta ei auta itku markkinoilla, joten tyydyt siihen 11 markkaan."_cp};
    const std::string_view brushedAgain[] {
        "Jukka sanoo olevansa jo tarpeeksi puhdas. Eihän siitä ole paljoa aikaa, kun sinä"_cp,
        "harjasit hänet viimeeksi. Jukka ei maksa sinulle penniäkään."_cp};
    // Some of these lines end in a blank that belongs to the text. It counts in the line's size,
    // so the check for an empty rest of the row begins one column later.
    const std::string_view trapped[] {
        "Laitat viritetyn hiirenloukun Jukan taskuun ja jäät odottamaan, mitä tapahtuu."_cp,
        "Vähän ajan kuluttua hiirenloukku laukeaa ja Jukka pomppaa ilmaan. Samassa "_cp,
        "Hiirenloukku lentää pois Jukan taskusta ja sinä nappaat sen suoraan ilmasta."_cp,
        "Otat hiiren loukun saaliin, eli 140 markkaa ja laitat rahat taskuusi, kuten myös"_cp, "hiirenloukun."};
    const std::string_view trappedAgain[] {
        "Otat viritetyn hiirenloukun taskustasi, mutta et uskalla laittaa sitä uudestaan"_cp,
        "Jukan taskuun, sillä muuten hän saattaa alkaa epäillä jotain. Luovut ajatuksesta"_cp,
        "ja laitat hiirenloukun takaisin taskuusi."};
    const std::string_view candy[] {
        "Kysyt Jukalta, haluaako hän ostaa sinulta pussin karkkeja. Jukka sanoo, että "_cp,
        "maksaa niistä markan. Sanot, että karkit ovat vuodelta 1918, siis siltä"_cp,
        "vuodelta, jolloin Suomi itsenäistyi. Jukka on heti valmis ostamaan ne ja antaa "_cp,
        "sinulle 50 markkaa, sinä puolestasi annat karkit Jukalle."_cp};
    // The text names a price of 90 and then 10 too many, which is why the table below expects 100
    // for the chips.
    const std::string_view chips[] {"Sanot Jukalle, että nyt hänellä on hyvä tilaisuus ostaa maittavia sipsejä"_cp,
                                    "edukkaaseen hintaan. Jukka kysyy, että mikä on edukas hintasi. Sanot hinnan"_cp,
                                    "olevan 90 markkaa. Jukka läiskäisee kouraasi tukun seteleitä, ja sanoo, että"_cp,
                                    "siinä on tasan 90 markkaa. Annat Jukalle sipsit."_cp,
                                    "Kun lasket rahoja jälkikäteen huomaat, että Jukka antoi sinulle 10 markkaa"_cp,
                                    "liikaa, mutta et viitsi huomauttaa Jukalle siitä mitään. Sujautat rahat"_cp,
                                    "taskuusi."};
    const std::string_view comic[] {
        "Vilautat Jukalle hienoa ja todella paksua sarjakuvalehteä. Jukka haluaa heti"_cp,
        "ostaa sarjakuvalehtesi ja on valmis maksamaan siitä melkein mitä vain. Hän kysyy"_cp,
        "myytkö sen 100 markkalla ja vastaat myöntävästi. Jukka ojentaa sinulle rahat ja "_cp,
        "sinä puolestasi annat sarjakuvalehden Jukalle."_cp};
    // Kept out of the table, whose second round expects to come back to the place; after the fire
    // that round would meet the closed place instead.
    const std::string_view fire[] {"Raapaiset tulitikkuun tulen, ja kun Jukka kääntyy selkä sinuun päin heität "_cp,
                                   "tulitikun Jukan niskaan. Pakenet nopesti ikkunasta ja, kun olet jo pihalla"_cp,
                                   "käännyt katsomaan vielä viimeisen kerran Jukkaan. Jukka on ilmi liekeissä."_cp,
                                   "Palokunta on jo tulossa paikalle, joten jatkat raviasi, ettet joutuisi kiinni."_cp,
                                   "Seuraavana päivänä luet lehdestä, että Jukka joutui sairaalaan, muttei"_cp,
                                   "kuitenkaan kuollut."};

    // The Lines members are views of the arrays above and own nothing, so those arrays have to
    // outlive the table.
    const struct {
        const char* label;
        float GameState::*item;  // owned before the first time; nothing for the robbery
        std::string_view choice;
        Lines firstTime;
        float firstPay;
        Lines secondTime;  // empty: the option is gone, the choice leads back to the top
    } cases[] = {
        {"robbery", nullptr, "2", robbed, 29, robbedAgain},
        {"brushing", &GameState::hasToiletBrush, "h", brushed, 11, brushedAgain},
        {"mousetrap trick", &GameState::hasMousetrap, "L", trapped, 140, trappedAgain},
        {"candy sale", &GameState::hasCandy, "K", candy, 50, {}},
        {"chips sale", &GameState::hasChips, "s", chips, 100, {}},
        {"comic sale", &GameState::hasComic, "sA", comic, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PlaceVisit visit;
        // The robbery has a null member pointer, and applying that to the state would be
        // undefined.
        if (c.item) visit.game.state.*c.item = kYes;
        visit.walksWithoutFinds(1);

        visit.chooseThenKey(c.choice);
        ASSERT_TRUE(visit.enter());
        {
            const Screen& s = visit.lastShown();
            SCOPED_TRACE(dump(s));
            expectLines(s, 4, c.firstTime);
        }
        // Equal to the pay alone, because a new game starts with no cash.
        EXPECT_EQ(visit.game.state.cash, c.firstPay);
        // The second round may change nothing, neither by paying again nor by touching a flag, so
        // it is measured against the state as the first round left it.
        const GameState afterFirst = visit.game.state;

        // The first action waited for its key, so the clock has moved on:
        // the second walk is rolled at a time of its own.
        visit.walksWithoutFinds(1);
        // The frames of the first round are still in the list. Only a larger count proves that
        // lastShown() gives a picture from the second round and not the old one.
        const std::size_t framesBefore = visit.host.frames().size();
        // A refusal has a screen of its own and takes a key. After a sale the item is gone and the
        // choice returns at once; with no key queued, an unexpected screen would end the run
        // without a result.
        if (!c.secondTime.empty()) {
            visit.chooseThenKey(c.choice);
        } else {
            visit.host.type(std::string(c.choice) + "\r");
        }
        const std::optional<Next> next = visit.enter();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->scene, friendsPlaceScene);
        EXPECT_EQ(visit.game.state, afterFirst);
        if (!c.secondTime.empty()) {
            ASSERT_GT(visit.host.frames().size(), framesBefore);
            const Screen& s = visit.lastShown();
            SCOPED_TRACE(dump(s));
            expectLines(s, 4, c.secondTime);
        }
    }

    // The fire's text, before the place closes.
    PlaceVisit visit;
    visit.game.state.hasMatches = kYes;
    visit.walksWithoutFinds(1);
    visit.chooseThenKey("sy");
    ASSERT_TRUE(visit.enter());
    expectLines(visit.lastShown(), 4, fire);
}

TEST(FriendsPlaceTest, RobberyScreenHasItsOwnTitle) {
    PlaceVisit visit;
    visit.walksWithoutFinds(1);
    // No closing key follows, so the run stops with the robbery's screen still on the console.
    visit.host.type("2\r");
    ASSERT_FALSE(visit.enter());

    const Screen& s = visit.console.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    // The robbery is chosen by number, so its title has the yellow number in front and no yellow
    // letters inside, unlike the titles of the item actions.
    EXPECT_TRUE(textAt(s, 2, 1, "2 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 3, "Ryöstä Jukka"_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 2, 15));
    EXPECT_TRUE(blankFrom(s, 3));
}

TEST(FriendsPlaceTest, ItemsBoughtAgainSellAgain) {
    PlaceVisit visit;
    visit.game.state.cash = 5;
    // Prepares both entries to the place at once. The keys below come without a pause, so the
    // clock still shows this time at the second sale.
    visit.walksWithoutFinds(2);
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE("sale " + std::to_string(sale));
        visit.host.type("1\r ");  // the candy at the shop
        ASSERT_TRUE(visit.enter(shopScene));
        ASSERT_EQ(visit.game.state.hasCandy, kYes);
        visit.host.type("k\r ");
        ASSERT_TRUE(visit.enter());
        EXPECT_EQ(visit.game.state.hasCandy, kNo);
    }
    // The cash goes 5, 0, 50, 45, 95: the first 5 just pays for the first candy, and each sale
    // brings 50.
    EXPECT_EQ(visit.game.state.cash, 5 - 5 + 50 - 5 + 50);
}

TEST(FriendsPlaceTest, BrushTrapAndMatchesStayWithTheHero) {
    PlaceVisit visit;
    visit.game.state.hasToiletBrush = kYes;
    visit.game.state.hasMousetrap = kYes;
    visit.game.state.hasMatches = kYes;
    visit.walksWithoutFinds(3);
    // All three rounds are typed ahead; each run takes its choice, the Enter and the closing
    // space, and leaves the rest for the next. The fire has to come last, since it closes the
    // place to further actions.
    visit.host.type("h\r l\r sy\r ");
    for (int action = 1; action <= 3; ++action) ASSERT_TRUE(visit.enter());
    EXPECT_EQ(visit.game.state.hasToiletBrush, kYes);
    EXPECT_EQ(visit.game.state.hasMousetrap, kYes);
    EXPECT_EQ(visit.game.state.hasMatches, kYes);
    // The brushing and the trick make 151 together; the fire pays nothing.
    EXPECT_EQ(visit.game.state.cash, 11 + 140);
}

TEST(FriendsPlaceTest, AfterTheFireThePlaceIsClosedForGood) {
    PlaceVisit visit;
    // With all the items owned a menu would have each option to offer, so the closed screen shows
    // that the fire outweighs them.
    for (const MenuOption& option : kMenuOptions) visit.game.state.*option.item = kYes;
    visit.game.state.friendBurned = kYes;
    const GameState before = visit.game.state;
    // A copy, because a reference would move along with the console's own generator and the
    // comparison at the end would prove nothing.
    const Random generator = visit.console.random();

    ASSERT_FALSE(visit.enter());  // the closed place waits for a key
    {
        const Screen& s = visit.console.screen();
        SCOPED_TRACE(dump(s));
        expectPlaceTitle(s);
        // clang-format off
        const std::string_view closed[] = {
            "Et voi mennä Jukan luokse, sillä olet sytyttänyt hänet tuleen. Jos menisit"_cp,
            "sinne, joutuisit vankilaan. Unohda Jukka hän ei enää ole sinun kaverisi."_cp};
        // clang-format on
        expectLines(s, 4, closed);
    }

    // Each pass starts the scene anew with one key queued, which closes the notice and sends the
    // player home.
    for (int visitAgain = 1; visitAgain <= 2; ++visitAgain) {
        visit.host.type(" ");
        const std::optional<Next> next = visit.enter();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->scene, homeScene);
    }
    EXPECT_EQ(visit.game.state, before);
    EXPECT_EQ(visit.console.random().state(), generator.state());  // no walk, so no roll
}

// The cases are the two finding rolls, their neighbours on both sides and the two ends of the
// range.
TEST(FriendsPlaceTest, WalkRollsFindMoneyOnlyOnFortySevenAndTwentyThree) {
    const struct {
        int roll;
        float found;
        std::string_view firstLine;
    } cases[] = {
        {47, 10, "Matkalla Jukan luokse löydät maasta 10 markkaa. Päätät kuitenkin mennä Jukan "_cp},
        {23, 5, "Matkalla Jukan luokse löydät maasta 5 markkaa. Päätät kuitenkin mennä Jukan "_cp},
        {1, 0, ""},
        {22, 0, ""},
        {24, 0, ""},
        {46, 0, ""},
        {48, 0, ""},
        {100, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll));
        PlaceVisit visit;
        visit.game.state.cash = 1;
        // Copied before the walk so that afterDraws() can replay one draw from the same state at
        // the same clock time. A second roll by the scene would leave the console's generator in a
        // different state.
        const Random generator = visit.console.random();
        const ClockTime clock = visit.walkRolls({exactly(c.roll)});
        const bool finds = c.found > 0;
        if (finds) {
            // The pause lets the find stand long enough to be recorded as a frame. Without a find
            // no key is queued, since it would go to the menu.
            visit.host.advanceScript(Console::kTick);
            visit.host.type(" ");
        }

        ASSERT_FALSE(visit.enter());  // at the menu

        // From 1 the cash goes to 11 on a 47 and to 6 on a 23, and stays at 1 on the other rolls
        // tried.
        EXPECT_EQ(visit.game.state.cash, 1 + c.found);
        // One roll only: the find screen goes straight on to the menu.
        EXPECT_EQ(visit.console.random().state(), afterDraws(generator, clock, kWalkRange, 1).state());
        // The first frame is what met the player on arrival, the find or the menu; the console's
        // present screen is where the visit stopped, the menu in both cases.
        const Screen& first = visit.host.frames().front().screen;
        SCOPED_TRACE(dump(first));
        if (finds) {
            expectPlaceTitle(first);
            const std::string_view find[] = {c.firstLine, "luokse, sillä Jukka saattaa olla antelias."_cp};
            expectLines(first, 4, find);
        } else {
            expectMenuTop(first);
        }
        expectMenuTop(visit.console.screen());
    }
}

TEST(FriendsPlaceTest, FriendsComputerOffersTheBankAndTheNotes) {
    PlaceVisit visit;
    // No clock time is prepared, as the computer makes no walk roll. With no keys queued the run
    // stops at its menu.
    ASSERT_FALSE(visit.enter(friendsComputerScene));

    const Screen& s = visit.console.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    EXPECT_TRUE(textAt(s, 2, 1, "1 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 3, "Käytä Jukan tietokonetta"_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 3));
    EXPECT_TRUE(textAt(s, 4, 1, "Pistät Jukan tietokoneen päälle."_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 5));
    EXPECT_TRUE(textAt(s, 6, 1, "1 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 6, 3, "Pankkiin", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 7, 1, "2 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 7, 3, "Katso muistiota", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 8));
    expectWayOut(s, 9);
}

TEST(FriendsPlaceTest, NotesGiveAwayTheAccountAndItsPin) {
    PlaceVisit visit;
    // The notes wait for a key before the scene ends, so they have to be read from the recorded
    // frames afterwards.
    visit.chooseThenKey("2");

    const std::optional<Next> next = visit.enter(friendsComputerScene);

    ASSERT_TRUE(next);
    EXPECT_EQ(next->scene, friendsComputerScene);
    const Screen& s = visit.lastShown();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    EXPECT_TRUE(textAt(s, 2, 1, "2 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 3, "Katso muistiota", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 3));
    const std::string_view notes[] = {"Löydät muistiosta Jukka Harjusen tilinumeron. Se on 3695."_cp,
                                      "Lisäksi huomaat, että sen tunnusluku on 8053."_cp};
    expectLines(s, 4, notes);
}

// Only the way back to the place walks there again; the notes and the bank
// come back to the computer, which rolls nothing.
TEST(FriendsPlaceTest, ComputerChoicesLeadOnWithoutAWalk) {
    // Choice 2 is missing because the notes need a further key and have their own test. The 3 and
    // the empty line match nothing and bring the computer up again.
    const struct {
        std::string_view choice;
        Scene next;
    } cases[] = {
        {"0", friendsPlaceScene},
        {"1", friendBankScene},
        {"3", friendsComputerScene},
        {"", friendsComputerScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("choice \"" + std::string(c.choice) + "\"");
        PlaceVisit visit;
        const GameState before = visit.game.state;
        const Random generator = visit.console.random();
        visit.host.type(std::string(c.choice) + "\r");

        const std::optional<Next> next = visit.enter(friendsComputerScene);

        ASSERT_TRUE(next);
        EXPECT_EQ(next->scene, c.next);
        EXPECT_EQ(visit.game.state, before);
        EXPECT_EQ(visit.console.random().state(), generator.state());
    }
    // The bank is not run here; its way back is checked through its configuration instead.
    EXPECT_EQ(friendBankConfig.returnTo, friendsComputerScene);
}

}  // namespace
}  // namespace torvo::testing
