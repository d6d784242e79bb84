#pragma once

// What a key press means to the game, decided once for every host that
// reads a keyboard of its own (the window, the page, the Windows console).
// Each host names its platform's key in these terms (a lone modifier or
// lock key, or a key that types a character, with the modifiers held) and
// does what the answer says; the terminal, which gets bytes rather than
// keys, follows the same rules in its key decoder and keeps its own two
// keys through keptByHost.
//
// The rules, as the PC keyboard gives them:
// - Shift, Ctrl, Alt, AltGr, Caps Lock, Num Lock and Scroll Lock alone end
//   a pause and are never a key a wait could take.
// - Ctrl with a letter is that letter's control code, 1 to 26 (Ctrl+[,
//   Ctrl+\ and Ctrl+] give 27 to 29): a key like any other character. The
//   line editor acts on the codes it has a meaning for (Ctrl+C Break,
//   Ctrl+H Backspace, Ctrl+I Tab, Ctrl+M Enter, Ctrl+[ Esc) and leaves the
//   line as it is on the others. Ctrl with a key that has no control code
//   types nothing.
// - Alt with a key that types a character is the game's Alt key.
// - AltGr with a key types the character it makes in the layout.
// - A host keeps a few keys for itself (keptByHost); the game never sees
//   those.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace torvo {

enum class LoneKey : std::uint8_t { Shift, Ctrl, Alt, AltGr, CapsLock, NumLock, ScrollLock };

enum class KeyHost : std::uint8_t { Terminal, Window, Page, WindowsConsole };

struct HeldModifiers {
    bool ctrl = false;
    bool alt = false;    // the left Alt, or any Alt where the platform tells no AltGr apart
    bool altGr = false;  // AltGr, or Ctrl and Alt together where that is how the platform reports it
};

// The modifiers held on a platform that reports AltGr as Ctrl and Alt
// together (the browser, the Windows console): with both, what the key
// types (@, £, {, \ on a Finnish keyboard) is a character, not an Alt
// combination.
constexpr HeldModifiers heldWithAltGrAsCtrlAlt(bool ctrl, bool alt) {
    return HeldModifiers {.ctrl = ctrl, .alt = alt, .altGr = ctrl && alt};
}

struct CharacterKeyMeaning {
    // clang-format off
    enum class Kind : std::uint8_t {
        Typed,       // the character the layout makes of it, through the platform's own text
        GameKey,     // key: a control code or the Alt key
        KeptByHost,  // the host's own key: the platform does what it always does with it
        Nothing,     // Ctrl with a key without a control code
    };
    // clang-format on
    Kind kind = Kind::Typed;
    Key key {};

    friend constexpr bool operator==(const CharacterKeyMeaning&, const CharacterKeyMeaning&) = default;
};

// The control code of Ctrl with a key that types this character without
// Ctrl (either case for a letter), if the key has one.
std::optional<std::uint8_t> controlCodeOf(char32_t character);

// Whether a host keeps a control code for itself: the terminal its suspend
// (Ctrl+Z) and repaint (Ctrl+L); the page the browser's window and tab keys
// (Ctrl+W, Ctrl+T, Ctrl+N), the select all (Ctrl+A) with which its text is
// copied, and the paste (Ctrl+V) that brings text into its field. Ctrl+C
// is Break on every host.
bool keptByHost(std::uint8_t controlCode, KeyHost host);

// Whether a host keeps a key without a character for itself, with any
// modifiers: the window and the page keep F10 (the picture's scaling), F11
// (full screen) and F12 (the window's pixel shape; the browser's own tools
// on the page).
bool keptByHost(ExtendedKey key, KeyHost host);

// A press of a key that types a character: `character` is what it types
// with neither Ctrl nor Alt held.
CharacterKeyMeaning characterKeyMeaning(char32_t character, HeldModifiers held, KeyHost host);

// Text that the platform typed, as its layout, dead keys, Compose and
// input methods made it: the key presses of the code-page-437 characters
// in it, in order. A character the code page lacks, a control character
// (the keys bring those) and a broken UTF-8 sequence are left out.
std::vector<KeyEvent> keysOfTypedText(std::string_view utf8);

}  // namespace torvo
