/*
 * Checks how ConsoleKeyMapper turns the key records of a Windows console into the game's key
 * events. A record goes in through append, which adds its events, possibly none, to the end of the
 * caller's list. The mapper remembers which modifiers are held, so the table test takes a new
 * mapper for each row, while the tests of sequences keep one mapper through all their steps. The
 * records are built by hand with down, up and repeated, so no console is involved.
 */
#include "hosts/windows/console_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvo {
namespace {

using namespace win32;
using Events = std::vector<KeyEvent>;

// Takes the code page's byte, not the Unicode value the record holds: a record with u'ä' is
// expected as character(132).
KeyEvent character(std::uint8_t code) { return KeyEvent::press(Key::of(code)); }
KeyEvent key(ExtendedKey extended) { return KeyEvent::press(Key::of(extended)); }
// Carries no key, so Shift, Ctrl and Alt are all expected as this same event.
const KeyEvent kModifier = KeyEvent::modifierOnly();

// Writes events out for failure messages, with characters as numbers so that control codes stay
// readable: x followed by a gives [120 97], and an empty list gives [].
std::string describe(const Events& events) {
    std::string text;
    for (const KeyEvent& event : events) {
        if (!text.empty()) text += ' ';
        // The kind is looked at first, because a modifier event has no key worth printing.
        if (event.kind == KeyEvent::Kind::ModifierOnly) text += "modifier";
        else if (event.key.isCharacter()) text += std::to_string(event.key.character);
        else text += "extended " + std::to_string(static_cast<int>(event.key.extended));
    }
    return "[" + text + "]";
}

// A single press. A character of 0 stands for a key that types nothing. The control keys are not
// worked out from the virtual key, so a press of Shift itself has to pass kShiftPressed too.
ConsoleKeyRecord down(std::uint16_t virtualKey, char16_t character, std::uint32_t controlKeys = 0) {
    return ConsoleKeyRecord {.keyDown = true,
                             .repeatCount = 1,
                             .virtualKey = virtualKey,
                             .character = character,
                             .controlKeys = controlKeys};
}

// The control keys given here are those still held after the release: letting go of Ctrl while
// Shift is down passes kShiftPressed alone.
ConsoleKeyRecord up(std::uint16_t virtualKey, char16_t character, std::uint32_t controlKeys = 0) {
    ConsoleKeyRecord record = down(virtualKey, character, controlKeys);
    record.keyDown = false;
    return record;
}

// Works on its own copy of the record. A count of 0 is allowed, and the table expects it to mean
// one press.
ConsoleKeyRecord repeated(ConsoleKeyRecord record, std::uint16_t count) {
    record.repeatCount = count;
    return record;
}

// An empty list of events means that the record must add nothing, not that the row is left
// unchecked.
struct Case {
    const char* name;
    ConsoleKeyRecord record;
    Events events;
};

// A letter's virtual key is the code of its capital, with or without Shift; only the record's
// character tells a from A.
constexpr std::uint16_t kKeyA = 0x41;
constexpr std::uint16_t kKeyC = 0x43;
constexpr std::uint16_t kKeyH = 0x48;
constexpr std::uint16_t kReturn = 0x0D;
constexpr std::uint16_t kTab = 0x09;
constexpr std::uint16_t kSpace = 0x20;
constexpr std::uint16_t kOem = 0xDE;  // the key right of Ö on a Finnish keyboard
constexpr std::uint16_t kDigit2 = 0x32;
// Has no counterpart among the game's named keys, so it is expected as Other rather than dropped.
constexpr std::uint16_t kLeftWindows = 0x5B;
// With Alt held, the keypad digits spell a character's number, and the character arrives with the
// release of Alt. The digits must therefore give nothing themselves. Without Num Lock this key
// comes as kVirtualKeyLeft, and the missing kEnhancedKey is what tells it from the real arrow key,
// which gives Alt.
constexpr std::uint16_t kNumpad4 = 0x64;
// Windows reports AltGr as the right Alt together with the left Ctrl. The character decides what
// was meant: with u'@' the press types @, with no character it counts as Alt, and with u'€', which
// the code page lacks, it gives nothing.
constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;

// The character counts before the virtual key, so a record with key code 0 still types its letter,
// and Ctrl+H is Backspace because its character is \b. Esc is recognised by its key as well, for
// records that come without a character. Characters outside the code page, the halves of a
// surrogate pair and DEL give no event. Ctrl changes Left, Right, Home and End but not Up.
// Function keys count on from F1, so kVirtualKeyF1 + 6 is F7.
TEST(ConsoleKeys, RecordsBecomeTheGamesKeys) {
    using E = ExtendedKey;
    // clang-format off
    const std::vector<Case> table = {
        {"a letter", down(kKeyA, u'a'), {character('a')}},
        {"a capital with Shift", down(kKeyA, u'A', kShiftPressed), {character('A')}},
        {"a umlaut", down(kOem, u'ä'), {character(132)}},
        {"o umlaut", down(0xC0, u'ö'), {character(148)}},
        {"capital A umlaut", down(kOem, u'Ä', kShiftPressed), {character(142)}},
        {"a character with no key code, as Wine gives it", down(0, u'ä'), {character(132)}},
        {"half and full block", down(0, u'█'), {character(219)}},
        {"no-break space", down(0, u'\u00A0'), {character(255)}},
        {"a character outside the code page", down(0xE7, u'€'), {}},
        {"one half of a character beyond 65536", down(0xE7, char16_t {0xD83D}), {}},
        {"the other half", down(0xE7, char16_t {0xDE00}), {}},
        {"Ctrl+Backspace types DEL", down(kVirtualKeyBack, u'\x7f', kLeftCtrlPressed), {}},

        {"Enter", down(kReturn, u'\r'), {character(Key::kEnter)}},
        {"Backspace", down(kVirtualKeyBack, u'\b'), {character(Key::kBackspace)}},
        {"Tab", down(kTab, u'\t'), {character(Key::kTab)}},
        {"Esc with its character", down(kVirtualKeyEscape, u'\x1b'), {character(Key::kEscape)}},
        {"Esc without one, as Wine gives it", down(kVirtualKeyEscape, 0), {character(Key::kEscape)}},
        {"Ctrl+C as a key, where the console passes it", down(kKeyC, u'\x03', kLeftCtrlPressed),
         {character(Key::kCtrlC)}},
        {"Ctrl+H is Backspace", down(kKeyH, u'\b', kRightCtrlPressed), {character(Key::kBackspace)}},
        {"Ctrl+B", down(0x42, u'\x02', kLeftCtrlPressed), {character(2)}},
        {"Ctrl+Z", down(0x5A, u'\x1a', kLeftCtrlPressed | kShiftPressed), {character(26)}},
        {"Ctrl+[ as the console gives it", down(0xDB, u'\x1b', kLeftCtrlPressed), {character(Key::kEscape)}},
        {"Space", down(kSpace, u' '), {character(' ')}},

        {"Up", down(kVirtualKeyUp, 0, kEnhancedKey), {key(E::Up)}},
        {"Down", down(kVirtualKeyDown, 0, kEnhancedKey), {key(E::Down)}},
        {"Left", down(kVirtualKeyLeft, 0, kEnhancedKey), {key(E::Left)}},
        {"Right", down(kVirtualKeyRight, 0, kEnhancedKey), {key(E::Right)}},
        {"Home", down(kVirtualKeyHome, 0, kEnhancedKey), {key(E::Home)}},
        {"End", down(kVirtualKeyEnd, 0, kEnhancedKey), {key(E::End)}},
        {"Page Up", down(kVirtualKeyPrior, 0, kEnhancedKey), {key(E::PageUp)}},
        {"Page Down", down(kVirtualKeyNext, 0, kEnhancedKey), {key(E::PageDown)}},
        {"Ins", down(kVirtualKeyInsert, 0, kEnhancedKey), {key(E::Insert)}},
        {"Del", down(kVirtualKeyDelete, 0, kEnhancedKey), {key(E::Delete)}},
        {"keypad 4 without Num Lock is Left", down(kVirtualKeyLeft, 0), {key(E::Left)}},
        {"Ctrl+Left", down(kVirtualKeyLeft, 0, kLeftCtrlPressed | kEnhancedKey), {key(E::CtrlLeft)}},
        {"Ctrl+Right with the right Ctrl", down(kVirtualKeyRight, 0, kRightCtrlPressed), {key(E::CtrlRight)}},
        {"Ctrl+Home", down(kVirtualKeyHome, 0, kLeftCtrlPressed), {key(E::CtrlHome)}},
        {"Ctrl+End", down(kVirtualKeyEnd, 0, kLeftCtrlPressed), {key(E::CtrlEnd)}},
        {"Ctrl+Up is Up", down(kVirtualKeyUp, 0, kLeftCtrlPressed), {key(E::Up)}},
        {"F1", down(kVirtualKeyF1, 0), {key(E::F1)}},
        {"F7", down(kVirtualKeyF1 + 6, 0), {key(E::F7)}},
        {"F12", down(kVirtualKeyF12, 0), {key(E::F12)}},
        {"F13 is some other key", down(kVirtualKeyF12 + 1, 0), {key(E::Other)}},
        {"the Windows key", down(kLeftWindows, 0), {key(E::Other)}},

        {"Alt+a", down(kKeyA, u'a', kLeftAltPressed), {key(E::Alt)}},
        {"Alt+F4", down(0x73, 0, kLeftAltPressed), {key(E::Alt)}},
        {"Alt+Left", down(kVirtualKeyLeft, 0, kRightAltPressed | kEnhancedKey), {key(E::Alt)}},
        {"AltGr+2 types @", down(kDigit2, u'@', kAltGr), {character('@')}},
        {"AltGr+E types a euro sign, outside the code page", down(0x45, u'€', kAltGr), {}},
        {"Ctrl+Alt without a character", down(kKeyA, 0, kAltGr), {key(E::Alt)}},
        {"Alt's keypad digits give no key of their own", down(kNumpad4, 0, kLeftAltPressed), {}},
        {"nor without Num Lock", down(kVirtualKeyLeft, 0, kLeftAltPressed), {}},
        {"the character comes with Alt's release", up(kVirtualKeyMenu, u'ä'), {character(132)}},
        {"a plain release of Alt", up(kVirtualKeyMenu, 0), {}},

        {"Shift alone", down(kVirtualKeyShift, 0, kShiftPressed), {kModifier}},
        {"Ctrl alone", down(kVirtualKeyControl, 0, kLeftCtrlPressed), {kModifier}},
        {"Alt alone", down(kVirtualKeyMenu, 0, kLeftAltPressed), {kModifier}},
        {"Caps Lock", down(kVirtualKeyCapital, 0), {kModifier}},
        {"Num Lock", down(kVirtualKeyNumLock, 0), {kModifier}},
        {"the right Shift by its own code", down(kVirtualKeyLeftShift + 1, 0), {kModifier}},
        {"Shift held, repeating, once", repeated(down(kVirtualKeyShift, 0, kShiftPressed), 5), {kModifier}},

        {"Ctrl+Break: the control handler brings it", down(kVirtualKeyCancel, 0, kLeftCtrlPressed), {}},
        {"a release", up(kKeyA, u'a'), {}},
        {"a release of Shift", up(kVirtualKeyShift, 0), {}},
        {"a held key repeats", repeated(down(kKeyA, u'a'), 3), {character('a'), character('a'), character('a')}},
        {"a repeat count of 0 is one press", repeated(down(kVirtualKeyLeft, 0), 0), {key(E::Left)}},
    };
    // clang-format on
    for (const Case& row : table) {
        // A new mapper for each row, because a modifier pressed in one row would still be held in
        // the next: after "Shift alone", the row with Shift repeating five times would add nothing
        // instead of one event.
        ConsoleKeyMapper mapper;
        Events events;
        mapper.append(row.record, events);
        EXPECT_EQ(events, row.events) << row.name << ": got " << describe(events) << ", want " << describe(row.events);
    }
}

// Records in the order the console gives them, and what each one adds.
TEST(ConsoleKeys, AHeldModifierCountsOnce) {
    // The steps build on one another, so moving or removing one changes what the later ones should
    // add. Each modifier is tracked by itself: letting go of Ctrl leaves Shift held, and its next
    // repeat still adds nothing.
    struct Step {
        const char* name;
        ConsoleKeyRecord record;
        Events events;
    };
    // clang-format off
    const Step steps[] = {
        {"Shift pressed", down(kVirtualKeyShift, 0, kShiftPressed), {kModifier}},
        {"Shift repeating while held", down(kVirtualKeyShift, 0, kShiftPressed), {}},
        {"a capital typed with it", down(kKeyA, u'A', kShiftPressed), {character('A')}},
        {"Ctrl pressed too", down(kVirtualKeyControl, 0, kShiftPressed | kLeftCtrlPressed), {kModifier}},
        {"Ctrl let go", up(kVirtualKeyControl, 0, kShiftPressed), {}},
        {"Shift still repeating", down(kVirtualKeyShift, 0, kShiftPressed), {}},
        {"Shift let go", up(kVirtualKeyShift, 0), {}},
        {"Shift pressed again", down(kVirtualKeyShift, 0, kShiftPressed), {kModifier}},
    };
    // clang-format on
    ConsoleKeyMapper mapper;
    for (const Step& step : steps) {
        // Emptied for each step, so that it shows what this record alone added, while the mapper
        // outside the loop carries the held keys along.
        Events events;
        mapper.append(step.record, events);
        EXPECT_EQ(events, step.events) << step.name << ": got " << describe(events);
    }
}

// No release is sent between the two presses. Without forgetHeldKeys the second would pass for a
// repeat of the first, and the list would hold one event instead of two.
TEST(ConsoleKeys, AModifierHeldWhenTheConsoleLostTheKeyboardCountsAgain) {
    ConsoleKeyMapper mapper;
    Events events;
    mapper.append(down(kVirtualKeyMenu, 0, kLeftAltPressed), events);
    // Alt+Tab: the release goes to the other window.
    mapper.forgetHeldKeys();
    mapper.append(down(kVirtualKeyMenu, 0, kLeftAltPressed), events);
    // The parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(events, (Events {kModifier, kModifier})) << describe(events);
}

TEST(ConsoleKeys, EventsGoAfterThoseBefore) {
    ConsoleKeyMapper mapper;
    // Starts with an event already in the list: append must neither clear it nor put the new one
    // in front, so that a caller can gather several records in one list.
    Events events {character('x')};
    mapper.append(down(kKeyA, u'a'), events);
    EXPECT_EQ(events, (Events {character('x'), character('a')})) << describe(events);
}

}  // namespace
}  // namespace torvo
