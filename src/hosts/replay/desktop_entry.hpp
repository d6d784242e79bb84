#pragma once

// The main of a desktop game: its command line, then the game on the host
// it opens. Help and the version go to standard output; a command line it
// does not take gets why, the usage and the pointer to --help on standard
// error and status 2, as does a log that cannot be replayed, before the
// host is opened. Every message is in the language the game would speak.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/messages.hpp"
#include "game.hpp"
#include "hosts/replay/desktop_options.hpp"
#include "hosts/replay/desktop_session.hpp"

namespace torvo {

// The game speaks the language of the system (the locale's, or the
// Windows user's) unless --lang or a log says otherwise.
template <typename OpenedHost>
int playDesktopGame(int argc, char** argv, const char* programName, Language systemLanguage) {
    std::vector<std::string_view> arguments;
    for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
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
    if (const auto problem = session.recordingProblem(programName)) writeMessage(stderr, *problem + "\n");
    return status;
}

}  // namespace torvo
