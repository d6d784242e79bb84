#pragma once

// A game is its keys: the key events the game took from its host, the
// moments they came on the game's clock, and the time of day when it began.
// This is that record as a text of one event a line, and its parser. Both
// are pure: the hosts that write and read logs go through them.
//
//     torvo-log 1 torvo 1.2 start 17:40:12.34 lang fi
//     1520 Space
//     4210 V
//     9032 Enter
//     9870 Esc arrived 9820
//
// The header names the format and its version, the game's version, the
// time of day at the start and the language the game speaks. Each event line is the moment in milliseconds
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

namespace torvo {

inline constexpr int kLogFormatVersion = 1;
inline constexpr std::string_view kLogFormatName = "torvo-log";

struct LogHeader {
    std::string gameVersion;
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
};

// The header line and an event line, each with its line end.
std::string formatLogHeader(const LogHeader& header);
std::string formatLogEvent(const LoggedEvent& event);

// A key's name in a log, and the key a name stands for.
std::string keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

// Reads a whole log. A log is refused when it is not one, comes from
// another format or game version, has an event out of order or one that
// cannot be read, or ends in the middle of a line.
LogParse parseLog(std::string_view text, std::string_view gameVersion);

}  // namespace torvo
