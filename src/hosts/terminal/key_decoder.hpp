#pragma once

// Turns the bytes a terminal sends into key presses: characters of the
// terminal's set (UTF-8, or an 8-bit Latin-1 set) mapped to code page 437,
// control bytes, and the escape sequences of the
// editing and function keys in their several encodings. Bytes may arrive
// split over any number of reads; the keys come out the same.
//
// What becomes what:
// - Printable ASCII and UTF-8 characters that code page 437 has are
//   character keys; a character it lacks, and broken UTF-8, give nothing
//   (a broken character never takes a valid byte after it along). In an
//   8-bit set a byte from 0xA0 up is the character of that set (ä is 0xE4
//   in Latin-1), a byte from 0x80 to 0x9F nothing, except that the 8-bit
//   CSI, SS3, DCS and OSC begin a sequence that is swallowed whole; in
//   ASCII every byte from 0x80 up is nothing. In GB18030, Big5 and
//   Shift_JIS a character is read whole, and one that code page 437 lacks
//   gives nothing, its bytes in the ASCII range included.
// - 13 and 10 are Enter, but a 10 right after a 13 (a pasted line break)
//   is the same Enter; 127 and 8 are Backspace, 9 Tab, 3 Ctrl+C. Every
//   other control byte (26 for Ctrl+Z among them) is a key of that code,
//   which the line editor ignores and the host may act on.
// - Esc alone is the Esc key, known only when timeout() comes with nothing
//   after it. Esc before a printable or another character is Alt with it.
// - CSI and SS3 sequences of the arrows, Home, End, Ins, Del, PgUp, PgDn
//   and F1-F12 in the xterm, rxvt and Linux console forms. Ctrl with Left,
//   Right, Home and End gives the Ctrl keys; Alt with anything gives Alt;
//   Shift leaves the key as it is, except on F-keys, where any modifier
//   but Alt gives Other, as do Ctrl with the other keys, Shift+Tab and the
//   keypad's middle key.
// - Bracketed-paste markers, focus and mouse reports (X10's ESC [ M and
//   three bytes among them, and mode 1005's, whose values come UTF-8
//   encoded), cursor position reports (ESC [ row ; column R,
//   told apart from Shift or Ctrl with F3, ESC [ 1 ; modifier R, by the
//   row), answers to queries and any sequence not known here are
//   swallowed whole. A CSI or SS3 that grows past 64 bytes is dropped
//   unread to its end; an OSC, DCS, APC, PM or SOS string is dropped up to
//   its terminator or the first control byte in it. Esc with _, ^ or X and
//   nothing after it within the Esc delay is Alt with that key.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"
#include "hosts/terminal/charset.hpp"

namespace torvo {

class KeyDecoder {
public:
    static constexpr std::size_t kLongestSequence = 64;

    explicit KeyDecoder(Charset charset = Charset::Utf8);

    // Decodes what it can; keys are appended in the order typed.
    void feed(std::string_view bytes, std::vector<Key>& keys);
    // An Esc or an unfinished sequence waits for more bytes.
    bool waiting() const;
    // No further byte came within the short Esc delay: what waits is taken
    // as typed (a lone Esc is the Esc key).
    void timeout(std::vector<Key>& keys);

private:
    // clang-format off
    enum class State : std::uint8_t {
        Ground,
        Escape,         // after ESC
        Csi,            // after ESC [, gathering parameters
        LinuxFunction,  // after ESC [ [
        Ss3,            // after ESC O, gathering parameters
        StringStart,    // after ESC ] or ESC P: a string, or Alt with ] or P
        PrivateString,  // after ESC _, ESC ^ or ESC X: APC, PM or SOS, or Alt
        String,         // inside an OSC, DCS, APC, PM or SOS string, dropped
        MouseReport,    // the three bytes after ESC [ M, dropped
        StringEscape,   // an ESC inside a string: its end, or a new sequence
        Overlong,       // a CSI or SS3 too long to keep, dropped to its end
        Utf8,           // inside a multi-byte character
        Multibyte,      // inside a character of another multibyte set
    };
    // clang-format on

    void step(std::uint8_t byte, std::vector<Key>& keys);
    void ground(std::uint8_t byte, std::vector<Key>& keys);
    void escape(std::uint8_t byte, std::vector<Key>& keys);
    void utf8(std::uint8_t byte, std::vector<Key>& keys);
    void finishCsi(std::uint8_t final, std::vector<Key>& keys);
    void finishSs3(std::uint8_t final, std::vector<Key>& keys);
    void gather(std::uint8_t byte);
    // A CSI or SS3 that ends before it is one: Esc [ or Esc O alone was Alt
    // with [ or O, and one with parameters is dropped.
    void abandonSequence(std::vector<Key>& keys);
    void latin(std::uint8_t byte, bool afterEscape, std::vector<Key>& keys);
    void multibyte(std::uint8_t byte, std::vector<Key>& keys);
    // The C1 controls of an 8-bit set that begin a sequence: CSI, SS3 and
    // the strings. Their sequences are swallowed whole.
    bool eightBitControl(std::uint8_t byte);
    void mouseReport(std::uint8_t byte, std::vector<Key>& keys);

    Charset charset_ = Charset::Utf8;
    State state_ = State::Ground;
    int mouseBytesLeft_ = 0;
    // The mouse report's values come UTF-8 encoded (mode 1005) in a UTF-8
    // terminal: a lead byte was read and its continuation may follow.
    bool mouseLeadRead_ = false;
    bool mousePlain_ = false;  // a byte has shown the report to be the plain one
    // The sequence being read began with an 8-bit control: whatever it
    // turns out to be, it is no key.
    bool eightBitSequence_ = false;
    std::string parameters_;               // of the CSI or SS3 being read
    bool operatingSystemCommand_ = false;  // ESC ] rather than ESC P
    std::string character_;                // the bytes so far of a character split over reads
    std::shared_ptr<MultibyteReader> multibyteReader_;
    bool altCharacter_ = false;  // the character being read came after Esc
    bool afterCarriageReturn_ = false;
};

}  // namespace torvo
