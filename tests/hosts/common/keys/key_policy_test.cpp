/*
 * Checks how a key stroke or typed text is divided between the game and the host it runs on.
 * characterKeyMeaning takes a character, the held modifiers and the host, and says whether the
 * stroke is a game key, typed text, kept by the host or nothing. keptByHost answers the last
 * question for single keys, and keysOfTypedText turns UTF-8 text into key presses in code page
 * 437. Most checks are tables of rows, so a new rule is usually covered by adding a row.
 */
#include "hosts/common/keys/key_policy.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace torvo {
namespace {

using Kind = CharacterKeyMeaning::Kind;

constexpr HeldModifiers kNone {};
constexpr HeldModifiers kCtrl {.ctrl = true};
constexpr HeldModifiers kAlt {.alt = true};
constexpr HeldModifiers kAltGr {.altGr = true};
// With all three set AltGr has to win, and the character counts as typed; Ctrl and Alt without the
// AltGr flag count as Alt instead.
constexpr HeldModifiers kCtrlAltGr {.ctrl = true, .alt = true, .altGr = true};

CharacterKeyMeaning game(Key key) { return {Kind::GameKey, key}; }
// Lets the table give a control code as a plain number: game(2) is the key whose code is 2.
CharacterKeyMeaning game(std::uint8_t code) { return game(Key::of(code)); }
// Only the game key's meaning carries a key; this one and the two below leave it at its default.
constexpr CharacterKeyMeaning kTyped {Kind::Typed, {}};
constexpr CharacterKeyMeaning kKept {Kind::KeptByHost, {}};
constexpr CharacterKeyMeaning kNothing {Kind::Nothing, {}};

// One stroke and what it has to mean. The expected control codes are the low five bits of the
// character: 'b' is 0x62 and 'B' is 0x42, and both give 2, while '[' is 0x5B and gives 27, the
// code of Esc. The same sum would turn '1' into 17, but the table expects nothing there.
struct Case {
    const char* name;
    char32_t character;
    HeldModifiers held;
    // The same stroke may differ by host: Ctrl+W is kept on the page and gives code 23 in the
    // window.
    KeyHost host;
    CharacterKeyMeaning meaning;
};

TEST(KeyPolicy, CharacterKeys) {
    // clang-format off
    const Case cases[] = {
        {"a letter", U'b', kNone, KeyHost::Window, kTyped},
        {"a umlaut", U'ä', kNone, KeyHost::Page, kTyped},
        {"Ctrl+A", U'a', kCtrl, KeyHost::Window, game(1)},
        {"Ctrl+B", U'b', kCtrl, KeyHost::Window, game(2)},
        {"Ctrl+B with Shift", U'B', kCtrl, KeyHost::Page, game(2)},
        {"Ctrl+C is Break's code everywhere", U'c', kCtrl, KeyHost::Page, game(Key::kCtrlC)},
        {"Ctrl+G", U'g', kCtrl, KeyHost::WindowsConsole, game(7)},
        {"Ctrl+H is Backspace's code", U'h', kCtrl, KeyHost::Window, game(Key::kBackspace)},
        {"Ctrl+I is Tab's", U'i', kCtrl, KeyHost::Window, game(Key::kTab)},
        {"Ctrl+M is Enter's", U'm', kCtrl, KeyHost::Window, game(Key::kEnter)},
        {"Ctrl+X", U'x', kCtrl, KeyHost::Page, game(24)},
        {"Ctrl+Y", U'y', kCtrl, KeyHost::Page, game(25)},
        {"Ctrl+Z in the window", U'z', kCtrl, KeyHost::Window, game(26)},
        {"Ctrl+[ is Esc's", U'[', kCtrl, KeyHost::Window, game(Key::kEscape)},
        {"Ctrl+\\", U'\\', kCtrl, KeyHost::Window, game(28)},
        {"Ctrl+]", U']', kCtrl, KeyHost::Window, game(29)},
        {"Ctrl+1", U'1', kCtrl, KeyHost::Window, kNothing},
        {"Ctrl+a umlaut", U'ä', kCtrl, KeyHost::Window, kNothing},
        {"Alt+x", U'x', kAlt, KeyHost::Window, game(Key::of(ExtendedKey::Alt))},
        {"Alt+1", U'1', kAlt, KeyHost::Page, game(Key::of(ExtendedKey::Alt))},
        {"Ctrl+Alt+x", U'x', HeldModifiers {.ctrl = true, .alt = true}, KeyHost::Window,
         game(Key::of(ExtendedKey::Alt))},
        {"AltGr+2", U'2', kAltGr, KeyHost::Window, kTyped},
        {"AltGr as Ctrl and Alt", U'2', kCtrlAltGr, KeyHost::Page, kTyped},
        // What a host keeps for itself.
        {"the terminal's suspend", U'z', kCtrl, KeyHost::Terminal, kKept},
        {"the terminal's repaint", U'l', kCtrl, KeyHost::Terminal, kKept},
        {"Ctrl+L elsewhere", U'l', kCtrl, KeyHost::Page, game(12)},
        {"the browser's close", U'w', kCtrl, KeyHost::Page, kKept},
        {"the browser's new tab", U'T', kCtrl, KeyHost::Page, kKept},
        {"the browser's new window", U'n', kCtrl, KeyHost::Page, kKept},
        {"the page's paste", U'v', kCtrl, KeyHost::Page, kKept},
        {"the page's select all", U'a', kCtrl, KeyHost::Page, kKept},
        {"Ctrl+W in the window", U'w', kCtrl, KeyHost::Window, game(23)},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(characterKeyMeaning(row.character, row.held, row.host), row.meaning);
    }
}

// The window and the page keep F10, F11 and F12; the consoles give every
// function key to the game.
TEST(KeyPolicy, FunctionKeysKeptByHost) {
    struct FunctionKeyCase {
        ExtendedKey key;
        KeyHost host;
        bool kept;
    };
    // clang-format off
    const FunctionKeyCase cases[] = {
        {ExtendedKey::F10, KeyHost::Window, true},          {ExtendedKey::F11, KeyHost::Window, true},
        {ExtendedKey::F12, KeyHost::Window, true},          {ExtendedKey::F10, KeyHost::Page, true},
        {ExtendedKey::F11, KeyHost::Page, true},            {ExtendedKey::F12, KeyHost::Page, true},
        {ExtendedKey::F9, KeyHost::Window, false},          {ExtendedKey::F5, KeyHost::Page, false},
        {ExtendedKey::F1, KeyHost::Page, false},            {ExtendedKey::Up, KeyHost::Page, false},
        {ExtendedKey::F11, KeyHost::Terminal, false},       {ExtendedKey::F12, KeyHost::WindowsConsole, false},
    };
    // clang-format on
    for (const FunctionKeyCase& row : cases) {
        // The distance from F1 plus one is the number on the key, so F11 prints as 11 as long as
        // the function keys are numbered in a row.
        EXPECT_EQ(keptByHost(row.key, row.host), row.kept)
            << "F" << static_cast<int>(row.key) - static_cast<int>(ExtendedKey::F1) + 1 << " on host "
            << static_cast<int>(row.host);
    }
}

// Ctrl+C stays Break on every host: none may keep it.
TEST(KeyPolicy, NoHostKeepsBreak) {
    // The hosts are listed by hand, so a new KeyHost is covered only once it is added here.
    for (KeyHost host : {KeyHost::Terminal, KeyHost::Window, KeyHost::Page, KeyHost::WindowsConsole}) {
        EXPECT_FALSE(keptByHost(Key::kCtrlC, host));
    }
}

// Text the platform typed, from SDL_TEXTINPUT or the page's hidden field.
TEST(KeyPolicy, TypedTextKeepsWhatCodePage437Has) {
    struct TypedCase {
        const char* name;
        // UTF-8 bytes, some of them malformed on purpose. 0xC3 0xA4 is 3 × 64 + 36 = 228, the code
        // point of ä. The overlong pair 0xC0 0xAF would come to 47, a slash, and has to be dropped
        // instead.
        std::string_view text;
        // The code page 437 codes expected, in the order of the text: ä is 132 here, not its code
        // point 228. A bad byte costs only itself, so the good characters after it still have to
        // come through.
        std::vector<std::uint8_t> characters;
    };
    // clang-format off
    const TypedCase cases[] = {
        {"nothing", "", {}},
        {"a letter", "a", {'a'}},
        {"a blank", " ", {' '}},
        {"ä ö Ä", "\xC3\xA4\xC3\xB6\xC3\x84", {132, 148, 142}},
        {"Å é ü", "\xC3\x85\xC3\xA9\xC3\xBC", {143, 130, 129}},
        {"a word", "Väinö", {'V', 132, 'i', 'n', 148}},
        {"a block and a pound sign", "\xE2\x96\x88\xC2\xA3", {219, 156}},
        {"the euro sign is not in the code page", "a€b", {'a', 'b'}},
        {"nor is an emoji, four bytes", "x\xF0\x9F\x98\x80y", {'x', 'y'}},
        {"controls are keys, not text", "a\nb\tc\x7F\x1B", {'a', 'b', 'c'}},
        {"a stray continuation byte", "\x80z", {'z'}},
        {"a lead byte without its continuation", "\xC3(x", {'(', 'x'}},
        {"a sequence cut at the end", "z\xE2\x82", {'z'}},
        {"an overlong slash", "\xC0\xAF", {}},
        {"bytes no character begins with", "\xFF\xE4", {}},
    };
    // clang-format on
    for (const TypedCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<KeyEvent> expected;
        // Each character is one press, with no release event after it.
        for (std::uint8_t character : row.characters) expected.push_back(KeyEvent::press(Key::of(character)));
        EXPECT_EQ(keysOfTypedText(row.text), expected);
    }
}

// The browser and the Windows console report AltGr as Ctrl and Alt.
TEST(KeyPolicy, CtrlWithAltIsAltGrWhereThePlatformSaysSo) {
    // The arguments are Ctrl, then Alt. Both together become AltGr, so the 2 counts as typed.
    EXPECT_EQ(characterKeyMeaning(U'2', heldWithAltGrAsCtrlAlt(true, true), KeyHost::Page), kTyped);
    // Alt alone stays Alt, and the game gets the same Alt key whatever the character was.
    EXPECT_EQ(characterKeyMeaning(U'x', heldWithAltGrAsCtrlAlt(false, true), KeyHost::WindowsConsole),
              game(Key::of(ExtendedKey::Alt)));
    // Ctrl alone stays Ctrl, so b still gives its control code.
    EXPECT_EQ(characterKeyMeaning(U'b', heldWithAltGrAsCtrlAlt(true, false), KeyHost::Page), game(2));
}

}  // namespace
}  // namespace torvo
