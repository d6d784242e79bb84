#pragma once

// A game is its keys: the key events the game took from its host, the
// moments they came on the game's clock, and the time of day when it began.
// This is that record as a text of one event a line, and its parser. Both
// are pure: the hosts that write and read logs go through them.
//
//     torvo-log 2 rules 1 start 17:40:12.34 lang fi
//     1520 Space
//     4210 V
//     9032 Enter
//     9870 Esc arrived 9820
//
// The header names the format and its version, the rules the game was
// played by (kGameRules), the time of day at the start and the language the
// game speaks; the first format's header, which named the program's version
// 1.2 instead, reads as the first rules. Each event line is the moment in milliseconds
// since the start, then the key: a printable character as itself (UTF-8 for
// the letters of code page 437 beyond ASCII), Space, Enter, Backspace, Tab,
// Esc, another control code as #hh, an extended key by name, or Modifier
// for a Shift, Ctrl or Alt alone. "arrived" gives the moment a key came in
// where its host tells it (the terminal does for every key, as it can name
// a lone Esc only later).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"
#include "console/key.hpp"
#include "console/language.hpp"
#include "game/game_rules.hpp"

namespace torvo {

// The format this release writes; it reads the first one too.
inline constexpr int kLogFormatVersion = 2;
inline constexpr std::string_view kLogFormatName = "torvo-log";

struct LogHeader {
    int rules = kGameRules;
    TimeOfDay start {};
    Language language = Language::Finnish;
};

struct LoggedEvent {
    std::int64_t momentMs = 0;
    KeyEvent::Kind kind = KeyEvent::Kind::Press;  // Press or ModifierOnly
    Key key {};
    std::optional<std::int64_t> arrivalMs;

    friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
};

struct KeyLog {
    LogHeader header;
    std::vector<LoggedEvent> events;
};

// What is wrong with a log, and on which line of it (from 1).
struct LogError {
    int line = 0;
    std::string message;
};

struct LogParse {
    std::optional<KeyLog> log;
    LogError error;  // when there is no log
    // lineEnds[n] is the length of the text that holds the header and the
    // first n events, so that a file can be cut back to any of them.
    std::vector<std::uint64_t> lineEnds;
    // The last line, when it was cut short (a crash, a power cut, a disk
    // that filled) and so left out of the log: its number, or 0.
    int cutLine = 0;
};

// Reads a log as it comes, piece by piece, so that a log of any length a
// game can write is read in the memory its events take, while a file that
// is no log is refused at its first line that cannot be one. A line longer
// than any log's line is refused as soon as it is that long.
class LogReader {
public:
    void read(std::string_view piece);
    // Whether the log has been refused already: nothing more need be read.
    bool refused() const { return refused_; }
    // The log, once its whole text has been read. A last line cut short is
    // forgiven and left out; a bad line before it refuses the log.
    LogParse finish();

private:
    void takeLine(std::string_view line);
    void refuse(int line, std::string message);

    LogParse parse_ {KeyLog {}, {}, {}, 0};
    std::string partial_;  // the start of a line whose end has not come
    std::uint64_t offset_ = 0;
    int lineNumber_ = 0;
    std::int64_t lastMoment_ = 0;
    bool refused_ = false;
};

// The header line and an event line, each with its line end.
std::string formatLogHeader(const LogHeader& header);
std::string formatLogEvent(const LoggedEvent& event);

// A key's name in a log, and the key a name stands for.
std::string keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

// Reads a whole log with a LogReader. A log is refused when it is not one,
// comes from a newer format or follows other rules than this release's, or
// has an event out of order or one that cannot be read before its last line.
LogParse parseLog(std::string_view text);

}  // namespace torvo
