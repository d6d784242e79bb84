/*
 * Turns a desktop game's command line into one DesktopOptions and builds the usage, help and
 * version texts. parseDesktopOptions() walks the arguments from left to right and returns at the
 * first one that asks for help or the version or is refused, so later ones are not looked at.
 * Nothing is printed here: a refusal goes back to the caller as an action with its problem text.
 */
#include "hosts/replay/desktop_options.hpp"

#include "version.hpp"

namespace torvo {
namespace {

struct FileOption {
    std::string_view name;
    DesktopOptions::Action action;
};

constexpr FileOption kFileOptions[] = {
    {"--record", DesktopOptions::Action::Record},
    {"--replay", DesktopOptions::Action::Replay},
    {"--continue", DesktopOptions::Action::Continue},
};

DesktopOptions actionAlone(DesktopOptions::Action action) {
    DesktopOptions options;
    options.action = action;
    return options;
}

DesktopOptions refused(std::string problem) {
    DesktopOptions options;
    options.action = DesktopOptions::Action::Refused;
    options.problem = std::move(problem);
    return options;
}

// The value of an option given as "--name VALUE" or "--name=VALUE": the
// value, or an empty one where none is given; nothing where the argument
// is another option.
std::optional<std::string_view> optionValue(std::span<const std::string_view> arguments, std::size_t& index,
                                            std::string_view name) {
    const std::string_view argument = arguments[index];
    // Moves the caller's index onto the value, and the loop's own ++index then steps past it: with
    // --lang at 0 and fi at 1, index becomes 1 and the walk goes on at 2.
    if (argument == name) return index + 1 < arguments.size() ? arguments[++index] : std::string_view();
    // The '=' must follow the name directly, so --language is not taken for --lang; the size test
    // keeps that look inside the argument.
    if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
        return argument.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

DesktopOptions parseDesktopOptions(std::span<const std::string_view> arguments) {
    DesktopOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "--help" || argument == "-h") return actionAlone(DesktopOptions::Action::Help);
        if (argument == "--version") return actionAlone(DesktopOptions::Action::Version);
        if (const auto name = optionValue(arguments, index, "--lang")) {
            options.language = languageNamed(*name);
            if (!options.language) return refused("--lang takes en or fi");
            continue;
        }
        const FileOption* matched = nullptr;
        std::string_view file;
        for (const FileOption& option : kFileOptions) {
            if (const auto value = optionValue(arguments, index, option.name)) {
                matched = &option;
                file = *value;
                // Stops at the match: optionValue() may have moved index, and another test would
                // then read the value as an option.
                break;
            }
        }
        if (matched == nullptr) return refused("unknown option");
        // A value left out at the end of the line and a bare "--record=" both arrive here as an
        // empty file.
        if (file.empty()) return refused(std::string(matched->name) + " needs a file");
        // Any action but Play here comes from an earlier log option, since help, version and
        // refusals return at once; the same option given twice is refused too.
        if (options.action != DesktopOptions::Action::Play) return refused("one log at a time");
        options.action = matched->action;
        options.file = std::string(file);
    }
    return options;
}

// The newline is part of the text, as helpText() and the refusal message append more lines
// straight after it.
std::string usageLine(std::string_view programName) {
    return "usage: " + std::string(programName) +
           " [--lang en|fi] [--record|--replay|--continue FILE]\n";
}

std::string helpText(std::string_view programName) {
    return usageLine(programName) +
           "Torvo: gather 2000 marks again and take them to the computer store.\n"
           "\n"
           "  --record FILE    play, and write every key of the game into FILE,\n"
           "                   a new file\n"
           "  --replay FILE    show the game in FILE at the pace it was played,\n"
           "                   then play on\n"
           "  --continue FILE  bring back the game in FILE at once, and play on\n"
           "                   recording into it; a game ended by Ctrl+C, the\n"
           "                   quit or the farewell comes back from just before\n"
           "                   the key that ended it\n"
           "  --lang en|fi     play in English or in Finnish, whatever the locale\n"
           "                   says; a game replayed or continued speaks the\n"
           "                   language it was recorded in\n"
           "  --help           show this help\n"
           "  --version        show the version\n"
           "\n"
           "Without options the game writes nothing anywhere.\n";
}

}  // namespace torvo

namespace torvo {

std::string versionLine(std::string_view programName) {
    return std::string(programName) + " " + std::string(kVersion) + "\n";
}

}  // namespace torvo
