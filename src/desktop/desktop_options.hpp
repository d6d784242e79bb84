#pragma once

// The command line of the desktop games (the terminal, the window and the
// Windows console), one reading for all three.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/language.hpp"

namespace torvo {

struct DesktopOptions {
    // clang-format off
    enum class Action : std::uint8_t {
        Play,       // today's game, which writes nothing anywhere
        Record,     // the game, its log written into the file
        Replay,     // the file at its recorded pace, then the player goes on
        Continue,   // the file at once, then the game goes on into it
        Help,
        Version,
        Refused,    // not a command line the games take
    };
    // clang-format on

    Action action = Action::Play;
    std::string file;
    std::optional<Language> language;  // --lang, over the environment's
    std::string problem;               // when refused, in the current language
};

// The arguments after the program's name.
DesktopOptions parseDesktopOptions(std::span<const std::string_view> arguments);

// The lines of usage, the line that points a refused command line to the
// help, the whole help and the version, each with its line end, in the
// current language; every line fits an 80-column terminal.
std::string usageLine(std::string_view programName);
std::string tryHelpLine(std::string_view programName);
std::string helpText(std::string_view programName);
std::string versionLine(std::string_view programName);

}  // namespace torvo
