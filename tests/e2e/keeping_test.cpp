// A kept game on a real terminal, tried the ways players stop and unlucky
// machines fail: Break and the main menu's quit continue from just before
// their key; --record never writes over a file and makes none for a game
// that cannot start; a file size limit stops the game at once with its log
// whole; a cut last line is forgiven; a log in play is refused to a second
// game; a stopped replay keeps its pace; a megabyte paste continues.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/scratch_folder.hpp"
#include "support/file_contents.hpp"

namespace torvo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A game recorded up to "Vil" on the name line, then killed as a crash
// leaves it: a log that continues there.
::testing::AssertionResult recordNameAndKill(const std::string& log) {
    PtyGame game({.arguments = {"--record", log}});
    if (auto reached = reachNamePrompt(game); !reached) {
        return ::testing::AssertionFailure() << "no name prompt\n" << game.diagnostics();
    }
    game.type("Vil");
    if (!game.waitForText(11, 25, "Vil")) return ::testing::AssertionFailure() << game.diagnostics();
    game.sendSignal(SIGKILL);
    if (!game.waitForExit()) return ::testing::AssertionFailure() << "the killed game did not end";
    return ::testing::AssertionSuccess();
}

TEST(Keeping, AGameStoppedTheWayAPlayerStopsContinuesFromJustBeforeItsLastKey) {
    struct Case {
        const char* what;
        std::function<void(PtyGame&)> playAndStop;
        std::function<::testing::AssertionResult(PtyGame&)> awaitContinued;
        std::string goOn;  // typed after the continuation, the same key again
        std::function<::testing::AssertionResult(PtyGame&)> awaitAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"Break in the name",
         [](PtyGame& game) {
             ASSERT_TRUE(reachNamePrompt(game));
             game.type("Vil");
             ASSERT_TRUE(game.waitForText(11, 25, "Vil")) << game.diagnostics();
             game.type("\x03");
         },
         [](PtyGame& game) { return awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 28); }, "le\r",
         [](PtyGame& game) {
             return awaitScreen(game, "greeting", [&](const VtermScreen&) {
                 return game.hasText(13, 25, "Sinun nimesi on Ville.");
             });
         }},
        {"the main menu's quit",
         [](PtyGame& game) {
             ASSERT_TRUE(reachMainMenu(game, "Ville"));
             game.type("0");
             ASSERT_TRUE(awaitLine(game, 16, 30, "0", 16, 31));
             game.type("\r");
         },
         [](PtyGame& game) { return awaitLine(game, 10, 33, "Aloita peli", 16, 31); }, "\r",
         [](PtyGame& game) {
             return awaitScreen(game, "farewell", [&](const VtermScreen&) {
                 return game.hasText(5, 1, "Kiitos kun pelasit Torvoa.");
             });
         }},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ScratchFolder folder("torvo-keeping");
        const std::string log = (folder.path / "game.log").string();
        {
            PtyGame game({.arguments = {"--record", log}});
            ASSERT_NO_FATAL_FAILURE(row.playAndStop(game));
            ASSERT_TRUE(endsWithStatus(game, 0));
        }
        const std::string stopped = contentsOf(log);
        for (int time = 0; time < 2; ++time) {
            // Stopped again at once, before a key, it stays as it was.
            PtyGame game({.arguments = {"--continue", log}});
            ASSERT_TRUE(row.awaitContinued(game)) << stopped;
            if (time == 0) {
                game.closeTerminal();
                ASSERT_TRUE(game.waitForExit());
                ASSERT_EQ(contentsOf(log), stopped);
                continue;
            }
            game.type(row.goOn);
            ASSERT_TRUE(row.awaitAfter(game));
            game.sendSignal(SIGTERM);
            ASSERT_TRUE(game.waitForExit());
        }
        // The key that ended the game was cut off, and what was typed after
        // the continuation follows the key before it.
        const std::string text = contentsOf(log);
        const std::size_t cut = stopped.rfind('\n', stopped.size() - 2) + 1;
        EXPECT_EQ(text.substr(0, cut), stopped.substr(0, cut));
        EXPECT_EQ(text.find("#03"), std::string::npos) << "no Break left in it";
        EXPECT_TRUE(text.ends_with("\n"));
    }
}

TEST(Keeping, RecordNeverWritesOverAFileAndMakesNoneForAGameThatCannotStart) {
    ScratchFolder folder("torvo-keeping");
    const fs::path kept = folder.path / "kept.log";
    fs::copy_file(TORVO_WINNING_ROAD, kept);
    const fs::path letter = folder.path / "letter.txt";
    std::ofstream(letter) << "Dear Ville,\n";
    // The refusal in the language of the game that was asked for.
    struct Case {
        fs::path file;
        std::vector<std::string> language;
        std::string refusal;
    };
    // clang-format off
    const Case cases[] = {
        {kept, {}, ": tiedosto on jo olemassa, ja --record kirjoittaa vain uuden; torvo --continue " + kept.string() +
                       " jatkaa sen peliä\n"},
        {letter, {"--lang", "en"}, ": the file exists, and --record writes only a new one; torvo --continue " +
                                       letter.string() + " plays on the game in it\n"},
    };
    // clang-format on
    for (const Case& row : cases) {
        const fs::path& file = row.file;
        SCOPED_TRACE(file.string());
        const std::string before = contentsOf(file);
        std::vector<std::string> arguments = row.language;
        arguments.insert(arguments.end(), {"--record", file.string()});
        PtyGame game({.arguments = arguments});
        ASSERT_TRUE(endsWithStatus(game, 2));
        EXPECT_EQ(game.errorText(), "torvo: " + file.string() + row.refusal);
        EXPECT_EQ(game.output(), "") << "nothing was drawn";
        EXPECT_EQ(contentsOf(file), before);
    }

    const fs::path fresh = folder.path / "fresh.log";
    PtyGame game({.input = PtyGame::Input::DevNull, .arguments = {"--record", fresh.string()}});
    ASSERT_TRUE(endsWithStatus(game, 1));
    EXPECT_FALSE(fs::exists(fresh)) << "no terminal, no game, no file";
}

// ulimit -f: the game's log may grow only so far, whether it is a new one
// or one played on. The name is typed a letter at a time until its line no
// longer fits: the game stops at once, with the terminal restored and one
// line that says how to come back, the log keeps what it held, and it
// brings back the screen before that letter.
TEST(Keeping, AFileSizeLimitStopsTheGameAtOnceAndItsLogContinuesFromTheLastKey) {
    for (const bool playedOn : {false, true}) {
        SCOPED_TRACE(playedOn ? "--continue" : "--record");
        ScratchFolder folder("torvo-keeping");
        const std::string log = (folder.path / "limited.log").string();
        std::string kept;
        std::string typed;
        if (playedOn) {
            ASSERT_TRUE(recordNameAndKill(log));
            kept = contentsOf(log);
            typed = "Vil";
        }
        std::vector<std::vector<CellLook>> screens;
        {
            PtyGame game({.program = "/bin/sh",
                          .arguments = {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", gameBinary(),
                                        playedOn ? "--continue" : "--record", log}});
            if (playedOn) {
                ASSERT_TRUE(awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 28));
            } else {
                ASSERT_TRUE(reachNamePrompt(game));
            }
            screens.push_back(gameArea(game.screen()));
            std::string name = typed;
            while (game.running() && name.size() < 56) {
                name += 'x';
                game.type("x");
                if (game.waitForText(11, 25, name)) screens.push_back(gameArea(game.screen()));
            }
            ASSERT_TRUE(endsWithStatus(game, 1));
            EXPECT_EQ(game.errorText(), "torvo: " + log +
                                            ": peli pysähtyi, koska sen näppäimiä ei saatu kirjoitettua (tiedosto on "
                                            "suurempi kuin sallitaan); torvo --continue " +
                                            log + " jatkaa sitä viimeisestä näppäimestä\n");
            EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));
            ASSERT_GE(name.size(), typed.size() + 2);
            ASSERT_EQ(screens.size(), name.size() - typed.size())
                << "the letter that did not fit never reached the game";
        }
        const std::string text = contentsOf(log);
        EXPECT_EQ(text.substr(0, kept.size()), kept) << "what the log held stays";
        EXPECT_TRUE(text.ends_with("\n")) << "whole lines";
        PtyGame game({.arguments = {"--continue", log}});
        ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) { return gameArea(screen) == screens.back(); }))
            << game.diagnostics();
    }
}

// With no room even for the header, the game never begins: nothing is
// drawn, and the file made for it goes again. (An English game, told in
// English.)
TEST(Keeping, AHeaderThatCannotBeWrittenIsRefusedBeforeAnythingIsDrawn) {
    ScratchFolder folder("torvo-keeping");
    const std::string log = (folder.path / "full.log").string();
    PtyGame game(
        {.program = "/bin/sh",
         .arguments = {"-c", "ulimit -f 0 && exec \"$0\" \"$@\"", gameBinary(), "--lang", "en", "--record", log}});
    ASSERT_TRUE(endsWithStatus(game, 1));
    EXPECT_EQ(
        game.errorText(),
        "torvo: " + log + ": the game did not start, as its log cannot be written (the file is larger than allowed)\n");
    EXPECT_EQ(game.output().find("Torvo"), std::string::npos) << "no title drawn\n" << game.diagnostics();
    EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));
    EXPECT_FALSE(fs::exists(log));
}

TEST(Keeping, ALogWhoseLastLineWasCutContinuesFromTheLineBeforeAndSaysSo) {
    ScratchFolder folder("torvo-keeping");
    const std::string log = (folder.path / "cut.log").string();
    ASSERT_TRUE(recordNameAndKill(log));
    const std::string whole = contentsOf(log);
    std::ofstream(log, std::ios::app | std::ios::binary) << "99999 En";

    PtyGame game({.arguments = {"--continue", log}});
    ASSERT_TRUE(awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 28));
    EXPECT_TRUE(game.hasText(11, 25, "Vil"));
    game.type("le\r");
    ASSERT_TRUE(awaitScreen(game, "greeting",
                            [&](const VtermScreen&) { return game.hasText(13, 25, "Sinun nimesi on Ville."); }));
    game.closeTerminal();
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.errorText(),
              "torvo: " + log + ": rivi 6 oli katkennut kesken ja jäi pois: peli jatkui sitä edeltävältä riviltä\n");
    const std::string text = contentsOf(log);
    EXPECT_EQ(text.substr(0, whole.size()), whole);
    EXPECT_EQ(text.find("99999"), std::string::npos) << "the cut line went before the new keys";
    EXPECT_TRUE(text.ends_with("\n"));
}

TEST(Keeping, ALogInPlayIsRefusedToASecondGameAndOnlyWatched) {
    ScratchFolder folder("torvo-keeping");
    const std::string log = (folder.path / "game.log").string();
    ASSERT_TRUE(recordNameAndKill(log));
    const std::string before = contentsOf(log);
    PtyGame first({.arguments = {"--continue", log}});
    ASSERT_TRUE(awaitLine(first, 10, 25, "Mikä sinun nimesi on?", 11, 28));
    {
        PtyGame second({.arguments = {"--continue", log}});
        ASSERT_TRUE(endsWithStatus(second, 2));
        EXPECT_EQ(second.errorText(), "torvo: " + log +
                                          ": sen peliä pelataan juuri nyt muualla; lokia pelaa vain yksi peli "
                                          "kerrallaan\n");
        EXPECT_EQ(second.output(), "") << "nothing was drawn";
    }
    {
        PtyGame watcher({.arguments = {"--replay", log}});
        ASSERT_TRUE(awaitLine(watcher, 10, 25, "Mikä sinun nimesi on?", 11, 28));
        watcher.sendSignal(SIGTERM);
        ASSERT_TRUE(watcher.waitForExit());
    }
    EXPECT_EQ(contentsOf(log), before);
    first.type("le\r");
    ASSERT_TRUE(awaitScreen(first, "greeting",
                            [&](const VtermScreen&) { return first.hasText(13, 25, "Sinun nimesi on Ville."); }));
    first.sendSignal(SIGTERM);
    ASSERT_TRUE(first.waitForExit());
}

// Stopped for twelve seconds after its "V", a replay owes the "i" of the
// twelfth second when it goes on: the "i" comes then, and the "l" four
// seconds after it, as recorded, not two seconds after the stop.
TEST(Keeping, AWatchedLogKeepsItsPaceAcrossAStop) {
    ScratchFolder folder("torvo-keeping");
    const fs::path log = folder.path / "paced.log";
    std::ofstream(log) << "torvo-log 1 torvo 1.2 start 10:00:00.00 lang fi\n1000 Space\n2000 V\n12000 i\n16000 l\n";
    PtyGame game({.arguments = {"--replay", log.string()}});
    ASSERT_TRUE(game.waitForText(11, 25, "V")) << game.diagnostics();
    game.sendSignal(SIGSTOP);
    ASSERT_TRUE(game.waitForStop());
    ASSERT_FALSE(game.hasText(11, 25, "Vi")) << "stopped before the i";
    std::this_thread::sleep_for(12s);
    game.sendSignal(SIGCONT);
    ASSERT_TRUE(game.waitForContinue());
    ASSERT_TRUE(game.waitForText(11, 25, "Vi")) << game.diagnostics();
    EXPECT_FALSE(game.waitForText(11, 25, "Vil", 3000ms)) << "the l came in a burst";
    EXPECT_TRUE(game.waitForText(11, 25, "Vil")) << game.diagnostics();
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
}

// A million keys pasted into the name, each with its arrival as the
// terminal writes it: a log of twenty megabytes, which continues.
TEST(Keeping, ALogOfAMegabytePasteContinues) {
    ScratchFolder folder("torvo-keeping");
    const fs::path log = folder.path / "paste.log";
    {
        std::ofstream out(log, std::ios::binary);
        out << "torvo-log 1 torvo 1.2 start 10:00:00.00 lang fi\n1000 Space\n";
        std::string keys;
        for (int key = 0; key < 1'000'000; ++key) keys += "2000 x arrived 2000\n";
        out << keys;
    }
    ASSERT_GT(fs::file_size(log), 16u << 20);
    PtyGame game({.arguments = {"--continue", log.string()}});
    ASSERT_TRUE(game.waitForText(11, 25, std::string(56, 'x'), 150'000ms)) << game.diagnostics();
    EXPECT_TRUE(game.hasText(10, 25, "Mikä sinun nimesi on?"));
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());
}

}  // namespace
}  // namespace torvo::testing
