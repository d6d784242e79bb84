#include "hosts/web/web_keeping.hpp"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/messages.hpp"
#include "game/game.hpp"
#include "replay/key_log.hpp"
#include "replay/log_writer.hpp"
#include "replay/recording_host.hpp"
#include "replay/replaying_host.hpp"
#include "version.hpp"

// The page's side, in keeping.js (torvoKeeping). Texts come over in two
// steps, their length in UTF-8 and then the bytes, encoded once by the
// browser's own encoder: a long game's log is megabytes.
// clang-format off
EM_JS(int, torvoKeptLength, (int watched), {
    torvoKeeping.bytes = new TextEncoder().encode(watched ? torvoKeeping.watchedText() : torvoKeeping.kept());
    return torvoKeeping.bytes.length;
});
EM_JS(void, torvoKeptCopy, (char* bytes), {
    HEAPU8.set(torvoKeeping.bytes, bytes);
    torvoKeeping.bytes = null;
});
EM_JS(int, torvoKeepLine, (const char* line), { return torvoKeeping.append(UTF8ToString(line)) ? 1 : 0; });
EM_JS(void, torvoForgetLog, (), { torvoKeeping.forget(); });
EM_JS(int, torvoWatchAsked, (), { return torvoKeeping.watchAsked() ? 1 : 0; });
EM_JS(void, torvoWatchProblem, (char* bytes, int size), { stringToUTF8(torvoKeeping.watchProblem(), bytes, size); });
// The note in the language of the game that goes on.
EM_JS(void, torvoNote, (int kind, const char* problem, int english), {
    var text = UTF8ToString(problem);
    torvoTexts.use(english ? 'en' : 'fi');
    if (kind == 0) torvoKeeping.continued();
    if (kind == 1) torvoKeeping.dropped(text);
    if (kind == 2) torvoKeeping.watching();
    if (kind == 3) torvoKeeping.watchRefused(text);
});

// The page's own texts follow the game's language (page_texts.js).
EM_JS(void, torvoSpeak, (int english), { torvoTexts.use(english ? 'en' : 'fi'); });
// clang-format on

namespace torvo {
namespace {

// torvoNote compares these as the plain numbers 0 to 3, so the order here must match its tests.
enum class Note : int { Continued, Dropped, Watching, WatchRefused };

void note(Note kind, Language language, const std::string& problem = {}) {
    torvoNote(static_cast<int>(kind), problem.c_str(), language == Language::English ? 1 : 0);
}

std::string pageText(bool watched) {
    std::string text(static_cast<std::size_t>(torvoKeptLength(watched ? 1 : 0)), '\0');
    torvoKeptCopy(text.data());
    return text;
}

class StorageLogWriter : public LogWriter {
public:
    // A string_view need not end in a zero, which UTF8ToString reads up to, hence the copy.
    bool append(std::string_view line) override { return torvoKeepLine(std::string(line).c_str()) != 0; }
};

std::string describe(const LogError& error) { return M_("rivi %1$s: %2$s", std::to_string(error.line), error.message); }

int playAndForget(Host& host, Language language) {
    torvoSpeak(language == Language::English ? 1 : 0);
    const int status = playGame(host, language);
    // The farewell or Break ended the game: nothing is left to continue.
    torvoForgetLog();
    return status;
}

}  // namespace

int playKeptGame(Host& host, Language pageLanguage) {
    // A log refused is told in the page's language.
    setLanguage(pageLanguage);
    if (torvoWatchAsked() != 0) {
        char problem[256] = {};
        torvoWatchProblem(problem, sizeof problem);
        LogParse watched;
        if (problem[0] == '\0') {
            watched = parseLog(pageText(true));
            if (!watched.log) std::snprintf(problem, sizeof problem, "%s", describe(watched.error).c_str());
        }
        if (watched.log) {
            // A game watched is not the player's own: nothing is kept of it.
            note(Note::Watching, watched.log->header.language);
            ReplayingHost watching(host, *watched.log, ReplayPace::Recorded);
            return playGame(watching, watched.log->header.language);
        }
        note(Note::WatchRefused, pageLanguage, problem);
    }

    StorageLogWriter writer;
    const std::string kept = pageText(false);
    if (!kept.empty()) {
        const LogParse parse = parseLog(kept);
        if (parse.log) {
            // A game that had not taken a key yet only starts again.
            if (!parse.log->events.empty()) note(Note::Continued, parse.log->header.language);
            ReplayingHost replaying(host, *parse.log, ReplayPace::AtOnce);
            RecordingHost recording(replaying, writer, parse.log->events.size());
            return playAndForget(recording, parse.log->header.language);
        }
        torvoForgetLog();
        note(Note::Dropped, pageLanguage, describe(parse.error));
    }
    RecordingHost recording(host, writer, pageLanguage);
    return playAndForget(recording, pageLanguage);
}

}  // namespace torvo
