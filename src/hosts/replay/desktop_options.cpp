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
    return DesktopOptions {DesktopOptions::Action::Refused, {}, std::move(problem)};
}

}  // namespace

DesktopOptions parseDesktopOptions(std::span<const std::string_view> arguments) {
    DesktopOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "--help" || argument == "-h") return actionAlone(DesktopOptions::Action::Help);
        if (argument == "--version") return actionAlone(DesktopOptions::Action::Version);
        const FileOption* matched = nullptr;
        std::string_view file;
        bool hasFile = false;
        for (const FileOption& option : kFileOptions) {
            if (argument == option.name) {
                matched = &option;
                if (index + 1 < arguments.size()) {
                    file = arguments[++index];
                    hasFile = true;
                }
            } else if (argument.starts_with(option.name) && argument.size() > option.name.size() &&
                       argument[option.name.size()] == '=') {
                matched = &option;
                file = argument.substr(option.name.size() + 1);
                hasFile = true;
            }
            if (matched != nullptr) break;
        }
        if (matched == nullptr) return refused("unknown option");
        if (!hasFile || file.empty()) return refused(std::string(matched->name) + " needs a file");
        if (options.action != DesktopOptions::Action::Play) return refused("one log at a time");
        options.action = matched->action;
        options.file = std::string(file);
    }
    return options;
}

std::string usageLine(std::string_view programName) {
    return "usage: " + std::string(programName) +
           " [--record FILE | --replay FILE | --continue FILE | --help | --version]\n";
}

std::string helpText(std::string_view programName) {
    return usageLine(programName) +
           "Torvo: gather 2000 marks again and take them to the computer store.\n"
           "\n"
           "  --record FILE    play, and write every key of the game into FILE\n"
           "  --replay FILE    show the game in FILE at the pace it was played, then play on\n"
           "  --continue FILE  bring back the game in FILE at once, and play on recording into it\n"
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
