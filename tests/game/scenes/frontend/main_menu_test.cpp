/*
 * Plays the main menu and the story and credits screens on a scripted console and compares screen,
 * cursor and game state with what is expected. Input is queued on the host before play runs, so a
 * test that queues nothing sees the screen as it waits. The menu layout is checked through one
 * shared helper, and a played and a fresh state show whether the menu has reset the game.
 */
#include "game/scenes/frontend/main_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "support/scene_fixture.hpp"

namespace torvo::testing {
namespace {

// Checks the menu's texts and colours plus the empty rows 13 and 15. Row 16, where the answer is
// typed, is left to the callers because its content differs: blank after a redraw, still holding
// the typed text after a comma.
void expectMainMenu(const Screen& screen) {
    expectSpans(screen, {
                            {1, 1, kHeaderBar, color::kLightBlue},
                            {2, 1, "                       Torvon on tehnyt Ossian Hakonen"_cp, color::kLightBlue},
                            {10, 20, "          1: "_cp, color::kYellow},
                            {10, 33, "Aloita peli"_cp, color::kLightBlue},
                            {11, 20, "          2: "_cp, color::kYellow},
                            {11, 33, "Lue ohjeet"_cp, color::kLightBlue},
                            {12, 20, "          3: "_cp, color::kYellow},
                            {12, 33, "Tekijät"_cp, color::kLightBlue},
                            {14, 20, "          0: "_cp, color::kRed},
                            {14, 33, " Lopeta"_cp, color::kRed},
                        });
    EXPECT_TRUE(blankFrom(screen, 13));
    EXPECT_TRUE(blankFrom(screen, 15));
}

// Starts from a reset state and changes four fields, so that comparing with freshState can reveal
// a missing reset. At least one of these values must differ from what resetGameState sets, or the
// reset tests would pass without a reset.
GameState playedState() {
    GameState state;
    resetGameState(state);
    state.cash = 1234.5f;
    state.ownBalance = 0;
    state.hasCandy = kYes;
    state.quizTaken = kYes;
    return state;
}

GameState freshState() {
    GameState state;
    resetGameState(state);
    return state;
}

class MainMenuTest : public SceneTest {};

TEST_F(MainMenuTest, MenuIsDrawnAndTheAnswerTypedFromColumn30) {
    play(mainMenuScene);
    expectMainMenu(screen());
    EXPECT_EQ(screen().cursorRow(), 16);
    EXPECT_EQ(screen().cursorColumn(), 30);
    EXPECT_EQ(screen().foreground(), color::kLightGrey);
}

TEST_F(MainMenuTest, DrawingTheMenuResetsTheGame) {
    // Without this the state might already equal freshState, and the check below would prove
    // nothing.
    game.state = playedState();
    play(mainMenuScene);
    EXPECT_EQ(game.state, freshState());
}

TEST(MainMenu, AnswersOpenTheirScreens) {
    // A case holds the typed text, then the row, column and start of a text on the screen that
    // must follow. Spaces around the digit are dropped: "  2  " opens the same screen as "2".
    const struct {
        std::string_view typed;
        int row;
        int column;
        std::string_view shows;
    } cases[] = {
        {"1\r", 10, 1, "Olet kotonasi. Mitä teet?"_cp},    {"2\r", 4, 1, "Torvon perhe on säästänyt"_cp},
        {"  2  \r", 4, 1, "Torvon perhe on säästänyt"_cp}, {"3\r", 7, 1, "Ohjelmointi:"_cp},
        {"0\r", 5, 1, "Kiitos kun pelasit Torvoa."_cp},
    };
    for (const auto& [typed, row, column, shows] : cases) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(typed);
        session.play(mainMenuScene);
        EXPECT_TRUE(textAt(session.screen(), row, column, shows)) << dump(session.screen());
    }
}

TEST(MainMenu, OtherAnswersRedrawTheMenu) {
    // The answer is matched as text, not as a number: "01" does not count as 1, and the space
    // inside "1 2" is not removed. An empty line and the menu item's own wording are turned down
    // the same way.
    for (std::string_view typed : {"\r", "01\r", "4\r", "5\r", "x\r", "1 2\r", "Aloita peli\r"}) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(typed);
        session.game.state = playedState();
        session.play(mainMenuScene);
        expectMainMenu(session.screen());
        // A blank row 16 with the cursor back on it shows that the menu was drawn anew; otherwise
        // the typed answer would still stand there.
        EXPECT_TRUE(blankFrom(session.screen(), 16, 1)) << dump(session.screen());
        EXPECT_EQ(session.screen().cursorRow(), 16);
        EXPECT_EQ(session.game.state, freshState());
    }
}

TEST_F(MainMenuTest, CommaIsAskedAgainUnderTheInputWithoutARedraw) {
    // The comma makes the console ask again by itself, so the typed "2," stays on row 16. The
    // message follows on row 18 after an empty row, and the new prompt is on row 19, again at
    // column 30.
    host.type("2,\r");
    play(mainMenuScene);
    expectMainMenu(screen());
    EXPECT_TRUE(textAt(screen(), 16, 30, "2,", color::kLightGrey));
    EXPECT_TRUE(blankFrom(screen(), 17));
    EXPECT_TRUE(textAt(screen(), 18, 1, "Redo from start", color::kLightGrey));
    EXPECT_EQ(screen().cursorRow(), 19);
    EXPECT_EQ(screen().cursorColumn(), 30);
}

TEST_F(MainMenuTest, StartingAGameShowsAnEmptyPocketWhateverCameBefore) {
    game.state = playedState();
    host.type("1\r");
    play(mainMenuScene);
    // The played state held 1234.5 in cash, so a pocket of 0 shows that the menu's reset took
    // effect before the game began.
    EXPECT_TRUE(textAt(screen(), 2, 21, "Rahat 0 mk / 2000 mk"_cp)) << dump(screen());
}

TEST(MainMenu, StoryAndCreditsComeBackToAFreshlyResetMenu) {
    for (Scene scene : {storyScene, creditsScene}) {
        SceneRun session;
        session.game.state = playedState();
        // The single space is the key that leaves the screen; no input remains for the menu, which
        // therefore stays in view for the checks.
        session.host.type(" ");
        session.play(scene);
        expectMainMenu(session.screen());
        EXPECT_EQ(session.game.state, freshState());
    }
}

TEST_F(MainMenuTest, StoryScreen) {
    play(storyScene);
    expectSpans(
        screen(),
        {
            {1, 1, kHeaderBar, color::kLightBlue},
            {2, 1, "2:"_cp, color::kYellow},
            {2, 4, "Lue Ohjeet"_cp, color::kLightBlue},
            {4, 1, "Torvon perhe on säästänyt jo monta vuotta rahaa uutta printteriä varten."_cp, color::kLightGrey},
            {6, 1, "Torvon vanhemmat ovat kylässä naapureiden luona ja he ovat laittaneet Torvon"_cp,
             color::kLightGrey},
            {7, 1, "menemään tietokoneliikkeeseen katselemaan millaisen hän haluaisi. Torvolla on"_cp,
             color::kLightGrey},
            {8, 1, "mukana myös printteriä varten säästetyt rahat: 2 000 mk. Torvo kulkee"_cp, color::kLightGrey},
            {9, 1, "matkalla tietokoneliikkeeseen pelastusarmeijan rahankeruupisteen ohi. Hän"_cp, color::kLightGrey},
            {10, 1, "ajattelee, että köyhiä on autettava ja antaa kaikki rahat"_cp, color::kLightGrey},
            {11, 1, "pelastusarmeijalle. "_cp, color::kLightGrey},
            {13, 1, "Sinun täytyy auttaa Torvoa saamaan takaisin 2 000 mk, että hän saa uuden"_cp, color::kLightGreen},
            {14, 1, "printterin."_cp, color::kLightGreen},
            {17, 1, "                             ONNEA MATKAAN !!!"_cp, color::kLightBlue},
        });
    for (int row : {3, 5, 12, 15, 16, 18}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    EXPECT_EQ(screen().foreground(), color::kLightGrey);
}

TEST_F(MainMenuTest, CreditsScreen) {
    play(creditsScene);
    // The role labels are 22 characters wide, dots included, so the names beside them start at
    // column 23.
    constexpr std::string_view author = "Ossian Hakonen"_cp;
    expectSpans(screen(), {
                              {1, 1, kHeaderBar, color::kLightBlue},
                              {2, 1, "3:"_cp, color::kYellow},
                              {2, 4, "Tekijät"_cp, color::kLightBlue},
                              {7, 1, "Ohjelmointi:.........."_cp, color::kLightBlue},
                              {7, 23, author, color::kLightGreen},
                              {9, 1, "Juoni:................"_cp, color::kLightBlue},
                              {9, 23, author, color::kLightGreen},
                              {11, 1, "Äänet:................"_cp, color::kLightBlue},
                              {11, 23, author, color::kLightGreen},
                              {13, 1, "Idea:................."_cp, color::kLightBlue},
                              {13, 23, author, color::kLightGreen},
                              {15, 23, author, color::kLightGreen},
                              {17, 1, "Kahvinkeittäjä:......."_cp, color::kLightBlue},
                              {17, 23, author, color::kLightGreen},
                              {19, 1, "Bugitestaajat:........"_cp, color::kLightBlue},
                              {19, 23, "Kari Vuori"_cp, color::kLightMagenta},
                              {20, 1, "                      Iida Hakonen"_cp, color::kLightMagenta},
                              {21, 1, "                      Ossian Hakonen"_cp, color::kLightGreen},
                          });
    for (int row : {3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 22}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
}

}  // namespace
}  // namespace torvo::testing
