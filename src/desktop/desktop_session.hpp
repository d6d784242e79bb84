#pragma once

// What the desktop games do with their command line, around the host they
// open: the log read and checked, and locked when it is to be played on,
// before anything is drawn; the file to record into made only once the host
// has opened, and never over one that exists; then the game on the live
// host, wrapped in the replaying and recording hosts the options ask for.

#include <optional>
#include <string>
#include <vector>

#include "console/host.hpp"
#include "desktop/desktop_options.hpp"
#include "replay/key_log.hpp"
#include "desktop/log_file.hpp"
#include "replay/recording_host.hpp"

namespace torvo {

class DesktopSession {
public:
    // Reads and checks the log, and locks the one to play on. False, with
    // the one line to show (without its end), when the game cannot start.
    bool prepare(const DesktopOptions& options, std::string_view programName, std::string& error);

    // The game on the live host; its exit status. A replayed or continued
    // game speaks the language of its log; any other the one --lang names,
    // or else the one the system gives. A log that cannot be written stops
    // the game at once, with status 1.
    int play(Host& live, Language systemLanguage);

    // The lines to tell the player once the host is closed (without their
    // ends): why the game stopped or could not start, or what was left out
    // of its log.
    const std::vector<std::string>& afterward() const { return afterward_; }

private:
    int record(Host& live, Language language);
    int playOn(Host& live);
    // The game on the host that records it, stopped by a key that cannot
    // be written.
    int playRecorded(RecordingHost& recording, Language language);

    DesktopOptions options_;
    std::string programName_;
    std::optional<KeyLog> log_;
    std::optional<LogFile> file_;
    std::optional<WholeLineWriter> writer_;
    int cutLine_ = 0;
    std::vector<std::string> afterward_;
};

}  // namespace torvo
