#pragma once

// What the desktop games do with their command line, around the host they
// open: the log read and checked, and the file to record into opened,
// before anything is drawn; then the game on the live host, wrapped in the
// replaying and recording hosts the options ask for.

#include <optional>
#include <string>

#include "console/host.hpp"
#include "hosts/replay/desktop_options.hpp"
#include "hosts/replay/key_log.hpp"
#include "hosts/replay/log_file.hpp"

namespace torvo {

class DesktopSession {
public:
    // Reads and checks the log, opens the file to record into. False, with
    // the one line to show (without its end), when the game cannot start.
    bool prepare(const DesktopOptions& options, std::string_view programName, std::string& error);

    // The game on the live host; its exit status. A replayed or continued
    // game speaks the language of its log; any other the one --lang names,
    // or else the one the system gives.
    int play(Host& live, Language systemLanguage);

    // Why the log stopped being written during the game, if it did.
    std::optional<std::string> recordingProblem(std::string_view programName) const;

private:
    DesktopOptions options_;
    std::optional<KeyLog> log_;
    std::optional<FileLogWriter> writer_;
    bool writeFailed_ = false;
};

}  // namespace torvo
