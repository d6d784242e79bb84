/*
 * Feeds raw terminal bytes to a KeyDecoder and compares the keys that come out with the expected
 * ones. The helper decode cuts the bytes into pieces, feeds them in order and lets the Esc delay
 * run out if the decoder still waits; describe turns the keys into text, so that a mismatch can be
 * read. Two tables use this path, one for UTF-8 and one for the other character sets, and each row
 * is run in several piece sizes. The remaining tests check when the decoder waits and what it does
 * with random bytes.
 */
#include "hosts/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace torvo {
namespace {

using Keys = std::vector<Key>;

// The code is a place in code page 437, not Unicode or Latin-1, so ä is expected as 132 and a full
// block as 219.
Key character(std::uint8_t code) { return Key::of(code); }
Key key(ExtendedKey extended) { return Key::of(extended); }

// Writes characters as decimal codes and extended keys by name, so an a followed by Left becomes
// [97 Left]. The names are looked up by the value of ExtendedKey and must stand in its order. The
// static_assert compares the counts and not the order, so the name of a new key has to go at that
// key's own position.
std::string describe(const Keys& keys) {
    // clang-format off
    static constexpr const char* kNames[] = {
        "None", "Up", "Down", "Left", "Right", "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
        "CtrlLeft", "CtrlRight", "CtrlHome", "CtrlEnd", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
        "F9", "F10", "F11", "F12", "Alt", "Break", "Other"};
    // clang-format on
    static_assert(std::size(kNames) == static_cast<std::size_t>(ExtendedKey::Other) + 1);
    std::string text;
    for (const Key& each : keys) {
        if (!text.empty()) text += ' ';
        // The value is used directly as an index, which the names' count makes valid for None up
        // to Other.
        text += each.isCharacter() ? std::to_string(each.character) : kNames[static_cast<int>(each.extended)];
    }
    return "[" + text + "]";
}

// The bytes fed in pieces of the given size, then the Esc delay running out
// if anything still waits.
Keys decode(std::string_view bytes, std::size_t pieceSize, Charset charset = Charset::Utf8) {
    KeyDecoder decoder(charset);
    Keys keys;
    // The piece size must be above 0, or the position would never advance through a text that is
    // not empty. The last piece may be shorter, since substr stops at the end: seven bytes in
    // pieces of three are fed as 3, 3 and 1.
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) decoder.feed(bytes.substr(at, pieceSize), keys);
    // Without the timeout a lone Esc at the end would yield no key, because the decoder holds it
    // back in case a sequence follows.
    if (decoder.waiting()) decoder.timeout(keys);
    // One timeout has to settle whatever was pending, whether it becomes a key or is dropped.
    EXPECT_FALSE(decoder.waiting());
    return keys;
}

struct Case {
    const char* name;
    // A std::string can hold a zero byte: the row of other controls passes its length 3, where a
    // plain literal would end after its first byte. Some literals are split after a hex escape, as
    // in "\xC3" "a", because the a would otherwise be read as one more hex digit.
    std::string bytes;
    // Empty when the bytes type nothing. The report \x1b[1;80R is such a row, since 80 is no
    // modifier, while \x1b[1;2R carries the modifier 2 and is read as F3 with Shift, which gives
    // Other.
    Keys keys;
};

// The second parameter of a key's sequence is its modifier: 1 plus 1 for Shift, 2 for Alt and 4
// for Ctrl. In \x1b[1;5D the 5 is 1 + 4, so it gives CtrlLeft, while 3 (Alt) and 7 (Ctrl with Alt)
// give Alt. Shift is ignored on the arrows and Delete but makes F5 into Other. An unknown but
// complete sequence is swallowed whole, so that its bytes are not typed as letters. The table is
// static, built on the first call and returned by reference.
const std::vector<Case>& cases() {
    using E = ExtendedKey;
    // clang-format off
    static const std::vector<Case> table = {
        {"letters", "Hei 1!", {character('H'), character('e'), character('i'), character(' '), character('1'),
                               character('!')}},
        {"a umlaut", "ä", {character(132)}},
        {"o umlaut", "ö", {character(148)}},
        {"capital A umlaut", "Ä", {character(142)}},
        {"half and full block", "½█", {character(171), character(219)}},
        {"no-break space", "\u00A0", {character(255)}},
        {"character outside the code page", "a€b", {character('a'), character('b')}},
        {"four-byte character outside", "x\U0001F600y", {character('x'), character('y')}},
        {"truncated two-byte character", "\xC3" "a", {character('a')}},
        {"truncated three-byte character", "\xE2\x82" "x", {character('x')}},
        {"truncated character before Esc", "\xC3\x1b[A", {key(E::Up)}},
        {"stray continuation byte", "\x80" "a", {character('a')}},
        {"invalid lead bytes", "\xFF\xFE\xC0\xAF" "b", {character('b')}},
        {"overlong slash", "\xE0\x80\xAF" "c", {character('c')}},
        {"surrogate", "\xED\xA0\x80" "d", {character('d')}},
        {"past the last code point", "\xF4\x90\x80\x80" "e", {character('e')}},
        {"encoded C1 control", "\xC2\x9B" "f", {character('f')}},

        {"Enter as CR", "\r", {character(Key::kEnter)}},
        {"Enter as LF", "\n", {character(Key::kEnter)}},
        {"a pasted CR LF is one Enter", "a\r\nb", {character('a'), character(Key::kEnter), character('b')}},
        {"two LFs are two Enters", "\n\n", {character(Key::kEnter), character(Key::kEnter)}},
        {"two CRs are two Enters", "\r\r", {character(Key::kEnter), character(Key::kEnter)}},
        {"LF after CR and a key", "\ra\n", {character(Key::kEnter), character('a'), character(Key::kEnter)}},
        {"DEL is Backspace", "\x7f", {character(Key::kBackspace)}},
        {"BS is Backspace", "\x08", {character(Key::kBackspace)}},
        {"Tab", "\t", {character(Key::kTab)}},
        {"Ctrl+C", "\x03", {character(Key::kCtrlC)}},
        {"Ctrl+Z", "\x1a", {character(26)}},
        {"other controls pass as their code", std::string("\x01\x00\x1c", 3), {character(1), character(0),
                                                                               character(28)}},

        {"lone Esc", "\x1b", {character(Key::kEscape)}},
        {"Esc twice", "\x1b\x1b", {character(Key::kEscape), character(Key::kEscape)}},
        {"Esc then an arrow", "\x1b\x1b[A", {character(Key::kEscape), key(E::Up)}},
        {"Esc then Ctrl+C", "\x1b\x03", {character(Key::kEscape), character(Key::kCtrlC)}},
        {"Esc then Ctrl+Z", "\x1b\x1a", {character(Key::kEscape), character(26)}},
        {"Alt with a letter", "\x1bx", {key(E::Alt)}},
        {"Alt with a letter, then a letter", "\x1bxy", {key(E::Alt), character('y')}},
        {"Alt with a UTF-8 letter", "\x1bä", {key(E::Alt)}},
        {"Alt with Backspace", "\x1b\x7f", {key(E::Alt)}},
        {"Alt with Enter", "\x1b\r", {key(E::Alt)}},
        {"Alt with [", "\x1b[", {key(E::Alt)}},
        {"Alt with O", "\x1bO", {key(E::Alt)}},
        {"Alt with ]", "\x1b]", {key(E::Alt)}},
        {"Alt with ], then a letter", "\x1b]x", {key(E::Alt), character('x')}},
        {"Alt with P, then a letter", "\x1bPa", {key(E::Alt), character('a')}},
        {"Alt with [ broken by Ctrl+C", "\x1b[\x03", {key(E::Alt), character(Key::kCtrlC)}},

        {"Up", "\x1b[A", {key(E::Up)}},
        {"Down", "\x1b[B", {key(E::Down)}},
        {"Right", "\x1b[C", {key(E::Right)}},
        {"Left", "\x1b[D", {key(E::Left)}},
        {"Home", "\x1b[H", {key(E::Home)}},
        {"End", "\x1b[F", {key(E::End)}},
        {"Ctrl+Left", "\x1b[1;5D", {key(E::CtrlLeft)}},
        {"Ctrl+Right", "\x1b[1;5C", {key(E::CtrlRight)}},
        {"Ctrl+Home", "\x1b[1;5H", {key(E::CtrlHome)}},
        {"Ctrl+End", "\x1b[1;5F", {key(E::CtrlEnd)}},
        {"Ctrl+End as 4~", "\x1b[4;5~", {key(E::CtrlEnd)}},
        {"Ctrl+End as 8~", "\x1b[8;5~", {key(E::CtrlEnd)}},
        {"Ctrl+Shift+Left", "\x1b[1;6D", {key(E::CtrlLeft)}},
        {"Ctrl+Left, modifier alone", "\x1b[5D", {key(E::CtrlLeft)}},
        {"Shift+Up", "\x1b[1;2A", {key(E::Up)}},
        {"Alt+Left", "\x1b[1;3D", {key(E::Alt)}},
        {"Ctrl+Alt+Left", "\x1b[1;7D", {key(E::Alt)}},
        {"Ctrl+Up", "\x1b[1;5A", {key(E::Other)}},
        {"keypad middle", "\x1b[E", {key(E::Other)}},
        {"Shift+Tab", "\x1b[Z", {key(E::Other)}},

        {"Home as 1~", "\x1b[1~", {key(E::Home)}},
        {"Home as 7~", "\x1b[7~", {key(E::Home)}},
        {"Insert", "\x1b[2~", {key(E::Insert)}},
        {"Delete", "\x1b[3~", {key(E::Delete)}},
        {"End as 4~", "\x1b[4~", {key(E::End)}},
        {"End as 8~", "\x1b[8~", {key(E::End)}},
        {"PageUp", "\x1b[5~", {key(E::PageUp)}},
        {"PageDown", "\x1b[6~", {key(E::PageDown)}},
        {"F1-F5 as ~", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {key(E::F1), key(E::F2), key(E::F3), key(E::F4),
                                                                     key(E::F5)}},
        {"F6-F10 as ~", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {key(E::F6), key(E::F7), key(E::F8), key(E::F9),
                                                                      key(E::F10)}},
        {"F11, F12", "\x1b[23~\x1b[24~", {key(E::F11), key(E::F12)}},
        {"Ctrl+Home as 1~", "\x1b[1;5~", {key(E::CtrlHome)}},
        {"Ctrl+Delete", "\x1b[3;5~", {key(E::Other)}},
        {"Shift+Delete", "\x1b[3;2~", {key(E::Delete)}},
        {"Shift+F5", "\x1b[15;2~", {key(E::Other)}},
        {"Alt+F5", "\x1b[15;3~", {key(E::Alt)}},
        {"unknown ~ code", "\x1b[99~x", {character('x')}},
        {"F1-F4 as CSI with Shift", "\x1b[1;2P\x1b[1;2S", {key(E::Other), key(E::Other)}},
        {"F1 as CSI with Alt", "\x1b[1;3P", {key(E::Alt)}},

        {"rxvt Ctrl+Home", "\x1b[7^", {key(E::CtrlHome)}},
        {"rxvt Ctrl+End", "\x1b[8^", {key(E::CtrlEnd)}},
        {"rxvt Shift+Insert", "\x1b[2$", {key(E::Insert)}},
        {"rxvt Ctrl+Shift+End", "\x1b[8@", {key(E::CtrlEnd)}},
        {"rxvt Shift+Up", "\x1b[a", {key(E::Up)}},
        {"rxvt Ctrl+Left", "\x1bOd", {key(E::CtrlLeft)}},
        {"rxvt Ctrl+Right", "\x1bOc", {key(E::CtrlRight)}},
        {"rxvt Ctrl+Up", "\x1bOa", {key(E::Other)}},

        {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {key(E::Up), key(E::Down), key(E::Right), key(E::Left)}},
        {"SS3 Home, End", "\x1bOH\x1bOF", {key(E::Home), key(E::End)}},
        {"SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {key(E::F1), key(E::F2), key(E::F3), key(E::F4)}},
        {"SS3 with a modifier", "\x1bO5D", {key(E::CtrlLeft)}},
        {"SS3 F1 with Shift", "\x1bO1;2P", {key(E::Other)}},
        {"keypad Enter and digits", "\x1bOM\x1bOp\x1bOy\x1bOk", {character(Key::kEnter), character('0'),
                                                                 character('9'), character('+')}},
        {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {key(E::F1), key(E::F2), key(E::F3),
                                                                         key(E::F4), key(E::F5)}},
        {"Linux console, unknown", "\x1b[[Zq", {character('q')}},
        {"Linux console, broken by Esc", "\x1b[[\x1b[A", {key(E::Up)}},

        {"keys around a sequence", "a\x1b[Db", {character('a'), key(E::Left), character('b')}},
        {"bracketed paste", "\x1b[200~hei\x1b[201~", {character('h'), character('e'), character('i')}},
        {"bracketed paste with a line break", "\x1b[200~a\rb\x1b[201~", {character('a'), character(Key::kEnter),
                                                                         character('b')}},
        {"device attributes answer", "\x1b[?1;2cz", {character('z')}},
        {"SGR mouse report", "\x1b[<0;10;5Mz", {character('z')}},
        {"focus in and out", "\x1b[I\x1b[Oz", {character('z')}},
        {"unknown final with intermediate", "\x1b[2 qz", {character('z')}},
        {"many parameters", "\x1b[1;2;3;4;5;6;7;8;9;10xz", {character('z')}},
        {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07z", {character('z')}},
        {"OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\z", {character('z')}},
        {"DCS answer", "\x1bP1$r0m\x1b\\z", {character('z')}},
        {"OSC cut by Enter", "\x1b]0;otsikko\rz", {character(Key::kEnter), character('z')}},
        {"OSC cut by a new sequence", "\x1b]0;otsikko\x1b[A", {key(E::Up)}},
        {"CSI broken by Enter", "\x1b[1;\rx", {character(Key::kEnter), character('x')}},
        {"CSI broken by a character", "\x1b[1;ä", {character(132)}},
        {"overlong CSI", "\x1b[" + std::string(300, '1') + "Az", {character('z')}},
        {"overlong CSI broken by Enter", "\x1b[" + std::string(100, ';') + "\rz", {character(Key::kEnter),
                                                                                  character('z')}},
        {"overlong SS3", "\x1bO" + std::string(100, '5') + "Dz", {character('z')}},
        // Reports and strings a terminal sends unasked.
        {"X10 mouse report", "a\x1b[M !!b", {character('a'), character('b')}},
        {"X10 mouse report of high bytes", "\x1b[M\xE4\xC3\xA4" "b", {character('b')}},
        {"X10 mouse report of column 163", "\x1b[M \xC3!b", {character('b')}},
        {"UTF-8 mouse report", "\x1b[M \xC3\xA8>" "b", {character('b')}},
        {"UTF-8 mouse report of three wide values", "a\x1b[M\xC3\xBF\xC3\xBF\xC3\xBF" "b",
         {character('a'), character('b')}},
        {"UTF-8 mouse report at its highest place", "\x1b[M \xDF\xBF\xDF\xBF\r", {character(Key::kEnter)}},
        {"APC string", "a\x1b_Gi=31;OK\x1b\\b", {character('a'), character('b')}},
        {"PM string to BEL", "\x1b^note\x07" "b", {character('b')}},
        {"SOS string", "\x1bXtext\x1b\\b", {character('b')}},
        {"Alt with X alone", "\x1bX", {key(E::Alt)}},
        {"Alt with _ before Enter", "\x1b_\r", {key(E::Alt), character(Key::kEnter)}},
        {"cursor position report", "\x1b[24;80Rb", {character('b')}},
        {"cursor position report on row 1", "\x1b[1;80R", {}},
        {"Shift+F3 is no report", "\x1b[1;2R", {key(E::Other)}},
        {"Ctrl+F3 is no report", "\x1b[1;5R", {key(E::Other)}},
    };
    // clang-format on
    return table;
}

// The decoder has to keep an unfinished sequence from one feed to the next, because a terminal's
// bytes can arrive split anywhere. In pieces of two, \x1b[1;5D comes as \x1b[ then 1; then 5D and
// must still give one CtrlLeft. Pieces of one byte split every sequence at every place.
TEST(KeyDecoderTest, BytesBecomeKeysHoweverTheyAreSplit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        for (std::size_t pieceSize : {c.bytes.size(), std::size_t {1}, std::size_t {2}, std::size_t {3}}) {
            // A row without bytes would make the first size 0, which decode does not accept.
            if (pieceSize == 0) continue;
            const Keys keys = decode(c.bytes, pieceSize);
            // The descriptions are compared instead of the keys, so that a failure prints names
            // and codes.
            EXPECT_EQ(describe(keys), describe(c.keys)) << "in pieces of " << pieceSize;
        }
    }
}

// In an 8-bit terminal a byte is a character of its set; the C1 range and,
// in ASCII, everything from 0x80 up types nothing.
TEST(KeyDecoderTest, ReadsTheTerminalsCharset) {
    // Adds the set to a row, because the same bytes mean different things in each: C3 A4 is ä in
    // UTF-8 but two Latin-1 characters outside the code page, which type nothing.
    struct CharsetCase {
        const char* name;
        Charset charset;
        // In the multibyte sets the second byte may look like ASCII: A2 69 in Big5 is one full
        // block, and its 0x69 must not be typed as i. In the Latin sets 0x9B opens a sequence as
        // Esc [ does, but the whole sequence types nothing, even where it would name an arrow.
        std::string bytes;
        Keys keys;
    };
    // clang-format off
    const CharsetCase table[] = {
        {"Latin-1 letters", Charset::Latin1, "\xE4\xF6\xC4", {character(132), character(148), character(142)}},
        {"Latin-1 C1 range", Charset::Latin1, "a\x85\x80" "b", {character('a'), character('b')}},
        {"Latin-1 8-bit CSI", Charset::Latin1, "a\x9B" "1;5D" "b", {character('a'), character('b')}},
        {"Latin-1 8-bit CSI of an arrow", Charset::Latin1, "\x9B" "A", {}},
        {"Latin-9 8-bit CSI", Charset::Latin9, "\x9B" "2~x", {character('x')}},
        {"Latin-1 8-bit CSI broken by Enter", Charset::Latin1, "\x9B" "1\r", {character(Key::kEnter)}},
        {"Latin-1 8-bit mouse report", Charset::Latin1, "\x9BM \xE4!x", {character('x')}},
        {"Latin-1 8-bit SS3", Charset::Latin1, "\x8FPx", {character('x')}},
        {"Latin-1 8-bit OSC", Charset::Latin1, "\x9D" "0;title\x9Cx", {character('x')}},
        {"Latin-1 8-bit DCS ended by ESC \\", Charset::Latin1, "\x90" "1$r\x1b\\x", {character('x')}},
        {"GB18030 a umlaut, whose bytes hold 0 and 1", Charset::Gb18030, "\x81\x30\x8A\x31",
         {character(132)}},
        {"GB18030 full block", Charset::Gb18030, "\xA8\x80", {character(219)}},
        {"GB18030 outside the code page, with an @ inside", Charset::Gb18030, "a\x81\x40" "b",
         {character('a'), character('b')}},
        {"GB18030 broken by Enter", Charset::Gb18030, "\x81\r", {character(Key::kEnter)}},
        {"GB18030 with Alt", Charset::Gb18030, "\x1b\xD6\xD0" "a", {key(ExtendedKey::Alt), character('a')}},
        {"Big5 full block, with an i inside", Charset::Big5, "\xA2\x69", {character(219)}},
        {"Big5 outside the code page, with an @ inside", Charset::Big5, "x\xA4\x40y", {character('x'), character('y')}},
        {"Shift_JIS katakana, with a backslash inside", Charset::ShiftJis, "\x83\x5Cz", {character('z')}},
        {"Latin-1 outside the code page", Charset::Latin1, "\xC0x", {character('x')}},
        {"Latin-1 with Alt", Charset::Latin1, "\x1b\xE4" "a", {key(ExtendedKey::Alt), character('a')}},
        {"Latin-1 takes no UTF-8", Charset::Latin1, "\xC3\xA4", {}},
        {"Latin-9 euro", Charset::Latin9, "\xA4\xE4", {character(132)}},
        {"Latin-9 half", Charset::Latin9, "\xBD", {}},
        {"Latin-1 half", Charset::Latin1, "\xBD", {character(171)}},
        {"ASCII", Charset::Ascii, "a\xE4\xC3\xA4" "b", {character('a'), character('b')}},
    };
    // clang-format on
    std::string missing;
    for (const CharsetCase& c : table) {
        SCOPED_TRACE(c.name);
        // The multibyte sets depend on a conversion that the C library may not have. Reading a
        // plain a is the probe: any status but Valid means the row cannot be run here. The
        // single-byte sets need no conversion, and the first condition spares them the probe.
        const bool convertible =
            !isMultibyteSet(c.charset) || MultibyteReader(c.charset).read("a").status == MultibyteReader::Status::Valid;
        if (!convertible) {
            // The row is noted and passed over, so the rows after it still run. The comma goes
            // before every name but the first.
            missing += std::string(missing.empty() ? "" : ", ") + c.name;
            continue;
        }
        for (std::size_t pieceSize : {c.bytes.size(), std::size_t {1}, std::size_t {2}, std::size_t {3}}) {
            EXPECT_EQ(describe(decode(c.bytes, pieceSize, c.charset)), describe(c.keys))
                << "in pieces of " << pieceSize;
        }
    }
    // This comes after the loop because GTEST_SKIP leaves the test at once, and the sets that can
    // be converted should be checked first.
    if (!missing.empty()) GTEST_SKIP() << "the C library has no conversion for: " << missing;
}

// A caller uses waiting to know whether the Esc delay matters, so it must be true just while a
// character or a sequence is incomplete. C3 alone waits for its second byte, and C3 A4 does not. A
// carriage return does not wait either, although the decoder must remember it in order to drop a
// line feed that follows.
TEST(KeyDecoderTest, WaitsOnlyForWhatIsUnfinished) {
    struct Wait {
        const char* bytes;
        bool waiting;
    };
    for (const Wait& w : {Wait {"a", false}, Wait {"\x1b", true}, Wait {"\x1b[", true}, Wait {"\x1b[1;", true},
                          Wait {"\x1b[A", false}, Wait {"\x1bO", true}, Wait {"\xC3", true}, Wait {"\xC3\xA4", false},
                          Wait {"\x1b]0;x", true}, Wait {"\x1bx", false}, Wait {"\r", false}}) {
        SCOPED_TRACE(w.bytes);
        // A new decoder for each row, so that the unfinished bytes of one row do not join the
        // next.
        KeyDecoder decoder;
        Keys keys;
        // No timeout follows here, as it would clear the very state being checked.
        decoder.feed(w.bytes, keys);
        EXPECT_EQ(decoder.waiting(), w.waiting);
    }

    // An Esc is only the Esc key once the delay has run out.
    KeyDecoder decoder;
    Keys keys;
    decoder.feed("\x1b", keys);
    // The Esc is held back because the next bytes may turn it into something else: with [A it is
    // Up, and with x it is Alt.
    EXPECT_TRUE(keys.empty());
    decoder.timeout(keys);
    EXPECT_EQ(describe(keys), describe({character(Key::kEscape)}));
    EXPECT_FALSE(decoder.waiting());
    // A sequence cut short by the delay is dropped, not typed.
    keys.clear();
    // The same decoder goes on, so this also shows that the earlier timeout left nothing behind.
    decoder.feed("\x1b[1;5", keys);
    decoder.timeout(keys);
    // Had the decoder kept \x1b[1;5 past the timeout, the D would complete it as CtrlLeft. Instead
    // both letters are typed as themselves.
    decoder.feed("Dx", keys);
    EXPECT_EQ(describe(keys), describe({character('D'), character('x')}));
}

// Bytes of every kind, with escape-sequence bytes made common: whatever
// comes, decoding survives, does not depend on how the bytes were split,
// and is ready for a plain key after the delay.
TEST(KeyDecoderTest, SurvivesAnyBytes) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated from its
    // round number.
    std::mt19937 random(9605);
    static constexpr std::string_view kCommon =
        "\x1b\x1b\x1b[[O];;0123456789~^$@ABCDPHFZ\x07\\\r\n\xC3\xA4\xE2\x96\x88\x9B\x81\x30";
    for (int round = 0; round < 300; ++round) {
        // Every set the decoder reads, in turn.
        const auto charset = static_cast<Charset>(round % kCharsetCount);
        // The length runs from 0 to 399, so an empty input can come up too.
        std::string soup(random() % 400, '\0');
        for (char& byte : soup) {
            // About half the bytes are drawn from kCommon, where Esc stands three times to make it
            // more frequent. Uniform bytes alone would seldom form a sequence long enough to reach
            // the deeper states.
            byte = random() % 2 ? kCommon[random() % kCommon.size()] : static_cast<char>(random() % 256);
        }
        // A piece larger than the input feeds it in one go, and adding 1 keeps the size above 0
        // for an empty input.
        const Keys whole = decode(soup, soup.size() + 1, charset);
        const Keys byByte = decode(soup, 1, charset);
        // Pieces of 1 to 7 bytes, drawn anew in each round.
        const Keys inPieces = decode(soup, 1 + random() % 7, charset);
        // The undivided reading is the reference for the other two. An assertion stops at the
        // first bad round, since later ones would only bury it.
        ASSERT_EQ(describe(byByte), describe(whole)) << "round " << round;
        ASSERT_EQ(describe(inPieces), describe(whole)) << "round " << round;

        KeyDecoder decoder(charset);
        Keys keys;
        decoder.feed(soup, keys);
        // Called without asking waiting first, unlike in decode, so a timeout with nothing pending
        // must do no harm.
        decoder.timeout(keys);
        // Drops the keys of the random bytes, so that what is left afterwards comes from the k
        // alone.
        keys.clear();
        // If any unfinished state outlived the timeout, the k could be taken as part of a sequence
        // or a character and go missing.
        decoder.feed("k", keys);
        ASSERT_EQ(describe(keys), describe({character('k')})) << "round " << round;
        for (const Key& each : whole) {
            // A key is either a character or an extended key, and the unused half keeps its empty
            // value: None beside a character, 0 beside an extended key.
            ASSERT_TRUE(each.isCharacter() ? each.extended == ExtendedKey::None : each.character == 0);
        }
    }
}

}  // namespace
}  // namespace torvo
