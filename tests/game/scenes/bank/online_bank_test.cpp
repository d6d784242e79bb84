/*
 * Tests the online bank that opens from two computers, the mother's account at home and the
 * friend's account at his place, by typing a whole visit in advance and then examining what it
 * left behind. Each case builds a fresh run, queues the keys, opens the bank once and compares the
 * screen, the recorded frames, the tones, the clock and the balances. The keys must be queued
 * before the bank opens, because a visit that finds the script empty stops there. Such a stop is
 * itself a result: the screen then shows where the bank was waiting, while a returned scene means
 * the connection has ended.
 */
#include "game/scenes/bank/online_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/game.hpp"
#include "game/scenes/home/computer.hpp"
#include "support/scene_fixture.hpp"
#include "game/scenes/town/friends_place.hpp"

namespace torvo::testing {
namespace {

// Expected for an amount above the balance, and also for an amount of zero while the account still
// holds money. Zero from an account that is already at zero goes through as a transfer.
constexpr std::string_view kTooLarge = "Tilin saldo ei riitä moiseen siirtoon."_cp;
// Expected for negative amounts whatever the balance: -5 from an account at 0 gives this message
// and not the one above.
constexpr std::string_view kNegative = "Ei voida siirtää negatiivisia määriä."_cp;

// One bank session on its own scripted host, console and game, so that
// every case of a table starts from the same moment with no tone sounding.
struct BankRun : SceneRun {
    // Runs the bank once; nothing when the script ran out while the bank
    // was waiting, with the screen left as it stood.
    std::optional<Next> openBank(const OnlineBankConfig& config) {
        // The scene that the bank returns is handed back, not played, so after a visit the screen
        // still shows the bank's last output and the caller can compare the scene with the
        // configuration's returnTo.
        return playOnce([&config](Game& played) { return onlineBankScene(played, config); });
    }

    // The login answers, and the key that follows the welcome line.
    void logIn(std::string_view name, std::string_view pin) {
        // The name and the PIN each end with Enter. Both are asked for before anything is checked,
        // so a wrong name still needs its PIN line in the script.
        host.type(std::string(name) + "\r" + std::string(pin) + "\r");
        // A refused login waits for one key as well, so the same blank serves both outcomes. A
        // test that wants to stop at the welcome line has to type the login without this helper.
        host.type(" ");
    }
    void logInAtHome() { logIn("Eeva Saarikangas", "7041"); }
    void logInAtFriends() { logIn("Jukka Harjunen", "8053"); }
};

// The menu on the friend's computer keeps the title line on row 2, while the one at home leaves
// that row empty. The rest of the menu is the same for both.
enum class MenuTitle { None, Friends };

// Checks the menu as it stands while waiting for a choice, including the rows that must be empty.
// Leftovers of an earlier screen, such as a transfer message on row 8 or a mistyped choice on row
// 9, make it fail.
void expectBankMenu(const Screen& s, MenuTitle title) {
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    if (title == MenuTitle::Friends) {
        EXPECT_TRUE(textAt(s, 2, 1, "1 ", color::kYellow));
        EXPECT_TRUE(textAt(s, 2, 3, "Pankkiin", color::kLightGrey));
        // "Pankkiin" has 8 letters and starts in column 3, so it ends in column 10 and the row
        // must be blank from column 11.
        EXPECT_TRUE(blankFrom(s, 2, 11));
    } else {
        EXPECT_TRUE(blankFrom(s, 2));
    }
    EXPECT_TRUE(blankFrom(s, 3));
    expectSpans(s, screens::kBankMenu);
    EXPECT_TRUE(blankFrom(s, 6));
    // The disconnect item on row 7 is 17 characters long, which leaves the row blank from column
    // 18.
    EXPECT_TRUE(blankFrom(s, 7, 18));
    EXPECT_TRUE(blankFrom(s, 8));
    EXPECT_TRUE(blankFrom(s, 9));
    // The choice is typed at the start of row 9. The disconnect test relies on the same place when
    // it looks for the echoed "0" there and for the closing message on row 10.
    EXPECT_EQ(s.cursorRow(), 9);
    EXPECT_EQ(s.cursorColumn(), 1);
    // The disconnect item is drawn in red, so the colour has to be set back to light grey before
    // the choice is echoed.
    EXPECT_EQ(s.foreground(), color::kLightGrey);
}

// Compares addresses, not contents: a copy of the friend's configuration would count as the home
// one. Tables must therefore point at the two shared configuration objects.
MenuTitle menuTitleOf(const OnlineBankConfig* config) {
    return config == &friendBankConfig ? MenuTitle::Friends : MenuTitle::None;
}

// One login attempt. The welcome text is read only for accepted logins and stays empty in the
// refused rows; the title key and the line speed tell which of the two computers is on the screen.
struct LoginCase {
    const char* label;
    const OnlineBankConfig* config;
    std::string_view name;
    std::string_view pin;
    bool accepted;
    std::string_view titleKey;
    std::string_view lineSpeed;
    std::string_view welcome;
};

// clang-format off
const LoginCase kLoginCases[] = {
    {"home, right name and PIN", &motherBankConfig, "Eeva Saarikangas", "7041", true, "2 ", "28 800 bps",
     "Tervetuloa sähköiseen pankkiin Eeva."_cp},
    {"home, blanks around the name", &motherBankConfig, "   Eeva Saarikangas  ", "7041", true, "2 ", "28 800 bps",
     "Tervetuloa sähköiseen pankkiin Eeva."_cp},
    {"home, name in small letters", &motherBankConfig, "eeva saarikangas", "7041", false, "2 ", "28 800 bps", ""},
    {"home, wrong PIN", &motherBankConfig, "Eeva Saarikangas", "7042", false, "2 ", "28 800 bps", ""},
    {"home, the note's account number as PIN", &motherBankConfig, "Eeva Saarikangas", "8601", false, "2 ",
     "28 800 bps", ""},
    {"home, the friend's login", &motherBankConfig, "Jukka Harjunen", "8053", false, "2 ", "28 800 bps", ""},
    {"home, nothing typed", &motherBankConfig, "", "", false, "2 ", "28 800 bps", ""},
    {"friend's, right name and PIN", &friendBankConfig, "Jukka Harjunen", "8053", true, "1 ", "14 400 bps",
     "Tervetuloa sähköiseen pankkiin Jukka."_cp},
    {"friend's, wrong PIN", &friendBankConfig, "Jukka Harjunen", "7041", false, "1 ", "14 400 bps", ""},
    {"friend's, the mother's login", &friendBankConfig, "Eeva Saarikangas", "7041", false, "1 ", "14 400 bps", ""},
};
// clang-format on

TEST(OnlineBankTest, AcceptedLoginScrollsTheWelcomeLineUpToRow23) {
    // The accepted and the refused rows share one table, and two tests each pick their half, so a
    // new row is covered by setting its accepted flag correctly.
    for (const LoginCase& login : kLoginCases) {
        if (!login.accepted) continue;
        SCOPED_TRACE(login.label);
        BankRun run;
        // Typed directly and not through logIn, because the extra blank would answer the wait
        // after the welcome and the menu would replace the screen under test.
        run.host.type(std::string(login.name) + "\r" + std::string(login.pin) + "\r");

        ASSERT_FALSE(run.openBank(*login.config));  // waits for the key after the welcome

        // Everything stands one row higher than it was drawn: the header bar
        // has left the screen and row 1 holds the title.
        const Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        // Before the scroll the title is on row 2, CONNECT on row 10, the line speed on row 12 and
        // the check on row 20. Each expected row below is one less than that.
        EXPECT_TRUE(textAt(s, 1, 1, login.titleKey, color::kYellow));
        EXPECT_TRUE(textAt(s, 1, 3, "Pankkiin", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 2));
        EXPECT_TRUE(textAt(s, 9, 1, "CONNECT", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 10));
        EXPECT_TRUE(textAt(s, 11, 1, login.lineSpeed, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 12));
        EXPECT_TRUE(textAt(s, 13, 1, "Mikä on nimesi?"_cp, color::kLightGrey));
        // The echo keeps the name exactly as typed, with its surrounding blanks, although the
        // check accepts it without them. In the row with three leading blanks, the E of "Eeva" is
        // therefore expected in column 4.
        EXPECT_TRUE(textAt(s, 14, 1, login.name, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 15));
        EXPECT_TRUE(textAt(s, 16, 1, "Mikä on tunnuslukusi?"_cp, color::kLightGrey));
        EXPECT_TRUE(textAt(s, 17, 1, login.pin, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 18));
        EXPECT_TRUE(textAt(s, 19, 1, "Tarkistetaan tietoja...", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 20));
        EXPECT_TRUE(textAt(s, 21, 1, "OK", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 21, 3));
        EXPECT_TRUE(blankFrom(s, 22));
        EXPECT_TRUE(textAt(s, 23, 1, login.welcome, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 24));
    }
}

TEST(OnlineBankTest, AcceptedLoginLeadsToTheBankMenu) {
    BankRun run;
    run.logInAtHome();
    ASSERT_FALSE(run.openBank(motherBankConfig));
    expectBankMenu(run.screen(), MenuTitle::None);
}

TEST(OnlineBankTest, FriendsBankMenuRepeatsTheTitle) {
    BankRun run;
    run.logInAtFriends();
    ASSERT_FALSE(run.openBank(friendBankConfig));
    expectBankMenu(run.screen(), MenuTitle::Friends);
}

TEST(OnlineBankTest, RefusedLoginGoesBackToTheComputerAfterAKey) {
    for (const LoginCase& login : kLoginCases) {
        if (login.accepted) continue;
        SCOPED_TRACE(login.label);
        BankRun run;
        const GameState before = run.game.state;
        run.logIn(login.name, login.pin);

        const std::optional<Next> next = run.openBank(*login.config);

        ASSERT_TRUE(next);
        // A refusal ends the visit and leads back to the computer the bank was opened from; the
        // login is not asked for a second time.
        EXPECT_EQ(next->scene, login.config->returnTo);
        // Proves that the name, the PIN and a single key are all that a refused login consumes. A
        // leftover key would be taken by the next screen of the game.
        EXPECT_TRUE(run.host.scriptEmpty());
        EXPECT_EQ(run.game.state, before);
        // The screen has not scrolled: the message stands under the check.
        const Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(s, 2, 1, login.titleKey, color::kYellow));
        EXPECT_TRUE(textAt(s, 20, 1, "Tarkistetaan tietoja...", color::kLightGrey));
        EXPECT_TRUE(textAt(s, 21, 1, "Nimi ja tunnusluku eivät täsmää."_cp, color::kLightGrey));
        // The refusal message is 32 characters long. The count works on its length because the _cp
        // literals hold one byte for each character on the screen.
        EXPECT_TRUE(blankFrom(s, 21, 33));
        EXPECT_TRUE(blankFrom(s, 22));
        // A refused login is checked as long as an accepted one.
        ASSERT_EQ(run.host.tones().size(), 7u);
        EXPECT_EQ(run.host.tones().back().frequencyHz, 547);
        // Measured from the first tone. At home the connection takes 2 + 18 + 18 + 2 = 40 ticks
        // and the check 2 * 36 = 72, together 112; at the friend's it is 2 + 36 + 36 + 2 = 76 and
        // 2 * 73 = 146, together 222.
        EXPECT_EQ(run.host.tones().back().start,
                  run.host.tones()[0].start + ticks(login.config == &motherBankConfig ? 112 : 222));
    }
}

TEST(OnlineBankTest, EachComputerGetsItsOwnConnectionBack) {
    EXPECT_EQ(motherBankConfig.returnTo, &homeComputerScene);
    EXPECT_EQ(friendBankConfig.returnTo, &friendsComputerScene);

    // The parameterless entries open the bank with the right configuration:
    // each refuses the other's login and returns to its own computer.
    BankRun home;
    // Logging in with the other account tells the two entries apart: had the home entry opened the
    // friend's bank, this login would be accepted and the script would run out at the menu.
    home.logInAtFriends();
    EXPECT_EQ(motherBankScene(home.game).scene, &homeComputerScene);
    EXPECT_TRUE(home.host.scriptEmpty());

    BankRun friends;
    friends.logInAtHome();
    EXPECT_EQ(friendBankScene(friends.game).scene, &friendsComputerScene);
    EXPECT_TRUE(friends.host.scriptEmpty());
}

TEST(OnlineBankTest, ConnectScreenShowsItsLinesInStepWithTheTones) {
    BankRun run;
    run.host.type("Eeva Saarikangas\r7041\r");
    ASSERT_FALSE(run.openBank(motherBankConfig));
    // Frames carry the time at which they were shown, so one finished run is enough to look back
    // at any moment of the connection. Typed keys take no time here, which lets the searches below
    // ask for exact ticks.
    const auto& frames = run.host.frames();

    // During the second connect pause: the title and CONNECT, no line speed
    // yet.
    const auto secondPause =
        std::find_if(frames.begin(), frames.end(), [](const ScriptedHost::Frame& f) { return f.time == ticks(20); });
    ASSERT_NE(secondPause, frames.end());
    {
        const Screen& s = secondPause->screen;
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(s, 2, 1, "2 ", color::kYellow));
        EXPECT_TRUE(textAt(s, 2, 3, "Pankkiin", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 3));
        EXPECT_TRUE(textAt(s, 10, 1, "CONNECT", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 11));
        EXPECT_TRUE(blankFrom(s, 12));
    }
    // The line speed follows the second pause: it is on the screen when the
    // check waits for the tone after it to end.
    const auto afterSpeed =
        std::find_if(frames.begin(), frames.end(), [](const ScriptedHost::Frame& f) { return f.time == ticks(38); });
    // The tone that starts at tick 38 lasts 2 ticks, and the check begins only at tick 40. The
    // frame at 38 is thus the first one that has to show the speed.
    ASSERT_NE(afterSpeed, frames.end());
    EXPECT_TRUE(textAt(afterSpeed->screen, 12, 1, "28 800 bps", color::kLightGrey));

    // "Tarkistetaan tietoja..." stands through the check, "OK" only after it.
    const auto checkStart =
        std::find_if(frames.begin(), frames.end(), [](const ScriptedHost::Frame& f) { return f.time == ticks(40); });
    ASSERT_NE(checkStart, frames.end());
    EXPECT_TRUE(textAt(checkStart->screen, 20, 1, "Tarkistetaan tietoja...", color::kLightGrey));
    for (const auto& frame : frames) {
        // Tick 112 is 40 + 36 + 36, the end of the two checking pauses at home. Until then the
        // screen has not scrolled, so "OK" would appear on row 22 and not on row 21, where it
        // stands after the welcome.
        if (frame.time < ticks(112)) {
            EXPECT_TRUE(blankFrom(frame.screen, 22));
        }
    }
}

// The full sound of one visit from connecting to disconnecting. Starts are counted from the
// opening of the bank, and endTicks is the clock when the bank returns.
struct ToneCase {
    const char* label;
    const OnlineBankConfig* config;
    std::string_view name;
    std::string_view pin;
    // start and length in ticks
    std::vector<std::tuple<int, int, int>> tones;
    int endTicks;
};

TEST(OnlineBankTest, TonesAndPausesFromConnectToDisconnect) {
    // clang-format off
    const ToneCase cases[] = {
        // Connect pauses of 1 s (18 ticks), checking pauses of 2 s (36), the
        // disconnect pause of 3 s (55) after the last tone has ended.
        {"home", &motherBankConfig, "Eeva Saarikangas", "7041",
         {{0, 643, 2}, {2, 373, 1}, {20, 632, 1}, {38, 473, 2},
          {40, 640, 2}, {76, 742, 1}, {112, 547, 2}, {114, 633, 2}},
         169},
        // Connect pauses of 2 s (36 ticks), checking pauses of 4 s (73).
        {"friend's", &friendBankConfig, "Jukka Harjunen", "8053",
         {{0, 643, 2}, {2, 373, 1}, {38, 632, 1}, {74, 473, 2},
          {76, 640, 2}, {149, 742, 1}, {222, 547, 2}, {224, 633, 2}},
         279},
    };
    // clang-format on
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.label);
        BankRun run;
        run.logIn(c.name, c.pin);
        // Disconnects at once, which adds the eighth tone. At home it starts at tick 114, when the
        // tone from 112 has ended, and the visit ends at 114 + 55 = 169; at the friend's it is 224
        // + 55 = 279.
        run.host.type("0\r");

        const std::optional<Next> next = run.openBank(*c.config);

        ASSERT_TRUE(next);
        EXPECT_EQ(next->scene, c.config->returnTo);
        const auto& tones = run.host.tones();
        // Has to stop the test on a difference, since the loop below indexes the recorded tones by
        // the position in the expected list.
        ASSERT_EQ(tones.size(), c.tones.size());
        for (std::size_t i = 0; i < c.tones.size(); ++i) {
            SCOPED_TRACE(i);
            const auto [start, hz, length] = c.tones[i];
            EXPECT_EQ(tones[i].frequencyHz, hz);
            EXPECT_EQ(tones[i].start, ticks(start));
            EXPECT_EQ(tones[i].length, ticks(length));
        }
        EXPECT_EQ(run.host.elapsed(), ticks(c.endTicks));
    }
}

TEST(OnlineBankTest, DisconnectWritesUnderTheMenuAndWaitsThreeSeconds) {
    BankRun run;
    run.logInAtHome();
    run.host.type("0\r");

    const std::optional<Next> next = run.openBank(motherBankConfig);

    ASSERT_TRUE(next);
    EXPECT_EQ(next->scene, &homeComputerScene);
    const Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(textAt(s, 4, 3, "Tilitiedot", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 7, 1, "0 Katkaise yhteys", color::kRed));
    EXPECT_TRUE(textAt(s, 9, 1, "0", color::kLightGrey));
    EXPECT_TRUE(textAt(s, 10, 1, "Yhteys katkaistu", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 10, 17));
    const ScriptedHost::Frame* shown = run.lastFrameWith(10, 1, "Yhteys katkaistu");
    // The pointer is null when no frame held the text, so it must be checked before the frame's
    // time is read.
    ASSERT_TRUE(shown);
    // The time between the last frame with the message and the return is the whole pause, 55 ticks
    // for three seconds.
    EXPECT_EQ(run.host.elapsed() - shown->time, ticks(55));
}

TEST(OnlineBankTest, UnknownChoiceRedrawsTheMenuAndKeepsTheConnection) {
    // Choices are matched as whole text: "00" does not count as "0", and the wording of a menu
    // item does not select it. An empty line only redraws the menu.
    for (const char* choice : {"3", "", "00", "x", "Tilitiedot"}) {
        SCOPED_TRACE(choice);
        BankRun run;
        run.logInAtHome();
        run.host.type(std::string(choice) + "\r");
        ASSERT_FALSE(run.openBank(motherBankConfig));
        expectBankMenu(run.screen(), MenuTitle::None);
        EXPECT_EQ(run.host.tones().size(), 7u);  // no disconnect, no new connection
    }
}

// Sets both balances in every case, so that a bank reading the wrong account shows a wrong figure
// wherever the two differ. The fractions 499.5 and 250.25 are exact in a float and print without
// rounding.
struct AccountCase {
    const char* label;
    const OnlineBankConfig* config;
    std::string_view name;
    std::string_view pin;
    float motherBalance;
    float friendBalance;
    std::string_view owner;
    std::string_view account;
    std::string_view balance;
};

TEST(OnlineBankTest, AccountInformationShowsThePayingAccount) {
    // clang-format off
    const AccountCase cases[] = {
        {"home at the start", &motherBankConfig, "Eeva Saarikangas", "7041", 500, 500,
         "Tilin käyttöoikeus: Eeva Saarikangas"_cp, "Tilin numero: 9605", "Tilin saldo: 500  markkaa"},
        {"home, partly spent", &motherBankConfig, "Eeva Saarikangas", "7041", 499.5f, 0,
         "Tilin käyttöoikeus: Eeva Saarikangas"_cp, "Tilin numero: 9605", "Tilin saldo: 499.5  markkaa"},
        {"friend's", &friendBankConfig, "Jukka Harjunen", "8053", 0, 250.25f,
         "Tilin käyttöoikeus: Jukka Harjunen"_cp, "Tilin numero: 3695", "Tilin saldo: 250.25  markkaa"},
        {"friend's, emptied", &friendBankConfig, "Jukka Harjunen", "8053", 500, 0,
         "Tilin käyttöoikeus: Jukka Harjunen"_cp, "Tilin numero: 3695", "Tilin saldo: 0  markkaa"},
    };
    // clang-format on
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.label);
        BankRun run;
        run.game.state.motherBalance = c.motherBalance;
        run.game.state.friendBalance = c.friendBalance;
        const GameState before = run.game.state;
        run.logIn(c.name, c.pin);
        // No key follows the choice, so the run stops on the account screen instead of going back
        // to the menu.
        run.host.type("1\r");

        ASSERT_FALSE(run.openBank(*c.config));  // waits for the key

        EXPECT_EQ(run.game.state, before);
        const Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(s, 2, 1, "1 ", color::kYellow));
        EXPECT_TRUE(textAt(s, 2, 3, "Tilitiedot", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 3));
        EXPECT_TRUE(textAt(s, 4, 1, c.owner, color::kLightGrey));
        EXPECT_TRUE(textAt(s, 5, 1, c.account, color::kLightGrey));
        EXPECT_TRUE(textAt(s, 6, 1, c.balance, color::kLightGrey));
        // The row must end with the unit: "Tilin saldo: 500  markkaa" is 25 characters, so column
        // 26 onwards has to be blank. The number is followed by two blanks.
        EXPECT_TRUE(blankFrom(s, 6, static_cast<int>(c.balance.size()) + 1));
        EXPECT_TRUE(blankFrom(s, 7));
    }
}

TEST(OnlineBankTest, AccountInformationReturnsToTheMenuAfterAKey) {
    BankRun run;
    run.logInAtFriends();
    // The blank after the Enter is the key that leaves the account screen; the menu then drawn
    // must show nothing of the three account lines.
    run.host.type("1\r ");
    ASSERT_FALSE(run.openBank(friendBankConfig));
    expectBankMenu(run.screen(), MenuTitle::Friends);
}

// The two banks write the prompt with a different capital, and both versions are 14 characters
// long, so the amount is typed from column 15 in either.
TEST(OnlineBankTest, TransferScreenPutsTheUnitBehindTheAmount) {
    struct {
        const OnlineBankConfig* config;
        std::string_view name;
        std::string_view pin;
        std::string_view prompt;
    } const cases[] = {
        {&motherBankConfig, "Eeva Saarikangas", "7041", "Siirron Määrä "_cp},
        {&friendBankConfig, "Jukka Harjunen", "8053", "Siirron määrä "_cp},
    };
    for (const auto& c : cases) {
        // The prompt is held in code page 437, so it is turned back into UTF-8 to be readable in a
        // failure message.
        SCOPED_TRACE(utf8Of(c.prompt));
        BankRun run;
        run.logIn(c.name, c.pin);
        run.host.type("2\r7407\r");

        ASSERT_FALSE(run.openBank(*c.config));  // waits for the amount

        const Screen& s = run.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(s, 2, 1, "2 ", color::kYellow));
        EXPECT_TRUE(textAt(s, 2, 3, "Tilisiirto", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 3));
        EXPECT_TRUE(textAt(s, 4, 1, "Tili, jolle siirretään 7407"_cp, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 5));
        EXPECT_TRUE(textAt(s, 6, 1, c.prompt, color::kLightGrey));
        // The unit is written before the amount is typed, with four blanks in front of it: the
        // blanks fill columns 15 to 18 and "markkaa" columns 19 to 25. The cursor then goes back
        // to column 15.
        EXPECT_TRUE(textAt(s, 6, 15, "    markkaa", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 6, 26));
        EXPECT_TRUE(blankFrom(s, 7));
        EXPECT_EQ(s.cursorRow(), 6);
        EXPECT_EQ(s.cursorColumn(), 15);
    }
}

// One transfer with the balances before and after it. The last three fields are the mother's, the
// hero's own and the friend's balance in that order. An accepted transfer pauses for 91 ticks, a
// refused one for 36.
struct TransferCase {
    const char* label;
    const OnlineBankConfig* config;
    float motherBefore;
    float friendBefore;
    std::string_view target;
    std::string_view amount;
    std::string_view message;  // row 8
    int pauseTicks;
    float mother;
    float own;
    float friend_;
};

// Every case starts with 100 on the hero's own account.
// clang-format off
const TransferCase kTransferCases[] = {
    {"home: the whole balance to the hero's account", &motherBankConfig, 500, 500, "7407", "500",
     "Siirretty tililtä 9605 tilille 7407 500 markkaa."_cp, 91, 0, 600, 500},
    {"home: half a mark", &motherBankConfig, 500, 500, "7407", "0.5",
     "Siirretty tililtä 9605 tilille 7407 .5 markkaa."_cp, 91, 499.5f, 100.5f, 500},
    {"home: more than the balance", &motherBankConfig, 500, 500, "7407", "501", kTooLarge, 36, 500, 100, 500},
    {"home: one mark from the emptied account", &motherBankConfig, 0, 500, "7407", "1", kTooLarge, 36, 0, 100,
     500},
    {"home: nothing, with money on the account", &motherBankConfig, 500, 500, "7407", "0", kTooLarge, 36, 500,
     100, 500},
    {"home: nothing, from the emptied account", &motherBankConfig, 0, 500, "7407", "0",
     "Siirretty tililtä 9605 tilille 7407 0 markkaa."_cp, 91, 0, 100, 500},
    {"home: a negative amount", &motherBankConfig, 500, 500, "7407", "-5", kNegative, 36, 500, 100, 500},
    {"home: a negative amount beyond an empty account", &motherBankConfig, 0, 500, "7407", "-5", kNegative, 36,
     0, 100, 500},
    {"home: to the friend's account", &motherBankConfig, 500, 500, "3695", "100",
     "Siirretty tililtä 9605 tilille 3695 100 markkaa."_cp, 91, 400, 100, 600},
    {"home: to the kitchen note's number, lost", &motherBankConfig, 500, 500, "8601", "200",
     "Siirretty tililtä 9605 tilille 8601 200 markkaa."_cp, 91, 300, 100, 500},
    {"home: to the account's own number, lost", &motherBankConfig, 500, 500, "9605", "100",
     "Siirretty tililtä 9605 tilille 9605 100 markkaa."_cp, 91, 400, 100, 500},
    {"home: a leading zero makes another number", &motherBankConfig, 500, 500, "07407", "100",
     "Siirretty tililtä 9605 tilille 07407 100 markkaa."_cp, 91, 400, 100, 500},
    {"home: blanks around the number are not typed text", &motherBankConfig, 500, 500, "  7407  ", "100",
     "Siirretty tililtä 9605 tilille 7407 100 markkaa."_cp, 91, 400, 200, 500},
    {"friend's: to the mother's account", &friendBankConfig, 500, 500, "9605", "200",
     "Siirretty tililtä 3695 tilille 9605 200 markkaa."_cp, 91, 700, 100, 300},
    {"friend's: the whole balance to the hero's account", &friendBankConfig, 500, 500, "7407", "500",
     "Siirretty tililtä 3695 tilille 7407 500 markkaa."_cp, 91, 500, 600, 0},
    {"friend's: to the account's own number, lost", &friendBankConfig, 500, 500, "3695", "50",
     "Siirretty tililtä 3695 tilille 3695 50 markkaa."_cp, 91, 500, 100, 450},
    {"friend's: to the kitchen note's number, lost", &friendBankConfig, 500, 500, "8601", "50",
     "Siirretty tililtä 3695 tilille 8601 50 markkaa."_cp, 91, 500, 100, 450},
    {"friend's: more than the balance", &friendBankConfig, 500, 20, "7407", "20.5", kTooLarge, 36, 500, 100, 20},
    {"friend's: nothing, with money on the account", &friendBankConfig, 500, 500, "9605", "0", kTooLarge, 36,
     500, 100, 500},
    {"friend's: a negative amount", &friendBankConfig, 500, 500, "9605", "-0.5", kNegative, 36, 500, 100, 500},
};
// clang-format on

TEST(OnlineBankTest, TransferTestsTheAmountAndCreditsByExactNumber) {
    // A target that matches none of the other accounts still costs the sender the money: 200 sent
    // to 8601 leaves 300 of 500 and nobody gains. Numbers are compared as text, so 07407 is not
    // 7407, though blanks around a number are dropped.
    for (const TransferCase& c : kTransferCases) {
        SCOPED_TRACE(c.label);
        BankRun run;
        run.game.state.motherBalance = c.motherBefore;
        run.game.state.friendBalance = c.friendBefore;
        if (c.config == &motherBankConfig) run.logInAtHome();
        else run.logInAtFriends();
        run.host.type("2\r" + std::string(c.target) + "\r" + std::string(c.amount) + "\r");

        ASSERT_FALSE(run.openBank(*c.config));  // back at the bank menu

        // Exact comparison of floats holds because the amounts are whole or half marks. A case
        // with an amount like 0.1 would bring in rounding.
        EXPECT_EQ(run.game.state.motherBalance, c.mother);
        EXPECT_EQ(run.game.state.ownBalance, c.own);
        EXPECT_EQ(run.game.state.friendBalance, c.friend_);
        EXPECT_EQ(run.game.state.cash, 0);
        expectBankMenu(run.screen(), menuTitleOf(c.config));

        // The transfer screen as it stood through the pause.
        const ScriptedHost::Frame* shown = run.lastFrameWith(2, 3, "Tilisiirto");
        ASSERT_TRUE(shown);
        const Screen& s = shown->screen;
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(textAt(s, 6, 15, c.amount, color::kLightGrey));
        // The typed amount covers the blanks in front of the unit, so this holds for amounts of up
        // to four characters, such as "20.5". A longer one in the table would run into "markkaa".
        EXPECT_TRUE(textAt(s, 6, 19, "markkaa", color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 7));
        EXPECT_TRUE(textAt(s, 8, 1, c.message, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 8, static_cast<int>(c.message.size()) + 1));
        EXPECT_TRUE(blankFrom(s, 9));
        // The run stops at the menu that follows the pause and waiting for a choice adds no time,
        // so the difference is the pause alone.
        EXPECT_EQ(run.host.elapsed() - shown->time, ticks(c.pauseTicks));
    }
}

// Shows that balances carry over within a connection and that a refusal neither ends it nor
// changes them. The mother's account goes 500, 300, 50, stays at 50 when 51 is asked for, and ends
// at 0; the hero gets 100 + 200 + 50 = 350 and the friend 500 + 250 = 750.
TEST(OnlineBankTest, SeveralTransfersInOneConnection) {
    BankRun run;
    run.logInAtHome();
    run.host.type("2\r7407\r200\r");
    run.host.type("2\r3695\r250\r");
    run.host.type("2\r7407\r51\r");  // 50 left: refused
    run.host.type("1\r ");
    run.host.type("2\r7407\r50\r");
    run.host.type("2\r7407\r1\r");  // empty: refused
    run.host.type("0\r");

    const std::optional<Next> next = run.openBank(motherBankConfig);

    ASSERT_TRUE(next);
    EXPECT_EQ(next->scene, &homeComputerScene);
    // A transfer or refusal that asked for an extra key would swallow the start of the next entry,
    // so an empty script shows that each step took just the keys meant for it.
    EXPECT_TRUE(run.host.scriptEmpty());
    EXPECT_EQ(run.game.state.motherBalance, 0);
    EXPECT_EQ(run.game.state.ownBalance, 350);
    EXPECT_EQ(run.game.state.friendBalance, 750);
    // The login tones and the one disconnect tone: transfers make no sound.
    EXPECT_EQ(run.host.tones().size(), 8u);
}

TEST(OnlineBankTest, EachOpeningAsksForTheLoginAgain) {
    BankRun run;
    run.logInAtHome();
    // Empties the mother's account and disconnects, which gives the second visit a balance of 0
    // and 600 on the hero's account to leave untouched.
    run.host.type("2\r7407\r500\r0\r");
    ASSERT_TRUE(run.openBank(motherBankConfig));

    // The next opening starts with the modem again: menu choices typed as
    // the name and the PIN do not get past the login.
    run.host.type("1\r1\r ");
    const std::optional<Next> next = run.openBank(motherBankConfig);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->scene, &homeComputerScene);
    // The run keeps its host between the two visits, so the tones add up: seven for the login and
    // one for the disconnect, then seven more for the refused login.
    EXPECT_EQ(run.host.tones().size(), 8u + 7u);
    EXPECT_TRUE(textAt(run.screen(), 21, 1, "Nimi ja tunnusluku eivät täsmää."_cp));
    EXPECT_EQ(run.game.state.motherBalance, 0);
    EXPECT_EQ(run.game.state.ownBalance, 600);
}

}  // namespace
}  // namespace torvo::testing
