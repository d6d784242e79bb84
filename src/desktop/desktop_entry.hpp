#pragma once

// The main of a desktop game: its command line, then the game on the host
// it opens. Help and the version go to standard output; a command line it
// does not take gets why, the usage and the pointer to --help on standard
// error and status 2, as does a log that cannot be replayed, before the
// host is opened. Every message is in the language the game would speak.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/messages.hpp"
#include "game/game.hpp"
#include "desktop/desktop_options.hpp"
#include "desktop/desktop_session.hpp"

namespace torvo {

// The game speaks the language of the system (the locale's, or the
// Windows user's) unless --lang or a log says otherwise. The arguments are
// those after the program's name, in UTF-8. What the session has to tell
// the player once the host is closed goes to standard error, and to
// showLines too where the host's player does not look there (the window's).
template <typename OpenedHost>
int playDesktopGame(std::span<const std::string_view> arguments, const char* programName, Language systemLanguage,
                    void (*showLines)(const std::string& lines) = nullptr) {
    setLanguage(systemLanguage);
    DesktopOptions options = parseDesktopOptions(arguments);
    // Read again in the language that --lang asks for, to refuse in it.
    if (options.language) {
        setLanguage(*options.language);
        options = parseDesktopOptions(arguments);
    }
    switch (options.action) {
    case DesktopOptions::Action::Help: writeMessage(stdout, helpText(programName)); return 0;
    case DesktopOptions::Action::Version: writeMessage(stdout, versionLine(programName)); return 0;
    case DesktopOptions::Action::Refused:
        writeMessage(stderr, std::string(programName) + ": " + options.problem + "\n" + usageLine(programName) +
                                 tryHelpLine(programName));
        return 2;
    default: break;
    }

    DesktopSession session;
    std::string error;
    if (!session.prepare(options, programName, error)) {
        writeMessage(stderr, error + "\n");
        return 2;
    }
    const int status =
        openAndPlayGame<OpenedHost>(programName, [&](Host& live) { return session.play(live, systemLanguage); });
    std::string lines;
    for (const std::string& line : session.afterward()) lines += line + "\n";
    if (!lines.empty()) {
        writeMessage(stderr, lines);
        if (showLines != nullptr) showLines(lines);
    }
    return status;
}

template <typename OpenedHost>
int playDesktopGame(int argc, char** argv, const char* programName, Language systemLanguage,
                    void (*showLines)(const std::string& lines) = nullptr) {
    std::vector<std::string_view> arguments;
    for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
    return playDesktopGame<OpenedHost>(arguments, programName, systemLanguage, showLines);
}

}  // namespace torvo
