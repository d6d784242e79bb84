/*
 * Checks the home screen and the screens opened from it: items, help and the question before
 * quitting. Scenes run on scripted keys until they need more input, and the screen that is left
 * gets checked. The cheat tests look at the money both in the game state and as text in the status
 * line. Fixture tests hold one run for the whole test, while table tests build a new SceneRun for
 * each row, so that no money or flag carries over.
 */
#include "game/scenes/home/home_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "support/scene_fixture.hpp"

namespace torvo::testing {
namespace {

// The status line with the money as printNumber writes it, sign position
// and trailing blank included.
void expectStatusLine(const Screen& screen, std::string_view number) {
    expectSpans(screen, {
                            {2, 1, "T", color::kYellow},
                            {2, 2, "avarat", color::kLightBlue},
                            {2, 12, "O", color::kYellow},
                            {2, 13, "hje", color::kLightBlue},
                            {2, 21, "Rahat", color::kLightBlue},
                            {2, 26, number, color::kLightBlue},
                            {2, 26 + static_cast<int>(number.size()), "mk / 2000 mk", color::kLightBlue},
                        });
    // The last text, "mk / 2000 mk", is 12 columns wide and starts at 26 plus the number's width.
    // For " 0 " that is columns 29 to 40, so the row must be blank from 41, which is 38 + 3.
    EXPECT_TRUE(blankFrom(screen, 2, 38 + static_cast<int>(number.size())));
}

class HomeScreenTest : public SceneTest {};

TEST_F(HomeScreenTest, ScreenAtTheStartOfAGame) {
    play(homeScene);
    EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
    expectStatusLine(screen(), " 0 ");
    expectSpans(screen(), screens::kHome);
    for (int row : {3, 4, 5, 6, 7, 8, 9, 11, 16, 22, 24}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    EXPECT_EQ(screen().cursorRow(), 24);
    EXPECT_EQ(screen().cursorColumn(), 1);
    EXPECT_EQ(screen().foreground(), color::kLightGrey);
}

TEST_F(HomeScreenTest, PocketCheatAddsFiftyEachTime) {
    // Each accepted phrase comes back to the home screen, which reads the next line of the script:
    // 0 + 50 + 50 + 50 = 150.
    host.type("72 nwosqc\r72 nwosqc\r72 nwosqc\r");
    play(homeScene);
    EXPECT_EQ(game.state.cash, 150);
    expectStatusLine(screen(), " 150 ");
}

TEST_F(HomeScreenTest, AccountCheatRaisesTheOwnAccountOnly) {
    host.type("bbkxne irdxig\r");
    play(homeScene);
    // The account starts at 100 and the phrase adds 500. The status line counts pocket money only,
    // so it stays at 0.
    EXPECT_EQ(game.state.ownBalance, 600);
    EXPECT_EQ(game.state.cash, 0);
    expectStatusLine(screen(), " 0 ");
}

TEST(HomeScreen, KeysOpenTheirPlaces) {
    // Letters open their screens in either case, and their titles are light blue where the
    // numbered places have bright white ones.
    const struct {
        std::string_view typed;
        std::string_view key;
        int titleColor;
        std::string_view title;
    } cases[] = {
        {"1", "1 ", color::kBrightWhite, "Pyydä äidiltä viikkorahaa"_cp},
        {"2", "2 ", color::kBrightWhite, "Pyydä isältä karkkirahaa"_cp},
        {"3", "3 ", color::kBrightWhite, "Mene tietokoneelle"_cp},
        {"4", "4 ", color::kBrightWhite, "Mene keittiöön"_cp},
        {"5", "5 ", color::kBrightWhite, "Pankkiin"_cp},
        {"6", "6 ", color::kBrightWhite, "Kauppaan"_cp},
        {"7", "7 ", color::kBrightWhite, "Kouluun"_cp},
        {"8", "8 ", color::kBrightWhite, "Tietokoneliikkeeseen"_cp},
        {"9", "9 ", color::kBrightWhite, "Jukan luokse"_cp},
        {"T", "T", color::kLightBlue, "avarat"_cp},
        {"t", "T", color::kLightBlue, "avarat"_cp},
        {"O", "O", color::kLightBlue, "hje"_cp},
        {"o", "O", color::kLightBlue, "hje"_cp},
    };
    for (const auto& [typed, key, titleColor, title] : cases) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(std::string(typed) + "\r");
        session.play(homeScene);
        EXPECT_TRUE(textAt(session.screen(), 2, 1, key, color::kYellow)) << dump(session.screen());
        // The title follows directly on the key text, so its column depends on that text's width:
        // "1 " puts it in column 3, "T" in column 2.
        EXPECT_TRUE(textAt(session.screen(), 2, 1 + static_cast<int>(key.size()), title, titleColor));
    }
}

TEST(HomeScreen, AnythingElseRedrawsTheScreen) {
    // Near misses: a key must be the whole line, and the phrases must match in case and in every
    // blank, as the doubled blank in "72  nwosqc" shows.
    for (std::string_view typed : {"", "x", "10", "T1", "1 2", "72 NWOSQC", "72  nwosqc", "Bbkxne irdxig"}) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(std::string(typed) + "\r");
        session.play(homeScene);
        // The Enter on row 24 scrolled the screen; the redraw puts it whole again.
        EXPECT_TRUE(textAt(session.screen(), 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(session.screen(), 10, 1, "Olet kotonasi. Mitä teet?"_cp));
        EXPECT_TRUE(blankFrom(session.screen(), 24));
        GameState fresh;
        resetGameState(fresh);
        // Comparing the whole state catches any side effect of a rejected line, not just a change
        // in the money.
        EXPECT_EQ(session.game.state, fresh);
    }
}

TEST(HomeScreen, ItemsListShowsWhatIsOwnedInItsOwnOrder) {
    using Owned = std::vector<float GameState::*>;
    // The lines follow the order the scene prints them in, not the order of the flags. The candy
    // flag is named first in the last case, yet its line comes last, and the chips precede the
    // mousetrap although the second case names them the other way round.
    const struct {
        Owned owned;
        std::vector<std::string_view> lines;
    } cases[] = {
        {{}, {}},
        {{&GameState::hasMousetrap, &GameState::hasChips}, {"Sipsit", "Hiirenloukku"}},
        {{&GameState::hasCandy, &GameState::hasChips, &GameState::hasComic, &GameState::hasToiletBrush,
          &GameState::hasMousetrap, &GameState::hasMatches},
         {"Tulitikkut", "Sipsit", "Sarjakuvalehti", "Vessaharja", "Hiirenloukku", "Karkkipussi"}},
    };
    for (const auto& [owned, lines] : cases) {
        SCOPED_TRACE(owned.size());
        SceneRun session;
        for (float GameState::*flag : owned) session.game.state.*flag = kYes;
        session.play(itemsScene);
        const Screen& screen = session.screen();
        expectSpans(screen, {
                                {1, 1, kHeaderBar, color::kLightBlue},
                                {2, 1, "T", color::kYellow},
                                {2, 2, "avarat", color::kLightBlue},
                                {4, 1, "Sinulla on:", color::kLightGrey},
                                {6, 1, "Pankkikortti", color::kLightGrey},
                            });
        for (int row : {3, 5, 7}) EXPECT_TRUE(blankFrom(screen, row)) << row;
        // Owned items fill the rows from 8 without gaps, and the row after the last must be blank.
        // With nothing owned that is row 8 itself; with all six it is row 14.
        int row = 8;
        for (std::string_view line : lines) {
            EXPECT_TRUE(textAt(screen, row, 1, line, color::kLightGrey));
            EXPECT_TRUE(blankFrom(screen, row, 1 + static_cast<int>(line.size())));
            ++row;
        }
        EXPECT_TRUE(blankFrom(screen, row)) << dump(screen);
    }
}

TEST_F(HomeScreenTest, ItemsListGoesBackHomeAfterAKey) {
    host.type("T\r ");
    play(homeScene);
    EXPECT_TRUE(textAt(screen(), 10, 1, "Olet kotonasi. Mitä teet?"_cp)) << dump(screen());
}

TEST_F(HomeScreenTest, HelpScreen) {
    host.type("O\r");
    play(homeScene);
    expectSpans(screen(),
                {
                    {2, 1, "O", color::kYellow},
                    {2, 2, "hje", color::kLightBlue},
                    {4, 1, "Olet Torvo. Sinun tehtävänäsi on kerätä 2 000 mk ja mennä tietokoneliikkeeseen"_cp,
                     color::kLightGrey},
                    {5, 1, "niiden kanssa."_cp, color::kLightGrey},
                    {7, 1, "Kun eteesi tulee valikko, jossa on eri vaihtoehtoja (vaihtoehdot ovat keltaisia)"_cp,
                     color::kLightGrey},
                    {8, 1, "joko kirjaimin ja/tai numeroin, paina sitä merkkiä näpäimistöstäsi mitä haluat"_cp,
                     color::kLightGrey},
                    {9, 1, "tehdä. Tämän jälkeen paina Enter-näppäintä."_cp, color::kLightGrey},
                    {11, 1, "Paina jotain näppäintä poistuaksesi ohjeesta."_cp, color::kRed},
                });
    for (int row : {3, 6, 10, 12}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    // The red last line must not leave its colour behind for the text that follows.
    EXPECT_EQ(screen().foreground(), color::kLightGrey);

    // Playing helpScene afresh draws the text again and then takes this blank, so the way back is
    // tested without the home menu.
    host.type(" ");
    play(helpScene);
    EXPECT_TRUE(textAt(screen(), 10, 1, "Olet kotonasi. Mitä teet?"_cp));
}

TEST_F(HomeScreenTest, QuitConfirmation) {
    host.type("0\r");
    play(homeScene);
    EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
    expectSpans(screen(), screens::kQuitConfirmation);
    for (int row : {3, 5, 8, 9}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    EXPECT_EQ(screen().cursorRow(), 9);
    EXPECT_EQ(screen().foreground(), color::kLightGrey);
}

TEST(QuitConfirmation, Answers) {
    // The row tells which screen answered: home has its greeting on 10, the farewell its thanks on
    // 5, and the repeated question stands on 4. Of these lines only 0 ends the run as Exited; "00"
    // is asked again.
    const struct {
        std::string_view typed;
        int row;
        std::string_view shows;
    } cases[] = {
        {"1", 10, "Olet kotonasi. Mitä teet?"_cp},  // home again, the game goes on
        {"0", 5, "Kiitos kun pelasit Torvoa."_cp},  // farewell
        {"x", 4, "Haluatko varmasti lopettaa Torvon?"},  {"", 4, "Haluatko varmasti lopettaa Torvon?"},
        {"00", 4, "Haluatko varmasti lopettaa Torvon?"},
    };
    for (const auto& [typed, row, shows] : cases) {
        SCOPED_TRACE(typed);
        SceneRun session;
        // A sum that differs from the starting 0, so that a reset on the way home would show in
        // the status line.
        session.game.state.cash = 70;
        session.host.type(std::string(typed) + "\r");
        const PlayResult result = session.play(quitScene);
        EXPECT_TRUE(textAt(session.screen(), row, 1, shows)) << dump(session.screen());
        EXPECT_EQ(result.ending, typed == "0" ? PlayResult::Ending::Exited : PlayResult::Ending::ScriptRanOut);
        if (typed == "1") expectStatusLine(session.screen(), " 70 ");
        if (row == 4) {
            EXPECT_TRUE(blankFrom(session.screen(), 9));  // asked again on a fresh screen
        }
    }
}

}  // namespace
}  // namespace torvo::testing
