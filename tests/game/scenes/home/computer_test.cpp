/*
 * Drives the computer menu and the kitchen note with scripted keys and compares the screens that
 * result, colours included. Each case types its keys, plays from the scene until the script runs
 * out, and then checks whichever screen was left waiting for input. The expect functions share one
 * signature, so the case table can name the screen it wants.
 */
#include "game/scenes/home/computer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "support/scene_fixture.hpp"

namespace torvo::testing {
namespace {

void expectComputerMenu(const Screen& screen) {
    EXPECT_TRUE(textAt(screen, 1, 1, kHeaderBar, color::kLightBlue));
    expectSpans(screen, screens::kHomeComputerMenu);
    for (int row : {3, 5, 9, 11, 12}) EXPECT_TRUE(blankFrom(screen, row)) << row;
    EXPECT_EQ(screen.cursorRow(), 12);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.foreground(), color::kLightGrey);
}

void expectNotes(const Screen& screen) {
    expectSpans(screen, screens::kHomeNotes);
    EXPECT_TRUE(blankFrom(screen, 6));
}

void expectInternet(const Screen& screen) {
    expectSpans(screen, {
                            {2, 1, "1 ", color::kYellow},
                            {2, 3, "Internettiin", color::kLightGrey},
                            {4, 1, "Menet Internettiin ja imuroit sieltä itsellesi pari hyvää peliä osoiteesta:"_cp,
                             color::kLightGrey},
                            {5, 1, "http://pelit.example.net/", color::kLightBlue},
                        });
    EXPECT_TRUE(blankFrom(screen, 6));
}

void expectHome(const Screen& screen) { EXPECT_TRUE(textAt(screen, 10, 1, "Olet kotonasi. Mitä teet?"_cp)); }

TEST(HomeComputer, MenuLoopsUntilZero) {
    // The keys decide where the run stops: "3\r" leaves the notes waiting for a key, and the extra
    // blank in "3\r " gives that key and brings the menu back. "03" is not taken as 3, because the
    // whole line has to match.
    const struct {
        std::string_view typed;
        void (*expect)(const Screen&);
    } cases[] = {
        {"", expectComputerMenu},   {"3\r", expectNotes},         {"3\r ", expectComputerMenu},
        {"1\r", expectInternet},    {"1\r ", expectComputerMenu}, {"x\r", expectComputerMenu},
        {"\r", expectComputerMenu}, {"4\r", expectComputerMenu},  {"03\r", expectComputerMenu},
        {"0\r", expectHome},        {"3\r 1\r 0\r", expectHome},
    };
    for (const auto& [typed, expect] : cases) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(typed);
        session.play(homeComputerScene);
        expect(session.screen());
        // HasFailure covers the whole test so far, so after one failed case the later ones dump
        // their screens as well.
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

TEST(KitchenNote, NoteIsTheSameOnEveryVisit) {
    // The note must not follow the mother's account, so it is read with her starting 500 marks and
    // with nothing left.
    for (float motherBalance : {500.0f, 0.0f}) {
        SceneRun session;
        session.game.state.motherBalance = motherBalance;
        session.play(kitchenNoteScene);
        EXPECT_TRUE(textAt(session.screen(), 1, 1, kHeaderBar, color::kLightBlue));
        expectSpans(session.screen(), screens::kKitchenNote);
        for (int row : {3, 5, 10, 12}) EXPECT_TRUE(blankFrom(session.screen(), row)) << row;

        // The first run stopped at the wait for a key; the next one draws the note again and takes
        // this blank, which leads home.
        session.host.type(" ");
        session.play(kitchenNoteScene);
        expectHome(session.screen());
    }
}

}  // namespace
}  // namespace torvo::testing
