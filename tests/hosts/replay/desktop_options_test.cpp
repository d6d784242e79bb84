// The desktop games' command line, read the same by all three.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/replay/desktop_options.hpp"
#include "version.hpp"

namespace torvo {
namespace {

using Action = DesktopOptions::Action;

// Help, Version and Refused rows expect an empty file, so a name already read must not stay in the
// result: --record a.log --help gives Help with no file, not a.log.
TEST(DesktopOptions, EachCommandLineGivesItsAction) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::string file;
    };
    // An option's value may follow as the next argument or after an equals sign. The next argument
    // is taken as it stands, so "-odd name" is a file although it begins with a dash. Options
    // match whole, not by prefix, which is why --recording is refused.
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
        // The joined arguments label a failure with the command line that caused it.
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
        // Empty when no --lang was given, which is different from naming a language.
        std::optional<Language> language;
    };
    // A repeated --lang is accepted and the last one wins: fi and then en gives English. Two log
    // options in one command line are refused instead.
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
        // The language alone would not show that the line was accepted, so the action is checked
        // too.
        EXPECT_NE(options.action, Action::Refused);
        EXPECT_EQ(options.language, row.language);
    }
}

TEST(DesktopOptions, UsageIsOneLineAndTheVersionNamesTheProgram) {
    const std::string usage = usageLine("torvo");
    // The first line end must sit at the last index, so a usage text of 40 characters needs it at
    // 39.
    EXPECT_EQ(usage.find('\n'), usage.size() - 1);
    // With a start position of 0, rfind can match at index 0 alone, which makes this a test of how
    // the help begins.
    EXPECT_EQ(helpText("torvo").rfind(usage, 0), 0u);
    EXPECT_EQ(versionLine("torvo-window"), "torvo-window " + std::string(kVersion) + "\n");
}

// A console or a terminal of 80 columns shows every line of the help
// whole, without wrapping it mid-word (a line of 80 would put the cursor
// past the edge, where some consoles wrap at once).
TEST(DesktopOptions, EveryLineOfTheHelpFitsEightyColumns) {
    for (const std::string_view program : {"torvo", "torvo-window"}) {
        const std::string help = helpText(program);
        std::size_t start = 0;
        int lineNumber = 1;
        for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start)) {
            const std::string_view line(help.data() + start, end - start);
            // Characters, not bytes: a translation may hold ä and ö.
            const auto columns = std::count_if(line.begin(), line.end(), [](char byte) {
                return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
            });
            EXPECT_LE(columns, 79) << program << ", line " << lineNumber << ": " << line;
            start = end + 1;
            ++lineNumber;
        }
        // The loop measures a line when it finds its line end. Text after the last one would go
        // unmeasured and leave start short of the size, so this check also covers the final line.
        EXPECT_EQ(start, help.size()) << program << ": the help ends with a line end";
    }
}

}  // namespace
}  // namespace torvo
