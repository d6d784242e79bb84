// Logs in folders named in other scripts than the ANSI code page's, under
// Wine: Polish, Cyrillic and Chinese names reach the game from the command
// line and open as files, for --record, --continue and --replay alike, and
// a file that is not there is named right in the refusal.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/scratch_folder.hpp"
#include "support/file_contents.hpp"
#include "e2e/windows/wine_paths.hpp"

namespace torvo::testing {
namespace {

namespace fs = std::filesystem;

TEST(WineNames, LogsInFoldersOfEveryScriptRecordContinueAndReplay) {
    for (const char* folderName : {"Łódź", "Москва", "東京"}) {
        SCOPED_TRACE(folderName);
        ScratchFolder scratch("torvo-wine-names");
        const fs::path folder = scratch.path / fs::u8path(folderName);
        ASSERT_TRUE(fs::create_directory(folder));
        const fs::path log = folder / "peli.log";
        {
            PtyGame game({.arguments = {"--record", windowsPath(log)}});
            ASSERT_TRUE(reachNamePrompt(game));
            game.type("Ville");
            ASSERT_TRUE(awaitLine(game, 11, 25, "Ville", 11, 30));
            // Killed in the middle of the line, as a power cut would end it.
            game.sendSignal(SIGKILL);
            ASSERT_TRUE(game.waitForExit()) << game.diagnostics();
        }
        const std::string recorded = contentsOf(log);
        ASSERT_NE(recorded.find("torvo-log"), std::string::npos) << recorded;
        {
            // Continued, the game stands just before the key that ended it.
            PtyGame game({.arguments = {"--continue", windowsPath(log)}});
            ASSERT_TRUE(awaitLine(game, 11, 25, "Ville", 11, 30));
            game.type("\x03");
            ASSERT_TRUE(endsWithStatus(game, 0));
            EXPECT_EQ(game.errorText(), "");
        }
        EXPECT_GT(contentsOf(log).size(), recorded.size()) << "the continued game went on into the log";
        {
            // At the recorded pace, to the Ctrl+C that ended the continued
            // game.
            PtyGame game({.arguments = {"--replay", windowsPath(log)}});
            ASSERT_TRUE(game.waitForText(11, 25, "Ville")) << game.diagnostics();
            ASSERT_TRUE(endsWithStatus(game, 0));
        }
        {
            // A log that is there is never recorded over, whatever its name.
            const std::string kept = contentsOf(log);
            PtyGame game({.arguments = {"--record", windowsPath(log)}});
            ASSERT_TRUE(endsWithStatus(game, 2));
            EXPECT_EQ(game.errorText(), "torvo: " + windowsPath(log) +
                                            ": tiedosto on jo olemassa, ja --record kirjoittaa vain uuden; torvo "
                                            "--continue " +
                                            windowsPath(log) + " jatkaa sen peliä\r\n");
            EXPECT_EQ(contentsOf(log), kept);
        }
        {
            const std::string missing = windowsPath(folder / "puuttuu.log");
            PtyGame game({.arguments = {"--replay", missing}});
            ASSERT_TRUE(endsWithStatus(game, 2));
            // Standard error is a stream of text, its line ends Windows's.
            EXPECT_EQ(game.errorText(), "torvo: " + missing + ": tiedostoa ei ole\r\n");
        }
    }
}

}  // namespace
}  // namespace torvo::testing
