// The desktop games' command line, read the same by all three.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/desktop_options.hpp"
#include "version.hpp"

namespace torvo {
namespace {

using Action = DesktopOptions::Action;

TEST(DesktopOptions, EachCommandLineGivesItsAction) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {{}, Action::Play, ""},
        {{"--record", "game.log"}, Action::Record, "game.log"},
        {{"--record=game.log"}, Action::Record, "game.log"},
        {{"--replay", "road.log"}, Action::Replay, "road.log"},
        {{"--continue", "-odd name"}, Action::Continue, "-odd name"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--record", "a.log", "--help"}, Action::Help, ""},
        {{"--bogus"}, Action::Refused, ""},
        {{"game.log"}, Action::Refused, ""},
        {{"--record"}, Action::Refused, ""},
        {{"--record="}, Action::Refused, ""},
        {{"--recording", "a.log"}, Action::Refused, ""},
        {{"--record", "a.log", "--replay", "b.log"}, Action::Refused, ""},
        {{"--lang", "en", "--record", "a.log"}, Action::Record, "a.log"},
        {{"--lang"}, Action::Refused, ""},
        {{"--lang", "sv"}, Action::Refused, ""},
        {{"--lang=EN", "--record", "a.log"}, Action::Record, "a.log"},
        // One wrong argument refuses the line wherever --help or --version is.
        {{"--version", "--bogus"}, Action::Refused, ""},
        {{"--bogus", "--version"}, Action::Refused, ""},
        {{"--help", "--lang", "sv"}, Action::Refused, ""},
        {{"--help", "--version"}, Action::Help, ""},
    };
    // clang-format on
    for (const Case& row : cases) {
        std::string line;
        for (auto argument : row.arguments) line += std::string(argument) + " ";
        SCOPED_TRACE(line);
        const DesktopOptions options = parseDesktopOptions(row.arguments);
        EXPECT_EQ(options.action, row.action);
        EXPECT_EQ(options.file, row.file);
    }
}

// --lang names a language over the locale's, alone or with a log's option.
TEST(DesktopOptions, LangNamesTheLanguage) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<Language> language;
    };
    // clang-format off
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--lang", "en"}, Language::English},
        {{"--lang=fi"}, Language::Finnish},
        {{"--record", "a.log", "--lang", "en"}, Language::English},
        {{"--lang", "fi", "--lang", "en"}, Language::English},
        {{"--lang", "EN"}, Language::English},
        {{"--lang=en_GB"}, Language::English},
        {{"--lang", "fi-FI"}, Language::Finnish},
        {{"--lang=FI_fi.UTF-8"}, Language::Finnish},
        // The help and the version in the language asked for too.
        {{"--lang", "en", "--help"}, Language::English},
        {{"--version", "--lang=en"}, Language::English},
    };
    // clang-format on
    for (const Case& row : cases) {
        std::string line;
        for (auto argument : row.arguments) line += std::string(argument) + " ";
        SCOPED_TRACE(line);
        const DesktopOptions options = parseDesktopOptions(row.arguments);
        EXPECT_NE(options.action, Action::Refused);
        EXPECT_EQ(options.language, row.language);
    }
}

// Why a command line is refused, in the language of the messages.
TEST(DesktopOptions, ARefusalSaysWhy) {
    struct Case {
        std::vector<std::string_view> arguments;
        Language language;
        std::string problem;
    };
    // clang-format off
    const Case cases[] = {
        {{"--lang", "sv"}, Language::English, "--lang takes en or fi"},
        {{"--lang=sv"}, Language::Finnish, "--lang on joko en tai fi"},
        {{"--bogus"}, Language::English, "unknown option '--bogus'"},
        {{"--version", "--bogus"}, Language::English, "unknown option '--bogus'"},
        {{"game.log"}, Language::English, "unexpected argument 'game.log'"},
        {{"--record"}, Language::English, "--record needs a file"},
        {{"--continue="}, Language::Finnish, "--continue tarvitsee tiedoston"},
        {{"--record", "a", "--replay", "b"}, Language::English,
         "only one of --record, --replay and --continue at a time"},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.problem);
        setLanguage(row.language);
        const DesktopOptions options = parseDesktopOptions(row.arguments);
        EXPECT_EQ(options.action, Action::Refused);
        EXPECT_EQ(options.problem, row.problem);
    }
    setLanguage(Language::Finnish);
}

// The usage starts the help, and every line of both fits an 80-column
// terminal in both languages, for the longer program name too: within 79
// columns, as a line of 80 would put the cursor past the edge, where some
// consoles wrap at once.
TEST(DesktopOptions, TheHelpFitsEightyColumnsInBothLanguages) {
    const auto characters = [](std::string_view line) {
        std::size_t count = 0;
        for (const char byte : line) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        return count;
    };
    for (const Language language : {Language::Finnish, Language::English}) {
        setLanguage(language);
        const std::string usage = usageLine("torvo-window");
        const std::string help = helpText("torvo-window") + tryHelpLine("torvo-window");
        EXPECT_EQ(help.rfind(usage, 0), 0u);
        ASSERT_EQ(help.back(), '\n');
        std::size_t start = 0;
        while (start < help.size()) {
            const std::size_t end = help.find('\n', start);
            const std::string_view line = std::string_view(help).substr(start, end - start);
            EXPECT_LE(characters(line), 79u) << line;
            start = end + 1;
        }
    }
    setLanguage(Language::English);
    EXPECT_EQ(tryHelpLine("torvo"), "Try 'torvo --help'.\n");
    EXPECT_EQ(helpText("torvo").rfind("usage: torvo [--lang en|fi]", 0), 0u);
    setLanguage(Language::Finnish);
    EXPECT_EQ(helpText("torvo").rfind("käyttö: torvo [--lang en|fi]", 0), 0u);
    EXPECT_EQ(versionLine("torvo-window"), "torvo-window " + std::string(kVersion) + "\n");
}

}  // namespace
}  // namespace torvo
