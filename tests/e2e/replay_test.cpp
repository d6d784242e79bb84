// Games kept in logs, on a real terminal: a game killed in the middle of a
// typed line comes back whole with --continue and plays on; the shipped
// winning road replays to the farewell; bad logs and options are refused
// before the terminal is touched; and without options nothing is written.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/scratch_folder.hpp"
#include "support/file_contents.hpp"

namespace torvo::testing {
namespace {

namespace fs = std::filesystem;

// SIGKILL cannot be caught, so the first game gets no chance to save on its way out. Whatever
// --continue brings back must already have been in the log when the signal came, including the
// half-typed line that no Enter had ended.
TEST(Replay, AGameKilledInTheMiddleOfALineContinuesWithTheSameScreenAndPlaysOn) {
    ScratchFolder folder("torvo-replay");
    const std::string log = (folder.path / "game.log").string();
    // Declared outside the block because it outlives the first game: the continued one is compared
    // with it after the first process is gone.
    std::vector<CellLook> before;
    {
        PtyGame game({.arguments = {"--record", log}});
        ASSERT_TRUE(startGame(game, "Ville"));
        game.type("4\r");
        ASSERT_TRUE(game.waitForText(11, 1, "Terveisin isä.")) << game.diagnostics();
        game.type(" ");
        ASSERT_TRUE(awaitHome(game, 0));
        // Two keys but three bytes, as Ä takes two in UTF-8. The log must hold it as one key, and
        // one Backspace must later take it away whole.
        game.type("Äi");
        ASSERT_TRUE(game.waitForText(24, 1, "Äi")) << game.diagnostics();
        // Copied only after the wait above has seen both letters, since a copy taken earlier could
        // miss the echo and never match the continued screen.
        before = gameArea(game.screen());
        game.sendSignal(SIGKILL);
        const auto status = game.waitForExit();
        // The status is tested before it is read, as the wait may give none. Death by this very
        // signal shows that the game had not ended by itself before it.
        ASSERT_TRUE(status && status->killedBy(SIGKILL)) << game.diagnostics();
    }

    PtyGame game({.arguments = {"--continue", log}});
    // The whole game area is compared, colours and all that a cell's look holds, where a search
    // for the typed text would pass on a half-restored screen.
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) { return gameArea(screen) == before; }))
        << game.diagnostics();
    EXPECT_TRUE(game.hasText(24, 1, "Äi"));
    // The two DEL bytes erase i and Ä, then 0 and Enter answer the emptied line. The literal is in
    // two pieces because a hex escape takes every hex digit after it: written together, the 0
    // would join the second \x7f.
    game.type(
        "\x7f\x7f"
        "0\r");
    ASSERT_TRUE(awaitLine(game, 4, 1, "Haluatko varmasti lopettaa Torvon?", 9, 1));
    game.type("0\r");
    ASSERT_TRUE(game.waitForText(5, 1, "Kiitos kun pelasit Torvoa.")) << game.diagnostics();
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));

    // The keys typed after the continuation went on into the same log.
    const std::string text = contentsOf(log);
    // Finding the text at position 0 means the log starts with it. The space after the 1 keeps a
    // number such as 10 from matching.
    EXPECT_EQ(text.rfind("torvo-log 2 rules 1 ", 0), 0u);
    // The search starts at 1 to pass over the header just checked, so a hit would mean that
    // continuing had written a second one.
    EXPECT_EQ(text.find("torvo-log", 1), std::string::npos) << "one header";
    std::vector<std::string> keys;
    std::istringstream lines(text);
    // The second word of each line is collected. The header gives its own second word too, which
    // does no harm because only the end of the list is compared.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string moment, key;
        words >> moment >> key;
        keys.push_back(key);
    }
    // The nine keys span both games: Space, Ä and i were typed before the kill, the other six
    // after it. Their unbroken order shows that nothing was lost or doubled where the games meet.
    const std::vector<std::string> last(keys.end() - 9, keys.end());
    EXPECT_EQ(last,
              (std::vector<std::string> {"Space", "Ä", "i", "Backspace", "Backspace", "0", "Enter", "0", "Enter"}))
        << text;
}

// --lang chooses English over the locale's Finnish, and the log keeps the
// language: continued under a Finnish locale, the game goes on in English.
TEST(Replay, ALoggedGameKeepsItsLanguage) {
    ScratchFolder folder("torvo-replay");
    const std::string log = (folder.path / "english.log").string();
    {
        PtyGame game({.lang = "fi_FI.UTF-8", .arguments = {"--lang", "en", "--record", log}});
        ASSERT_TRUE(reachTitle(game));
        game.type(" ");
        ASSERT_TRUE(awaitLine(game, 10, 25, "What is your name?", 11, 25)) << game.diagnostics();
        game.type("Vil");
        ASSERT_TRUE(game.waitForText(11, 25, "Vil")) << game.diagnostics();
        game.sendSignal(SIGKILL);
        ASSERT_TRUE(game.waitForExit()) << game.diagnostics();
    }
    EXPECT_NE(contentsOf(log).find(" lang en\n"), std::string::npos) << contentsOf(log);

    // No --lang this time and a Finnish locale, so the English question below can come only from
    // the log.
    PtyGame game({.lang = "fi_FI.UTF-8", .arguments = {"--continue", log}});
    // The cursor stands at column 28, three past the 25 where the name starts, as "Vil" is already
    // typed. In the first game it stood at 25.
    ASSERT_TRUE(awaitLine(game, 10, 25, "What is your name?", 11, 28)) << game.diagnostics();
    EXPECT_TRUE(game.hasText(11, 25, "Vil"));
    game.type("le\r");
    ASSERT_TRUE(awaitScreen(game, "greeting", [&](const VtermScreen&) {
        return game.hasText(13, 25, "Your name is Ville.");
    })) << game.diagnostics();
}

// The recorded game ends with a 9 typed but no Enter, so the replay runs out of keys in the middle
// of a line and the player's own key has something to finish.
TEST(Replay, AGameWatchedAtItsPaceReachesItsLastScreenAndPlaysOnUnrecorded) {
    ScratchFolder folder("torvo-replay");
    const std::string log = (folder.path / "game.log").string();
    std::vector<CellLook> before;
    {
        PtyGame game({.arguments = {"--record", log}});
        ASSERT_TRUE(startGame(game, "Ville"));
        game.type("9");
        ASSERT_TRUE(game.waitForText(24, 1, "9")) << game.diagnostics();
        before = gameArea(game.screen());
        game.closeTerminal();
        ASSERT_TRUE(game.waitForExit());
    }
    // Read only after the recording game has exited, so this is the finished log that the replay
    // must leave unchanged.
    const std::string recorded = contentsOf(log);
    PtyGame game({.arguments = {"--replay", log}});
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) { return gameArea(screen) == before; }))
        << game.diagnostics();
    // The player's Enter ends the line the log left typed: the game goes
    // on to Jukka's place.
    game.type("\r");
    ASSERT_TRUE(game.waitFor([&](const VtermScreen&) { return game.hasText(2, 3, "Jukan luokse"); }))
        << game.diagnostics();
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
    EXPECT_EQ(contentsOf(log), recorded) << "a watched game writes nothing";
}

// The road ends with the farewell after the victory; continued, it stands
// just before the key that ended it, at the last question with its answer
// typed, and the log is as it was until the player goes on.
TEST(Replay, TheWinningRoadContinuedStandsJustBeforeItsLastKey) {
    ScratchFolder folder("torvo-replay");
    const fs::path log = folder.path / "road.log";
    // A copy is played on, because --continue writes to the log it is given and the shipped road
    // must stay as it is for other tests.
    fs::copy_file(TORVO_WINNING_ROAD, log);
    PtyGame game({.arguments = {"--continue", log.string()}});
    ASSERT_TRUE(awaitLine(game, 17, 1, "0", 17, 2));
    EXPECT_TRUE(shows(game.screen(), screens::kPlayAgain));
    EXPECT_EQ(contentsOf(log), contentsOf(TORVO_WINNING_ROAD)) << "nothing typed yet, nothing changed";
    game.type("\r");
    ASSERT_TRUE(game.waitForText(5, 1, "Kiitos kun pelasit Torvoa.")) << game.diagnostics();
    EXPECT_TRUE(shows(game.screen(), screens::kFarewell));
    ASSERT_TRUE(endsWithStatus(game, 0));
    const std::string road = contentsOf(TORVO_WINNING_ROAD);
    const std::string text = contentsOf(log);
    // The search starts at size - 2 to step over the final line break, and finds the one that ends
    // the line before. For "a\nb\n", of size 4, it starts at 2, finds 1, and the last line starts
    // at 2.
    const std::size_t lastLine = road.rfind('\n', road.size() - 2) + 1;
    EXPECT_EQ(text.substr(0, lastLine), road.substr(0, lastLine));
    // substr throws when its start lies past the end, so the start is capped: a log that came out
    // too short gives an empty string and fails the next check instead.
    const std::string added = text.substr(std::min(lastLine, text.size()));
    EXPECT_NE(added.find(" Enter"), std::string::npos) << added;
    // The first line break is also the last character, so exactly one line was added.
    EXPECT_EQ(added.find('\n'), added.size() - 1) << "the Enter typed again took the place of the one cut off";
}

TEST(Replay, RefusedCommandLinesLeaveTheTerminalAlone) {
    ScratchFolder folder("torvo-replay");
    const fs::path bad = folder.path / "bad.log";
    std::ofstream(bad) << "torvo-log 1 torvo 1.2 start 10:00:00.00 lang fi\n20 a\n10 b\n";
    const fs::path missing = folder.path / "missing.log";
    const fs::path newer = folder.path / "newer.log";
    std::ofstream(newer) << "torvo-log 2 rules 2 start 10:00:00.00 lang fi\n20 a\n";
    // Rows without a --lang the game knows expect Finnish. One that names English counts even
    // after the wrong option, as in the row with --version. The usage follows only a wrong option,
    // while a refused file gets a single line.
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::string usage =
        "usage: torvo [--lang en|fi] [--record|--replay|--continue FILE]\n"
        "       torvo --help | --version\n";
    const std::string finnishUsage =
        "käyttö: torvo [--lang en|fi] [--record|--replay|--continue TIEDOSTO]\n"
        "        torvo --help | --version\n";
    // clang-format off
    const Case cases[] = {
        {{"--lang", "en", "--bogus"}, "torvo: unknown option '--bogus'\n" + usage + "Try 'torvo --help'.\n"},
        {{"--version", "--bogus", "--lang=EN"}, "torvo: unknown option '--bogus'\n" + usage + "Try 'torvo --help'.\n"},
        {{"--lang", "sv"}, "torvo: --lang on joko en tai fi\n" + finnishUsage + "Kokeile 'torvo --help'.\n"},
        {{"--lang=en", "--replay", bad.string()},
         "torvo: " + bad.string() + ": line 3: the moment is earlier than the one before\n"},
        {{"--replay", bad.string()}, "torvo: " + bad.string() + ": rivi 3: hetki on aiempi kuin edellinen\n"},
        {{"--lang", "en", "--continue", missing.string()}, "torvo: " + missing.string() + ": no such file\n"},
        {{"--continue", missing.string()}, "torvo: " + missing.string() + ": tiedostoa ei ole\n"},
        {{"--lang", "en", "--continue", newer.string()},
         "torvo: " + newer.string() +
             ": line 1: the game in it follows the rules 2, newer than this release's 1: a later release of Torvo "
             "plays it\n"},
        {{"--continue", newer.string()},
         "torvo: " + newer.string() +
             ": rivi 1: sen peli noudattaa sääntöjä 2, uudempia kuin tämän julkaisun 1: Torvon myöhempi julkaisu "
             "pelaa sen\n"},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.arguments[0]);
        PtyGame game({.arguments = row.arguments});
        ASSERT_TRUE(endsWithStatus(game, 2));
        EXPECT_EQ(game.errorText(), row.error);
        // The refusal is read from errorText, apart from what reaches the terminal, so the
        // terminal's output can be required to be wholly empty.
        EXPECT_EQ(game.output(), "") << "nothing was drawn";
        EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));
    }
}

TEST(Replay, HelpAndVersionGoToStandardOutput) {
    {
        PtyGame game({.arguments = {"--version"}});
        ASSERT_TRUE(endsWithStatus(game, 0));
        // The program ends its line with a bare line feed. The terminal adds the carriage return
        // on output.
        EXPECT_EQ(game.output(), "torvo 1.2\r\n");
    }
    {
        PtyGame game({.arguments = {"--help"}});
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_NE(game.output().find("--continue TIEDOSTO"), std::string::npos);
        EXPECT_EQ(game.errorText(), "");
    }
    {
        // No --lang here: the language comes from the environment alone, and FILE in place of
        // TIEDOSTO shows that the help is in English.
        PtyGame game({.lang = "C.UTF-8", .language = "de:en", .arguments = {"--help"}});
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_NE(game.output().find("--continue FILE"), std::string::npos);
        EXPECT_EQ(game.errorText(), "");
    }
}

}  // namespace
}  // namespace torvo::testing
