/*
 * Turns keys and events into log text, and log text back into events. The format functions build
 * whole lines with their line ends. LogReader goes the other way: read gathers pieces into lines,
 * takeLine checks each one, the first as the header and the later ones as events, and finish
 * settles an unended last line and hands the result out. The byte offset, the line number and the
 * last moment carry over from line to line. The first refusal drops the log and ends the reading.
 */
#include "replay/key_log.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "console/cp437.hpp"
#include "console/messages.hpp"
#include "console/utf8.hpp"

namespace torvo {
namespace {

// Searched by key when writing and by name when reading, so one table keeps both directions in
// step. A key missing from it is written as "Other" and comes back as ExtendedKey::Other.
struct NamedExtended {
    ExtendedKey key;
    std::string_view name;
};

// clang-format off
constexpr NamedExtended kExtendedNames[] = {
    {ExtendedKey::Up, "Up"},           {ExtendedKey::Down, "Down"},         {ExtendedKey::Left, "Left"},
    {ExtendedKey::Right, "Right"},     {ExtendedKey::Home, "Home"},         {ExtendedKey::End, "End"},
    {ExtendedKey::PageUp, "PageUp"},   {ExtendedKey::PageDown, "PageDown"}, {ExtendedKey::Insert, "Insert"},
    {ExtendedKey::Delete, "Delete"},   {ExtendedKey::CtrlLeft, "CtrlLeft"}, {ExtendedKey::CtrlRight, "CtrlRight"},
    {ExtendedKey::CtrlHome, "CtrlHome"}, {ExtendedKey::CtrlEnd, "CtrlEnd"}, {ExtendedKey::F1, "F1"},
    {ExtendedKey::F2, "F2"},           {ExtendedKey::F3, "F3"},             {ExtendedKey::F4, "F4"},
    {ExtendedKey::F5, "F5"},           {ExtendedKey::F6, "F6"},             {ExtendedKey::F7, "F7"},
    {ExtendedKey::F8, "F8"},           {ExtendedKey::F9, "F9"},             {ExtendedKey::F10, "F10"},
    {ExtendedKey::F11, "F11"},         {ExtendedKey::F12, "F12"},           {ExtendedKey::Alt, "Alt"},
    {ExtendedKey::Break, "Break"},     {ExtendedKey::Other, "Other"},
};
// clang-format on

struct NamedCharacter {
    // These names win over the character's own form: a blank written as itself would split the
    // line into one word more.
    std::uint8_t character;
    std::string_view name;
};

// clang-format off
constexpr NamedCharacter kCharacterNames[] = {
    {' ', "Space"}, {Key::kEnter, "Enter"}, {Key::kBackspace, "Backspace"}, {Key::kTab, "Tab"}, {Key::kEscape, "Esc"},
};
// clang-format on

constexpr std::string_view kModifierName = "Modifier";
constexpr std::string_view kArrivedWord = "arrived";

// A digit's place in the string is its value, which the writer indexes and the reader searches
// for. Capital hex digits are not found and so refused.
constexpr std::string_view kHexDigits = "0123456789abcdef";

// No line a game writes is longer than a few dozen bytes; a cut last line
// padded with zeros by the file system is at most a few of its blocks.
constexpr std::size_t kLongestLineBytes = 64 * 1024;

// Three years: later moments are no game's, and the clock's nanoseconds
// could not hold them.
constexpr std::int64_t kLatestMomentMs = 100'000'000'000;

// The one code point of a UTF-8 text, or nothing when it is not exactly one
// character in its shortest form.
std::optional<char32_t> singleCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const Utf8Character character = firstCharacter(text);
    if (character.status != Utf8Character::Status::Valid || character.length != text.size()) return std::nullopt;
    return character.codePoint;
}

// Digits only, with no sign or blank. Fifteen of them at most keep the value below 10^15, so the
// multiplication cannot overflow 64 bits. Leading zeros pass: "007" is 7.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return value;
}

// The limit itself is outside the range: with a limit of 24, "23" passes and "24" does not.
std::optional<int> twoDigits(std::string_view text, int limit) {
    if (text.size() != 2) return std::nullopt;
    const auto value = wholeNumber(text);
    if (!value || *value >= limit) return std::nullopt;
    return static_cast<int>(*value);
}

// "17:40:12.34"
std::optional<TimeOfDay> timeOfDayFrom(std::string_view text) {
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
    const auto hours = twoDigits(text.substr(0, 2), 24);
    const auto minutes = twoDigits(text.substr(3, 2), 60);
    const auto seconds = twoDigits(text.substr(6, 2), 60);
    const auto hundredths = twoDigits(text.substr(9, 2), 100);
    if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
    return TimeOfDay {*hours, *minutes, *seconds, *hundredths};
}

// Splits at every single blank and keeps empty words, so "1520  Space" with two blanks gives three
// words and fails the count in takeLine. The words are views into the line and must not outlive
// it.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    // The equal case matters: a blank at the end of the line still yields one last empty word, and
    // an empty line yields one.
    while (at <= line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// A piece of the log quoted in a message, which goes to a terminal: only
// printable ASCII, and not much of it.
std::string quoted(std::string_view text) {
    std::string out;
    // Bytes beyond ASCII become '?' whether char is signed or not: a negative value fails the
    // first test, a large one the second.
    for (char character : text.substr(0, 16)) out.push_back(character > ' ' && character < 127 ? character : '?');
    return out;
}

}  // namespace

std::string keyName(Key key) {
    if (!key.isCharacter()) {
        for (const auto& entry : kExtendedNames) {
            if (entry.key == key.extended) return std::string(entry.name);
        }
        return "Other";
    }
    for (const auto& entry : kCharacterNames) {
        if (entry.character == key.character) return std::string(entry.name);
    }
    const std::uint8_t character = key.character;
    if (character > ' ' && character < 127) return std::string(1, static_cast<char>(character));
    if (character >= 128 && character != 255) {
        // Byte 255 shows as a no-break space, which would read as a blank.
        std::string text;
        appendUtf8(text, glyphOf(character));
        return text;
    }
    // What is left is the control codes without a name, 127 and 255. For 127 the high half is 7
    // and the low half 15, which gives "#7f".
    return std::string {'#', kHexDigits[character >> 4], kHexDigits[character & 15]};
}

// Whole names are tried first, then #hh, then a single character. A lone "#" is one byte long, so
// it passes the #hh test by and is read as the character itself.
std::optional<Key> keyFromName(std::string_view name) {
    for (const auto& entry : kExtendedNames) {
        if (entry.name == name) return Key::of(entry.key);
    }
    for (const auto& entry : kCharacterNames) {
        if (entry.name == name) return Key::of(entry.character);
    }
    if (name.size() == 3 && name[0] == '#') {
        const auto high = kHexDigits.find(name[1]);
        const auto low = kHexDigits.find(name[2]);
        if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
        // For "#41" this is 4 * 16 + 1 = 65, whose name is "A", so the spelling is refused below.
        // "#7f" gives 127, which is named just that, and passes.
        const auto character = static_cast<std::uint8_t>(high * 16 + low);
        // Each key has one spelling, so that a log reads the same however
        // it was written.
        if (keyName(Key::of(character)) != name) return std::nullopt;
        return Key::of(character);
    }
    const auto codePoint = singleCodePoint(name);
    if (!codePoint) return std::nullopt;
    if (*codePoint > ' ' && *codePoint < 127) return Key::of(static_cast<std::uint8_t>(*codePoint));
    // The blank, the control codes and 127 end here, as they are spelled by name or as #hh.
    if (*codePoint < 128) return std::nullopt;
    const auto character = cp437FromUnicode(*codePoint);
    // Byte 255 is written only as #ff, so its no-break space is no second spelling.
    if (!character || *character == 255) return std::nullopt;
    return Key::of(*character);
}

std::string formatLogHeader(const LogHeader& header) {
    char start[16];
    std::snprintf(start, sizeof start, "%02d:%02d:%02d.%02d", header.start.hours, header.start.minutes,
                  header.start.seconds, header.start.hundredths);
    // Eight words with one blank between them, the count and the places takeLine checks. A change
    // here needs the same change there.
    return std::string(kLogFormatName) + " " + std::to_string(kLogFormatVersion) + " rules " +
           std::to_string(header.rules) + " start " + start + " lang " + std::string(languageCode(header.language)) +
           "\n";
}

std::string formatLogEvent(const LoggedEvent& event) {
    std::string line = std::to_string(event.momentMs) + " ";
    line += event.kind == KeyEvent::Kind::ModifierOnly ? std::string(kModifierName) : keyName(event.key);
    if (event.arrivalMs) line += " " + std::string(kArrivedWord) + " " + std::to_string(*event.arrivalMs);
    line += "\n";
    return line;
}

// Leaves parse_.log empty, so takeLine has to return straight after calling this: its later steps
// dereference the log.
void LogReader::refuse(int line, std::string message) {
    refused_ = true;
    parse_.log.reset();
    parse_.error = LogError {line, std::move(message)};
    parse_.lineEnds = {};
    partial_ = {};
}

void LogReader::read(std::string_view piece) {
    while (!refused_ && !piece.empty()) {
        const std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            // Checked before the piece is added, so an unended line never grows partial_ past the
            // limit. The line is not counted yet, hence the number plus one.
            if (partial_.size() + piece.size() > kLongestLineBytes) {
                refuse(lineNumber_ + 1,
                       lineNumber_ == 0 ? M_("ei ole Torvon loki") : M_("rivi on aivan liian pitkä lokiksi"));
                return;
            }
            partial_ += piece;
            return;
        }
        // Has to come before partial_ is emptied and before takeLine, which stores the offset as
        // the line's end. With "152" held over and "0 Space" up to the line end, it grows by 3 + 7
        // + 1 = 11, the whole length of "1520 Space" and its line end.
        offset_ += partial_.size() + end + 1;
        if (partial_.empty()) {
            takeLine(piece.substr(0, end));
        } else {
            partial_ += piece.substr(0, end);
            // Moved into a local because refuse clears partial_, while takeLine works on views
            // into the line.
            const std::string line = std::move(partial_);
            partial_ = {};
            takeLine(line);
        }
        piece.remove_prefix(end + 1);
    }
}

void LogReader::takeLine(std::string_view line) {
    const int lineNumber = ++lineNumber_;
    // The check in read sees only text without a line end; a line that came with its end is
    // measured here.
    if (line.size() > kLongestLineBytes) return refuse(lineNumber, M_("rivi on aivan liian pitkä lokiksi"));
    const auto words = wordsOf(line);
    if (lineNumber == 1) {
        if (words.size() != 8 || words[0] != kLogFormatName || words[4] != "start" || words[6] != "lang") {
            return refuse(1, M_("ei ole Torvon loki"));
        }
        int rules = 0;
        if (words[1] == "1" && words[2] == "torvo") {
            // The first format named the program's version; only 1.2 wrote
            // it, and 1.2's game is the first rules.
            if (words[3] != "1.2") {
                return refuse(
                    1, M_("loki on Torvon versiosta %1$s, jonka sääntöjä tämä julkaisu ei tunne", quoted(words[3])));
            }
            rules = 1;
        } else if (words[1] == std::to_string(kLogFormatVersion) && words[2] == "rules") {
            const auto number = wholeNumber(words[3]);
            // The number is tested first: an empty word fails there, so the look at its first
            // character is reached only when there is one. Six digits fit an int, and the zero
            // test refuses both "0" and "01".
            if (!number || words[3].size() > 6 || words[3][0] == '0') {
                return refuse(1, M_("sääntöjen numero %1$s ei ole luku", quoted(words[3])));
            }
            rules = static_cast<int>(*number);
        } else if (const auto format = wholeNumber(words[1]); format && *format > kLogFormatVersion) {
            return refuse(1, M_("lokin muoto on versiota %1$s, uudempaa kuin tämä julkaisu lukee", quoted(words[1])));
        } else {
            return refuse(1, M_("ei ole Torvon loki"));
        }
        if (rules > kGameRules) {
            return refuse(
                1, M_("sen peli noudattaa sääntöjä %1$s, uudempia kuin tämän julkaisun %2$s: Torvon myöhempi julkaisu "
                      "pelaa sen",
                      std::to_string(rules), std::to_string(kGameRules)));
        }
        if (rules < kGameRules) {
            return refuse(
                1, M_("sen peli noudattaa sääntöjä %1$s, joita tämä julkaisu ei enää pelaa", std::to_string(rules)));
        }
        const auto start = timeOfDayFrom(words[5]);
        if (!start) return refuse(1, M_("alun kellonaika ei ole muotoa HH:MM:SS.hh"));
        const auto language = languageNamed(words[7]);
        if (!language) return refuse(1, M_("pelin kieli %1$s ei ole fi eikä en", quoted(words[7])));
        parse_.log->header = LogHeader {rules, *start, *language};
        // The header's end is lineEnds[0]. Each event then adds one entry, so the list stays one
        // longer than the events.
        parse_.lineEnds.push_back(offset_);
        return;
    }

    if (words.size() != 2 && words.size() != 4) return refuse(lineNumber, M_("ei ole hetki ja näppäin"));
    const auto moment = wholeNumber(words[0]);
    if (!moment) return refuse(lineNumber, M_("hetki ei ole kokonainen määrä millisekunteja"));
    // Equal moments pass, as several keys may be taken within one millisecond. The first event is
    // compared with 0.
    if (*moment < lastMoment_) return refuse(lineNumber, M_("hetki on aiempi kuin edellinen"));
    if (*moment > kLatestMomentMs) return refuse(lineNumber, M_("hetki on myöhempi kuin mikään peli kestää"));
    LoggedEvent event;
    event.momentMs = *moment;
    // Tested apart from the keys, since keyFromName does not know this word and would have it
    // refused.
    if (words[1] == kModifierName) {
        event.kind = KeyEvent::Kind::ModifierOnly;
    } else if (const auto key = keyFromName(words[1])) {
        event.key = *key;
    } else {
        return refuse(lineNumber, M_("näppäintä nimeltä %1$s ei ole", quoted(words[1])));
    }
    if (words.size() == 4) {
        const auto arrival = wholeNumber(words[3]);
        if (words[2] != kArrivedWord || !arrival) return refuse(lineNumber, M_("ei ole hetki ja näppäin"));
        // An arrival equal to the moment is allowed; in "9870 Esc arrived 9820" the key came 50 ms
        // before it was taken.
        if (*arrival > *moment) return refuse(lineNumber, M_("näppäin saapui vasta sen jälkeen, kun se otettiin"));
        if (event.kind != KeyEvent::Kind::Press) {
            return refuse(lineNumber, M_("pelkällä muuntonäppäimellä ei ole saapumishetkeä"));
        }
        event.arrivalMs = *arrival;
    }
    lastMoment_ = *moment;
    parse_.log->events.push_back(event);
    parse_.lineEnds.push_back(offset_);
}

LogParse LogReader::finish() {
    // A last line without its line end is left out even if it reads well: "9870 Esc arrived 98"
    // may be the start of an arrival at 9820. Its number is one past the last line counted.
    if (!refused_ && !partial_.empty()) {
        // The header cut short leaves no game to go on with.
        if (lineNumber_ == 0) refuse(1, M_("ei ole Torvon loki"));
        else parse_.cutLine = lineNumber_ + 1;
        partial_ = {};
    }
    if (!refused_ && lineNumber_ == 0) refuse(1, M_("loki on tyhjä"));
    // The result is moved out, so a reader gives its log once and is not to be used again.
    return std::move(parse_);
}

LogParse parseLog(std::string_view text) {
    LogReader reader;
    reader.read(text);
    return reader.finish();
}

}  // namespace torvo
