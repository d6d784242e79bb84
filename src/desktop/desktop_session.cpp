/*
 * Takes a game from its command line to its exit status in two steps. First prepare opens, reads
 * and checks a log, and only if it returns true may play follow, since play relies on the options,
 * log and writer left in the members. There the live host is wrapped in a replaying host, a
 * recording host or both, as the action asks. A failed write comes back as an exception that
 * becomes a status and a line in afterward_, for the caller to show later.
 */
#include "desktop/desktop_session.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/messages.hpp"
#include "game/game.hpp"
#include "desktop/continuation.hpp"
#include "replay/recording_host.hpp"
#include "replay/replaying_host.hpp"

namespace torvo {
namespace {

// Each line the session tells the player is built here, whole, from its
// values, so that each is one sentence to translate.

// Why the system refused, in the game's language where it is one of the
// reasons a player meets; the system's own words otherwise.
std::string systemReason(int error) {
    switch (error) {
    case ENOENT: return M_("tiedostoa ei ole");
    case EACCES: return M_("lupa evätty");
    case EISDIR: return M_("se on kansio");
    case ENOSPC: return M_("levy on täynnä");
    case EROFS: return M_("levylle ei voi kirjoittaa");
    case EFBIG: return M_("tiedosto on suurempi kuin sallitaan");
    case EIO: return M_("levyn luku tai kirjoitus epäonnistui");
    default: return std::strerror(error);
    }
}

// The common shape of the lines below, without a line end: program "torvo", file "a.log" and a
// reason give "torvo: a.log: reason".
std::string fileProblem(std::string_view program, std::string_view file, std::string_view reason) {
    return std::string(program) + ": " + std::string(file) + ": " + std::string(reason);
}

// Puts the line number inside the reason, giving "torvo: a.log: rivi 3: reason".
std::string logRefused(std::string_view program, std::string_view file, int line, std::string_view reason) {
    return fileProblem(program, file, M_("rivi %1$s: %2$s", std::to_string(line), reason));
}

std::string fileExists(std::string_view program, std::string_view file) {
    return fileProblem(program, file,
                       M_("tiedosto on jo olemassa, ja --record kirjoittaa vain uuden; %1$s --continue %2$s "
                          "jatkaa sen peliä",
                          program, file));
}

std::string logInPlay(std::string_view program, std::string_view file) {
    return fileProblem(program, file,
                       M_("sen peliä pelataan juuri nyt muualla; lokia pelaa vain yksi peli kerrallaan"));
}

std::string headerUnwritable(std::string_view program, std::string_view file, std::string_view reason) {
    return fileProblem(program, file, M_("peli ei alkanut, koska sen lokia ei voi kirjoittaa (%1$s)", reason));
}

std::string gameStopped(std::string_view program, std::string_view file, std::string_view reason) {
    return fileProblem(program, file,
                       M_("peli pysähtyi, koska sen näppäimiä ei saatu kirjoitettua (%1$s); %2$s --continue "
                          "%3$s jatkaa sitä viimeisestä näppäimestä",
                          reason, program, file));
}

std::string cutLineLeftOut(std::string_view program, std::string_view file, int line) {
    return fileProblem(
        program, file,
        M_("rivi %1$s oli katkennut kesken ja jäi pois: peli jatkui sitä edeltävältä riviltä", std::to_string(line)));
}

// Only a System problem is told by its error number; the other two kinds have sentences of their
// own.
std::string openProblem(std::string_view program, std::string_view file, const LogFileProblem& problem) {
    switch (problem.kind) {
    case LogFileProblem::Kind::Exists: return fileExists(program, file);
    case LogFileProblem::Kind::InPlay: return logInPlay(program, file);
    case LogFileProblem::Kind::System: break;
    }
    return fileProblem(program, file, systemReason(problem.error));
}

}  // namespace

bool DesktopSession::prepare(const DesktopOptions& options, std::string_view programName, std::string& error) {
    using Action = DesktopOptions::Action;
    // Stored before any return, because play and its helpers take the action, file and name from
    // here.
    options_ = options;
    programName_ = std::string(programName);
    // Refuses before the host opens. The file is not made yet, so one that appears in the meantime
    // is caught by the exclusive create in record.
    if (options.action == Action::Record && somethingIsAt(options.file)) {
        error = fileExists(programName, options.file);
        return false;
    }
    // The other actions have no log to read: log_ stays empty, and play then takes its language
    // from --lang or the system.
    if (options.action != Action::Replay && options.action != Action::Continue) return true;

    LogFileProblem problem;
    file_ = LogFile::open(options.file,
                          options.action == Action::Continue ? LogFile::Use::Continue : LogFile::Use::Read, problem);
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
    // The number of a line cut short, or 0 for none; play tells the player about it after the
    // game.
    cutLine_ = parse.cutLine;
    log_ = std::move(parse.log);
    if (options.action == Action::Continue) {
        // Drops the events past those to play on from, in memory now and in the file only at the
        // first new line. With 500 bytes read and lineEnds[kept] at 460, the writer starts from
        // 460 and cuts the last 40 bytes before it appends.
        const std::size_t kept = eventsToPlayOn(*log_);
        log_->events.resize(kept);
        writer_.emplace(*file_, parse.lineEnds[kept], fileBytes);
    } else {
        // A replay needs only the log in memory, so the file is closed before the game starts.
        file_.reset();
    }
    return true;
}

int DesktopSession::play(Host& live, Language systemLanguage) {
    using Action = DesktopOptions::Action;
    const Language language = log_ ? log_->header.language : options_.language.value_or(systemLanguage);
    // What the session tells afterward is in the game's language, a log's
    // own included.
    setLanguage(language);
    int status = 0;
    switch (options_.action) {
    case Action::Record: status = record(live, language); break;
    case Action::Replay: {
        // No recording host is put around this one, so the keys the player adds after the replay
        // are not written.
        ReplayingHost replaying(live, *log_, ReplayPace::Recorded);
        status = playGame(replaying, language);
        break;
    }
    case Action::Continue: status = playOn(live); break;
    // Any action without a case ends up here as a plain game, so Help, Version and Refused have to
    // be dealt with before play is called.
    default: return playGame(live, language);
    }
    // Told only after a game that ended with status 0; otherwise the line about what stopped it
    // stands alone.
    if (cutLine_ != 0 && status == 0) afterward_.push_back(cutLineLeftOut(programName_, options_.file, cutLine_));
    return status;
}

int DesktopSession::record(Host& live, Language language) {
    LogFileProblem problem;
    file_ = LogFile::open(options_.file, LogFile::Use::Create, problem);
    if (!file_) {
        afterward_.push_back(openProblem(programName_, options_.file, problem));
        // Status 1 is for a refusal by the system, 2 for a file that exists already or is in play.
        return problem.kind == LogFileProblem::Kind::System ? 1 : 2;
    }
    // The file is new and empty: no whole lines yet, and nothing to cut off.
    writer_.emplace(*file_, 0, 0);
    // An optional, so that the constructor has a try of its own. A failure there removes the file,
    // while one later in the game, caught in playRecorded, keeps it.
    std::optional<RecordingHost> recording;
    try {
        recording.emplace(live, *writer_, language);
    } catch (const LogUnwritable& unwritable) {
        // Not even the header went out: the game never began, and the file
        // made for it goes again.
        file_.reset();
        // Must come after the reset, as Windows does not remove a file that is still open here.
        removeFile(options_.file);
        afterward_.push_back(headerUnwritable(programName_, options_.file, systemReason(unwritable.error)));
        return 1;
    }
    return playRecorded(*recording, language);
}

// Keys pass from the live host through the replaying host to the recording one. The count given is
// that of the events prepare kept, which are already in the file.
int DesktopSession::playOn(Host& live) {
    ReplayingHost replaying(live, *log_, ReplayPace::AtOnce);
    RecordingHost recording(replaying, *writer_, log_->events.size());
    return playRecorded(recording, log_->header.language);
}

// Shared by new and continued games. The exception thrown by the writer's append leaves playGame
// at once, and the file is kept so that --continue can take the game up again.
int DesktopSession::playRecorded(RecordingHost& recording, Language language) {
    try {
        return playGame(recording, language);
    } catch (const LogUnwritable& unwritable) {
        afterward_.push_back(gameStopped(programName_, options_.file, systemReason(unwritable.error)));
        return 1;
    }
}

}  // namespace torvo
