#include "hosts/replay/desktop_session.hpp"

#include "console/messages.hpp"
#include "game.hpp"
#include "hosts/replay/recording_host.hpp"
#include "hosts/replay/replaying_host.hpp"
#include "version.hpp"

namespace torvo {

bool DesktopSession::prepare(const DesktopOptions& options, std::string_view programName, std::string& error) {
    using Action = DesktopOptions::Action;
    options_ = options;
    const std::string prefix = std::string(programName) + ": " + options.file + ": ";
    if (options.action == Action::Replay || options.action == Action::Continue) {
        std::string reason;
        const auto text = readLogFile(options.file, reason);
        if (!text) {
            error = prefix + reason;
            return false;
        }
        LogParse parse = parseLog(*text, kVersion);
        if (!parse.log) {
            error = prefix + M_("rivi %1$s: %2$s", std::to_string(parse.error.line), parse.error.message);
            return false;
        }
        log_ = std::move(parse.log);
    }
    if (options.action == Action::Record || options.action == Action::Continue) {
        std::string reason;
        writer_ = FileLogWriter::open(options.file,
                                      options.action == Action::Record ? FileLogWriter::Mode::Replace
                                                                       : FileLogWriter::Mode::Append,
                                      reason);
        if (!writer_) {
            error = prefix + reason;
            return false;
        }
    }
    return true;
}

int DesktopSession::play(Host& live, Language systemLanguage) {
    using Action = DesktopOptions::Action;
    const Language language = log_ ? log_->header.language : options_.language.value_or(systemLanguage);
    switch (options_.action) {
    case Action::Record: {
        RecordingHost recording(live, *writer_, language);
        const int status = playGame(recording, language);
        writeFailed_ = recording.writeFailed();
        return status;
    }
    case Action::Replay: {
        ReplayingHost replaying(live, *log_, ReplayPace::Recorded);
        return playGame(replaying, language);
    }
    case Action::Continue: {
        ReplayingHost replaying(live, *log_, ReplayPace::AtOnce);
        RecordingHost recording(replaying, *writer_, log_->events.size());
        const int status = playGame(recording, language);
        writeFailed_ = recording.writeFailed();
        return status;
    }
    default: return playGame(live, language);
    }
}

std::optional<std::string> DesktopSession::recordingProblem(std::string_view programName) const {
    if (!writeFailed_) return std::nullopt;
    return std::string(programName) + ": " + options_.file + ": " +
           M_("kaikkia pelin näppäimiä ei saatu kirjoitettua");
}

}  // namespace torvo
