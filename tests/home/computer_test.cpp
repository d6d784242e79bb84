/*
 * Plays the home computer and the kitchen note from typed keys and checks the screen on which each
 * run stops. play() follows the scenes from one to the next until the keys run out, so the end of
 * a script decides which screen is left to inspect. The expect functions each recognise one
 * screen, and the menu table pairs them with scripts.
 */
#include "home/computer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "support/scene_fixture.hpp"

namespace torvo::testing {
namespace {

void expectComputerMenu(const Screen& screen) {
    expectSpans(screen, {
        {1, 1, kHeaderBar, color::kLightBlue},
        {2, 1, "3 ", color::kYellow},
        {2, 3, "Mene tietokoneelle", color::kBrightWhite},
        {4, 1, "Menet tietokoneelle ja käynnistät sen."_cp, color::kLightGrey},
        {6, 1, "1 ", color::kYellow},
        {6, 3, "Internettiin", color::kLightGrey},
        {7, 1, "2 ", color::kYellow},
        {7, 3, "Pankkiin", color::kLightGrey},
        {8, 1, "3 ", color::kYellow},
        {8, 3, "Katso muistiota", color::kLightGrey},
        {10, 1, "0 Pois", color::kRed},
    });
    // Row 12 is where the choice is typed, so it must be empty again when the menu returns after
    // an input such as x.
    for (int row : {3, 5, 9, 11, 12}) EXPECT_TRUE(blankFrom(screen, row)) << row;
    EXPECT_EQ(screen.cursorRow(), 12);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.foreground(), color::kLightGrey);
}

// The title on row 2 tells this screen from the menu, which has a 3 there as well but another text
// in white.
void expectNotes(const Screen& screen) {
    expectSpans(screen, {
        {2, 1, "3 ", color::kYellow},
        {2, 3, "Katso muistiota", color::kLightGrey},
        {4, 1, "Löydät muistiosta tilinumerosi. Se on 7407."_cp, color::kLightGrey},
        {5, 1, "Lisäksi huomaat, että sen tunnusluku on 2608."_cp, color::kLightGrey},
    });
    EXPECT_TRUE(blankFrom(screen, 6));
}

void expectInternet(const Screen& screen) {
    expectSpans(screen, {
        {2, 1, "1 ", color::kYellow},
        {2, 3, "Internettiin", color::kLightGrey},
        {4, 1, "Menet Internettiin ja imuroit sieltä itsellesi pari hyvää peliä osoiteesta:"_cp, color::kLightGrey},
        {5, 1, "http://pelit.example.net/", color::kLightBlue},
    });
    EXPECT_TRUE(blankFrom(screen, 6));
}

// One line is enough to show that the run got back home.
void expectHome(const Screen& screen) { EXPECT_TRUE(textAt(screen, 10, 1, "Olet kotonasi. Mitä teet?"_cp)); }

// Longer scripts chain the screens: in the last row 3 opens the notes, a space leaves them, 1 and
// a space do the same for the Internet page, and 0 goes home. Input is matched whole, so 03 is not
// taken for 3.
TEST(HomeComputer, MenuLoopsUntilZero) {
    const struct {
        std::string_view typed;
        void (*expect)(const Screen&);
    } cases[] = {
        {"", expectComputerMenu},
        {"3\r", expectNotes},
        {"3\r ", expectComputerMenu},
        {"1\r", expectInternet},
        {"1\r ", expectComputerMenu},
        {"x\r", expectComputerMenu},
        {"\r", expectComputerMenu},
        {"4\r", expectComputerMenu},
        {"03\r", expectComputerMenu},
        {"0\r", expectHome},
        {"3\r 1\r 0\r", expectHome},
    };
    for (const auto& [typed, expect] : cases) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(typed);
        session.play(homeComputerScene);
        expect(session.screen());
        // HasFailure() covers the whole test so far, so after one failed row the later rows dump
        // their screens too.
        if (::testing::Test::HasFailure()) ADD_FAILURE() << dump(session.screen());
    }
}

TEST(HomeComputer, TwoOpensTheOnlineBank) {
    SceneRun session;
    session.host.type("2\r");
    session.play(homeComputerScene);
    EXPECT_TRUE(textAt(session.screen(), 2, 1, "2 ", color::kYellow)) << dump(session.screen());
    EXPECT_TRUE(textAt(session.screen(), 2, 3, "Pankkiin", color::kLightGrey));
}

// The note names 500 mk as fixed text, so it must read the same when the mother's balance is 0.
TEST(KitchenNote, NoteIsTheSameOnEveryVisit) {
    for (float motherBalance : {500.0f, 0.0f}) {
        SceneRun session;
        session.game.state.motherBalance = motherBalance;
        session.play(kitchenNoteScene);
        expectSpans(session.screen(), {
            {1, 1, kHeaderBar, color::kLightBlue},
            {2, 1, "4 ", color::kYellow},
            {2, 3, "Mene keittiöön"_cp, color::kBrightWhite},
            {4, 1, "Näet keittiön pöydällä lapun, jossa lukee:"_cp, color::kLightGrey},
            {6, 1, "Äidille !"_cp, color::kLightGrey},
            {7, 1, "Avasin sinulle uuden tilin. Sen omistajaksi on merkitty Eeva Saarikangas ja sen",
             color::kLightGrey},
            {8, 1, "tilinumero on 8601. Laitoin sinne 500 mk. Jos menet sinne tietokoneen kautta sen",
             color::kLightGrey},
            {9, 1, "tunnusluku on 7041.", color::kLightGrey},
            {11, 1, "Terveisin isä."_cp, color::kLightGrey},
        });
        for (int row : {3, 5, 10, 12}) EXPECT_TRUE(blankFrom(session.screen(), row)) << row;

        // The second play() starts the note again in the same session, and the space now carries
        // it on to home.
        session.host.type(" ");
        session.play(kitchenNoteScene);
        expectHome(session.screen());
    }
}

}  // namespace
}  // namespace torvo::testing
