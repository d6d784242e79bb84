// The town as a player walks it on a terminal: the shop and the old man's
// card table behind it, and the friend's place, where the shop's candy
// sells for ten times its price.

#include <gtest/gtest.h>

#include <optional>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"

namespace torvo::testing {
namespace {

using namespace color;

// Both conditions count: the text on row 4 may stand there before the rest of the menu is drawn,
// while the line edited at row 17, column 1 lies two rows below the last option, "0 Pois" on row
// 15. Callers look at the rows between without waiting again. The same test serves for entering
// the shop and for coming back to it from the card table or a purchase.
bool showsShop(PtyGame& game, const VtermScreen& screen) {
    return game.hasText(4, 1, "Menet kauppaan.") && editsLineAt(screen, 17, 1);
}

::testing::AssertionResult openShop(PtyGame& game) {
    // The "6" is an answer to the home screen's prompt, so the game must already be there. The
    // result goes back unasserted; the caller stops its own test on it.
    game.type("6\r");
    return awaitScreen(game, "shop", [&](const VtermScreen& screen) { return showsShop(game, screen); });
}

// The two rows differ in the amount, from column 37 on, so a match tells the finds apart. Each
// ends in the space before the sentence goes on in row 5.
constexpr std::string_view kFind10 = "Matkalla Jukan luokse löydät maasta 10 markkaa. Päätät kuitenkin mennä Jukan ";
constexpr std::string_view kFind5 = "Matkalla Jukan luokse löydät maasta 5 markkaa. Päätät kuitenkin mennä Jukan ";

// The way to the friend's place, from the home screen's "9" or from the end
// of an action there: the walk may find money on the ground, by a roll of
// the clock that a test cannot choose, so a find screen is taken as it
// comes. Ends at the menu; gives the marks found.
std::optional<int> walkToFriend(PtyGame& game) {
    // Whichever screen comes first ends the wait. The menu counts once its cursor shows; the find
    // is known by its second row, so that row 4 with the amount can be read next.
    const bool arrived = game.waitFor([&](const VtermScreen& screen) {
        const bool menu = game.hasText(4, 1, "Menet Jukan luokse.") && screen.cursorVisible();
        const bool find = game.hasText(5, 1, "luokse, sillä Jukka saattaa olla antelias.");
        return menu || find;
    });
    // The ASSERT macros return void and cannot stand in a function that gives a value, so a
    // failure is recorded here and the empty optional tells the caller to stop.
    if (!arrived) {
        ADD_FAILURE() << "neither the friend's menu nor a find\n" << game.diagnostics();
        return std::nullopt;
    }
    // No find: the 0 is still a value, so the caller's ASSERT_TRUE on the optional passes. A find
    // screen cannot match here, as its row 4 starts with "Matkalla".
    if (game.hasText(4, 1, "Menet Jukan luokse.")) return 0;

    // Whatever is not the find of 10 is taken for 5 and then compared with the full text of that
    // find, so any other amount fails the check below.
    const int found = game.hasText(4, 1, kFind10) ? 10 : 5;
    SCOPED_TRACE("the find of " + std::to_string(found) + " marks");
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "9 ", kYellow},
                                         {2, 3, "Jukan luokse", kBrightWhite},
                                         {4, 1, found == 10 ? kFind10 : kFind5, kLightGrey},
                                         {5, 1, "luokse, sillä Jukka saattaa olla antelias.", kLightGrey},
                                     }));
    // One key leaves the find. The wait that follows looks for row 4 alone, so on this path the
    // menu's options may still be on their way when the function returns; callers wait for the
    // prompt themselves.
    game.type(" ");
    if (!game.waitForText(4, 1, "Menet Jukan luokse.")) {
        ADD_FAILURE() << "no menu after the find\n" << game.diagnostics();
        return std::nullopt;
    }
    return found;
}

// With nothing in the pocket the old man lets the player see the table but
// not play, and sends the player back to the shop.
TEST(CardTable, WithoutMoneyShowsTheTableAndTheNoMoneyMessage) {
    PtyGame game;
    ASSERT_TRUE(startGame(game, "Ville"));
    ASSERT_TRUE(openShop(game));
    // Each entry gives row, column, text and colour, and a text is split where its colour changes:
    // the yellow "P" in column 1 is the key, "elaa korttia" goes on in grey from column 2.
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "6 ", kYellow},
                                         {2, 3, "Kauppaan", kBrightWhite},
                                         {4, 1, "Menet kauppaan.", kLightGrey},
                                         {6, 1, "P", kYellow},
                                         {6, 2, "elaa korttia", kLightGrey},
                                         {8, 1, "1 ", kYellow},
                                         {8, 3, "Osta karkkia 5 mk", kLightGrey},
                                         {9, 1, "2 ", kYellow},
                                         {9, 3, "Osta hiirenloukku 10 mk", kLightGrey},
                                         {10, 1, "3 ", kYellow},
                                         {10, 3, "osta vessaharja 15 mk", kLightGrey},
                                         {11, 1, "4 ", kYellow},
                                         {11, 3, "Osta sarjakuvalehti 20 mk", kLightGrey},
                                         {12, 1, "5 ", kYellow},
                                         {12, 3, "Osta sipsejä 15 mk", kLightGrey},
                                         {13, 1, "6 ", kYellow},
                                         {13, 3, "Osta tulitikkuja 5 mk", kLightGrey},
                                         {15, 1, "0 Pois", kRed},
                                     }));
    EXPECT_FALSE(screenHolds(game.screen(), "Rahat")) << "the shop shows no money";

    game.type("p\r");
    ASSERT_TRUE(awaitScreen(game, "no-money message", [&](const VtermScreen&) {
        return game.hasText(20, 17, "SINULLA EI OLE RAHAA, JOTEN ET VOI PELATA");
    }));
    const VtermScreen& screen = game.screen();
    EXPECT_TRUE(headerBarOn(screen, 1));
    EXPECT_TRUE(shows(
        screen, {
                    {2, 1, "P", kYellow},
                    {2, 2, "elaa korttia", kLightGrey},
                    {4, 1, "Menet vanhan papan luo, joka istuu eräässä nurkassa. Papan edessä on pöytä ja", kLightGrey},
                    {5, 1, "sen päällä on korttipakka.", kLightGrey},
                    {7, 1, "Tehtävänäsi on arvata onko pakan päällimmäinen kortti pieni (1-6) vai", kLightGrey},
                    {8, 1, "suuri (8-13). Jos kortti on 7 niin se ei ole kumpikaan.", kLightGrey},
                    {11, 8, " Rahat: 0 mk", kLightGreen},
                    {11, 29, "Panos: 1 mk", kLightGreen},
                    {11, 46, "Voitot: 0 mk", kLightGreen},
                    {20, 17, "SINULLA EI OLE RAHAA, JOTEN ET VOI PELATA", kLightMagenta},
                }));
    // A block glyph takes several bytes in UTF-8, so std::string's count constructor cannot repeat
    // it. The 63 glyphs from column 7 end in column 69 (7 + 62), where the right side of the frame
    // stands.
    std::string top;
    std::string bottom;
    for (int i = 0; i < 63; ++i) {
        top += "▄";
        bottom += "▀";
    }
    EXPECT_TRUE(shows(screen, {{10, 1, "      ", kLightBlue},
                               {10, 7, top, kLightBlue},
                               {21, 1, "      ", kLightBlue},
                               {21, 7, bottom, kLightBlue}}));
    // The sides fill the ten rows between the top edge on row 10 and the bottom edge on row 21.
    for (int row = 11; row <= 20; ++row) {
        SCOPED_TRACE("frame row " + std::to_string(row));
        EXPECT_TRUE(shows(screen, {{row, 7, "█", kLightBlue}, {row, 69, "█", kLightBlue}}));
    }
    EXPECT_TRUE(blankRows(screen, 22, 25)) << "no key line without money";
    EXPECT_FALSE(screen.cursorVisible()) << "the message waits for a key";

    game.type(" ");
    ASSERT_TRUE(
        awaitScreen(game, "shop after the table", [&](const VtermScreen& now) { return showsShop(game, now); }));
    // The sum at home is still 0: the visit to the table neither cost nor gave anything.
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 0));
}

// Candy bought with the money of the cheat phrase sells to the friend for
// 50 marks; the home screen's status line shows the sum with whatever the
// walks there found.
TEST(FriendsPlace, SellsTheCandyBoughtAtTheShop) {
    PtyGame game;
    ASSERT_TRUE(startGame(game, "Ville"));
    // The phrase is typed as an answer at the home screen and brings the money to 50, enough for
    // the candy at 5.
    game.type("72 nwosqc\r");
    ASSERT_TRUE(awaitHome(game, 50));

    ASSERT_TRUE(openShop(game));
    game.type("1\r");
    ASSERT_TRUE(awaitScreen(game, "purchase",
                            [&](const VtermScreen&) { return game.hasText(4, 1, "Ostat karkkia hintaan 5 mk."); }));
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "1 ", kYellow},
                                         {2, 3, "Karkkia 5 mk", kLightGrey},
                                         {4, 1, "Ostat karkkia hintaan 5 mk.", kLightGrey},
                                     }));
    game.type(" ");
    ASSERT_TRUE(awaitScreen(game, "shop after the purchase",
                            [&](const VtermScreen& screen) { return showsShop(game, screen); }));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 45));

    // The candy is the last item, on row 8, and blank rows from 9 down show that the purchase
    // added nothing else.
    game.type("t\r");
    ASSERT_TRUE(awaitScreen(game, "items", [&](const VtermScreen&) { return game.hasText(8, 1, "Karkkipussi"); }));
    EXPECT_TRUE(shows(game.screen(), {
                                         {4, 1, "Sinulla on:", kLightGrey},
                                         {6, 1, "Pankkikortti", kLightGrey},
                                         {8, 1, "Karkkipussi", kLightGrey},
                                     }));
    EXPECT_TRUE(blankRows(game.screen(), 9, 25));
    game.type(" ");
    ASSERT_TRUE(awaitHome(game, 45));

    game.type("9\r");
    const std::optional<int> firstFind = walkToFriend(game);
    ASSERT_TRUE(firstFind);
    // With candy in the pocket the sale line on row 9 and the empty row 10 push "0 Pois" to row 11
    // and the prompt to row 13. Waiting for that prompt also makes sure that the whole menu is
    // drawn before its colours are checked.
    ASSERT_TRUE(
        awaitScreen(game, "menu with the candy", [](const VtermScreen& screen) { return editsLineAt(screen, 13, 1); }));
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "9 ", kYellow},
                                         {2, 3, "Jukan luokse", kBrightWhite},
                                         {4, 1, "Menet Jukan luokse.", kLightGrey},
                                         {6, 1, "1 ", kYellow},
                                         {6, 3, "Käytä Jukan tietokonetta", kLightGrey},
                                         {7, 1, "2 ", kYellow},
                                         {7, 3, "Ryöstä Jukka", kLightGrey},
                                         {9, 1, "Myy Jukalle ", kLightGrey},
                                         {9, 13, "k", kYellow},
                                         {9, 14, "arkit", kLightGrey},
                                         {11, 1, "0 Pois", kRed},
                                     }));
    EXPECT_TRUE(blankRows(game.screen(), 10, 10));

    game.type("k\r");
    // The wait is for the last of the story's four rows, so the ones above it can be checked at
    // once.
    ASSERT_TRUE(awaitScreen(game, "candy sale", [&](const VtermScreen&) {
        return game.hasText(7, 1, "sinulle 50 markkaa, sinä puolestasi annat karkit Jukalle.");
    }));
    EXPECT_TRUE(
        shows(game.screen(),
              {
                  {2, 1, "Myy Jukalle ", kLightGrey},
                  {2, 13, "k", kYellow},
                  {2, 14, "arkit", kLightGrey},
                  {4, 1, "Kysyt Jukalta, haluaako hän ostaa sinulta pussin karkkeja. Jukka sanoo, että ", kLightGrey},
                  {5, 1, "maksaa niistä markan. Sanot, että karkit ovat vuodelta 1918, siis siltä", kLightGrey},
                  {6, 1, "vuodelta, jolloin Suomi itsenäistyi. Jukka on heti valmis ostamaan ne ja antaa ", kLightGrey},
                  {7, 1, "sinulle 50 markkaa, sinä puolestasi annat karkit Jukalle.", kLightGrey},
              }));
    // The end of the sale leads through the walk again, which may bring a second find; it has to
    // be counted apart from the first.
    game.type(" ");
    const std::optional<int> secondFind = walkToFriend(game);
    ASSERT_TRUE(secondFind);
    // Without the sale line and its empty row the menu is two rows shorter: "0 Pois" moves from
    // row 11 to 9 and the prompt from 13 to 11.
    ASSERT_TRUE(awaitLine(game, 9, 1, "0 Pois", 11, 1)) << "the candy is sold: no option for it";

    game.type("0\r");
    // 45 marks were left after the purchase and the sale brings 50. With finds of 10 and 0 the
    // status line must show 105, with 5 and 10 it must show 110.
    ASSERT_TRUE(awaitHome(game, 45 + 50 + *firstFind + *secondFind));
}

}  // namespace
}  // namespace torvo::testing
