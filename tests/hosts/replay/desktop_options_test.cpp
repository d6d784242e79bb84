// The desktop games' command line, read the same by all three.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/replay/desktop_options.hpp"
#include "version.hpp"

namespace torvo {
namespace {

using Action = DesktopOptions::Action;

// Only an action that works on a log carries a file name. Help and a refusal leave it empty even
// when a name was already read: --record a.log --help gives Help and "".
TEST(DesktopOptions, EachCommandLineGivesItsAction) {
    struct Case {
        // The views point into string literals, so they stay valid as long as the table does.
        std::vector<std::string_view> arguments;
        Action action;
        std::string file;
    };
    // Options match as whole words, so --recording is refused although it begins with --record.
    // The word after an option is its value even with a leading dash, which makes "-odd name" a
    // file. Two log options together are refused, and language codes are lower case only.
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
        {{"--lang=EN"}, Action::Refused, ""},
    };
    for (const Case& row : cases) {
        std::string line;
        // The arguments joined with spaces name the failing row, since the rows have no name of
        // their own.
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
        // Empty when the command line names no language, which is not an error.
        std::optional<Language> language;
    };
    // A repeated --lang is allowed and the last one wins: fi and then en gives English.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--lang", "en"}, Language::English},
        {{"--lang=fi"}, Language::Finnish},
        {{"--record", "a.log", "--lang", "en"}, Language::English},
        {{"--lang", "fi", "--lang", "en"}, Language::English},
    };
    for (const Case& row : cases) {
        std::string line;
        for (auto argument : row.arguments) line += std::string(argument) + " ";
        SCOPED_TRACE(line);
        const DesktopOptions options = parseDesktopOptions(row.arguments);
        // Without this a refused line could pass the first row, which expects no language.
        EXPECT_NE(options.action, Action::Refused);
        EXPECT_EQ(options.language, row.language);
    }
}

TEST(DesktopOptions, UsageIsOneLineAndTheVersionNamesTheProgram) {
    const std::string usage = usageLine("torvo");
    // The first line break must also be the last character, so the text is one line and ends it.
    EXPECT_EQ(usage.find('\n'), usage.size() - 1);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // help begins with the usage line.
    EXPECT_EQ(helpText("torvo").rfind(usage, 0), 0u);
    EXPECT_EQ(versionLine("torvo-window"), "torvo-window " + std::string(kVersion) + "\n");
}

}  // namespace
}  // namespace torvo
