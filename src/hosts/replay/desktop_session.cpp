/*
 * Runs one desktop game in two steps. prepare must come first and return true: it stores the
 * options and program name and, for a replay or a continued game, loads the log into log_. play
 * then picks the chain of hosts from the stored action and returns the exit status. What stops the
 * game beforehand goes out through prepare's error, while lines that arise during play gather in
 * afterward_; the small functions at the top word both.
 */
#include "hosts/replay/desktop_session.hpp"

#include <cstdio>
#include <cstring>

#include "game.hpp"
#include "hosts/replay/continuation.hpp"
#include "hosts/replay/recording_host.hpp"
#include "hosts/replay/replaying_host.hpp"

namespace torvo {
namespace {

// Each line the session tells the player is built here, whole, from its
// values, so that each is one sentence to translate.

std::string systemReason(int error) { return std::strerror(error); }

std::string fileProblem(std::string_view program, std::string_view file, std::string_view reason) {
    return std::string(program) + ": " + std::string(file) + ": " + std::string(reason);
}

std::string logRefused(std::string_view program, std::string_view file, int line, std::string_view reason) {
    return std::string(program) + ": " + std::string(file) + ": line " + std::to_string(line) + ": " +
           std::string(reason);
}

std::string fileExists(std::string_view program, std::string_view file) {
    return std::string(program) + ": " + std::string(file) + ": the file exists, and --record writes only a new one; " +
           std::string(program) + " --continue " + std::string(file) + " plays on the game in it";
}

std::string logInPlay(std::string_view program, std::string_view file) {
    return std::string(program) + ": " + std::string(file) +
           ": the game in it is being played now, elsewhere; a log is played by one game at a time";
}

std::string gameStopped(std::string_view program, std::string_view file, std::string_view reason) {
    return std::string(program) + ": " + std::string(file) + ": the game stopped, as its keys could not be written (" +
           std::string(reason) + "); " + std::string(program) + " --continue " + std::string(file) +
           " brings it back from its last key";
}

std::string cutLineLeftOut(std::string_view program, std::string_view file, int line) {
    return std::string(program) + ": " + std::string(file) + ": line " + std::to_string(line) +
           " was cut short and was left out: the game went on from the line before it";
}

// The kinds Exists and InPlay are worded from the kind alone, and only a System problem needs its
// error number. System leaves the switch by break so that the last return ends the function on
// every path.
std::string openProblem(std::string_view program, std::string_view file, const LogFileProblem& problem) {
    switch (problem.kind) {
    case LogFileProblem::Kind::Exists: return fileExists(program, file);
    case LogFileProblem::Kind::InPlay: return logInPlay(program, file);
    case LogFileProblem::Kind::System: break;
    }
    return fileProblem(program, file, systemReason(problem.error));
}

}  // namespace

// Stops at the first problem with error set, and leaves error untouched on success. Actions other
// than Replay and Continue open nothing here; the file of a new recording is created later, in
// record.
bool DesktopSession::prepare(const DesktopOptions& options, std::string_view programName, std::string& error) {
    using Action = DesktopOptions::Action;
    options_ = options;
    programName_ = std::string(programName);
    // An early answer, given while nothing is open yet. A file may still appear before record
    // runs, so record opens with Use::Create and handles Exists again.
    if (options.action == Action::Record && somethingIsAt(options.file)) {
        error = fileExists(programName, options.file);
        return false;
    }
    if (options.action != Action::Replay && options.action != Action::Continue) return true;

    LogFileProblem problem;
    file_ = LogFile::open(options.file, options.action == Action::Continue ? LogFile::Use::Continue
                                                                           : LogFile::Use::Read,
                          problem);
    if (!file_) {
        error = openProblem(programName, options.file, problem);
        return false;
    }
    LogReader reader;
    std::uint64_t fileBytes = 0;
    if (const int readError = file_->readInto(reader, fileBytes)) {
        error = fileProblem(programName, options.file, systemReason(readError));
        return false;
    }
    LogParse parse = reader.finish();
    if (!parse.log) {
        error = logRefused(programName, options.file, parse.error.line, parse.error.message);
        return false;
    }
    // Zero stands for no cut line, which is what play tests before it adds its note.
    cutLine_ = parse.cutLine;
    log_ = std::move(parse.log);
    if (options.action == Action::Continue) {
        // Memory and file must be cut at the same event. With 5 events read and 4 kept, log_ holds
        // 4 and the writer is given lineEnds[4]. kept is a count first and an index after, so
        // lineEnds needs at least kept + 1 entries.
        const std::size_t kept = eventsToPlayOn(*log_);
        log_->events.resize(kept);
        writer_.emplace(*file_, parse.lineEnds[kept], fileBytes);
    } else {
        // The whole log is in log_ by now, so a replay can let its file go. A continued game must
        // keep it open, because writer_ is built on *file_.
        file_.reset();
    }
    return true;
}

int DesktopSession::play(Host& live, Language systemLanguage) {
    using Action = DesktopOptions::Action;
    const Language language = log_ ? log_->header.language : options_.language.value_or(systemLanguage);
    int status = 0;
    switch (options_.action) {
    case Action::Record: status = record(live, language); break;
    case Action::Replay: {
        ReplayingHost replaying(live, *log_, ReplayPace::Recorded);
        status = playGame(replaying, language);
        break;
    }
    case Action::Continue: status = playOn(live); break;
    default: return playGame(live, language);
    }
    // The note says that the game went on, so it is added only after status 0. A continued game
    // whose keys could not be written has already left its own line in afterward_.
    if (cutLine_ != 0 && status == 0) afterward_.push_back(cutLineLeftOut(programName_, options_.file, cutLine_));
    return status;
}

int DesktopSession::record(Host& live, Language language) {
    LogFileProblem problem;
    file_ = LogFile::open(options_.file, LogFile::Use::Create, problem);
    if (!file_) {
        afterward_.push_back(openProblem(programName_, options_.file, problem));
        // Status 1 means the system failed; 2 means the file was refused because it exists or is
        // in play.
        return problem.kind == LogFileProblem::Kind::System ? 1 : 2;
    }
    writer_.emplace(*file_, 0, 0);
    // Held in an optional so that a failure in the constructor is caught apart from one during the
    // game. The first removes the new file; the second keeps it, since --continue can bring the
    // game back from it.
    std::optional<RecordingHost> recording;
    try {
        recording.emplace(live, *writer_, language);
    } catch (const LogUnwritable& unwritable) {
        // Not even the header went out: the game never began, and the file
        // made for it goes again.
        file_.reset();
        // The file is closed before this call, as Windows by default refuses to delete one that is
        // still open.
        std::remove(options_.file.c_str());
        afterward_.push_back(fileProblem(programName_, options_.file, systemReason(unwritable.error)));
        return 1;
    }
    try {
        return playGame(*recording, language);
    } catch (const LogUnwritable& unwritable) {
        afterward_.push_back(gameStopped(programName_, options_.file, systemReason(unwritable.error)));
        return 1;
    }
}

// The recorder wraps the replayer, which wraps the live host, so the game talks only to the
// recorder. The count given to the recorder is taken after prepare's trim and so equals the events
// already kept in the file.
int DesktopSession::playOn(Host& live) {
    ReplayingHost replaying(live, *log_, ReplayPace::AtOnce);
    RecordingHost recording(replaying, *writer_, log_->events.size());
    try {
        return playGame(recording, log_->header.language);
    } catch (const LogUnwritable& unwritable) {
        afterward_.push_back(gameStopped(programName_, options_.file, systemReason(unwritable.error)));
        return 1;
    }
}

}  // namespace torvo
