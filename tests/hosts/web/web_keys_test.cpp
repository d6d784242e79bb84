// The browser's keys as the console's: every keydown the page passes on,
// and whether the browser keeps its own action for it.

#include "hosts/web/web_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvo {
namespace {

// The braces name only the flags that are set; the others keep the type's defaults. C++ wants the
// names in the order the type declares them, so ctrl has to come before alt and before repeat.
constexpr BrowserModifiers kNone {};
constexpr BrowserModifiers kCtrl {.ctrl = true};
constexpr BrowserModifiers kAlt {.alt = true};
constexpr BrowserModifiers kShift {.shift = true};
constexpr BrowserModifiers kMeta {.meta = true};
constexpr BrowserModifiers kRepeat {.repeat = true};
// AltGr reaches the table as Ctrl and Alt together, and the pair must be told from either one
// alone: "@" with both is the typed character, "x" with Alt alone is ExtendedKey::Alt, and "x"
// with Ctrl alone is control code 24.
constexpr BrowserModifiers kAltGraph {.ctrl = true, .alt = true};
constexpr BrowserModifiers kCtrlRepeat {.ctrl = true, .repeat = true};

// The two results vary independently, so a row states both. "€" gives no event and still keeps the
// browser from acting, F5 gives an event and lets the browser act, and Ctrl+W gives no event and
// is left to the browser.
struct KeyDownCase {
    std::string_view key;
    BrowserModifiers modifiers;
    // Empty means that the press adds no event at all. That differs from an event of the
    // modifier-only kind: Shift when first pressed gives that event, Shift repeating gives none.
    std::optional<KeyEvent> event;
    bool preventDefault;
};

// The optional lets a row be compared with translation.event directly. Plain numbers such as 132
// pick this overload and stand for code page 437 characters; named keys without a character pick
// the next one.
std::optional<KeyEvent> press(std::uint8_t character) { return KeyEvent::press(Key::of(character)); }
std::optional<KeyEvent> press(ExtendedKey key) { return KeyEvent::press(Key::of(key)); }
const std::optional<KeyEvent> kModifier = KeyEvent::modifierOnly();
const std::optional<KeyEvent> kNothing;

TEST(WebKeys, KeyDownTable) {
    // clang-format off
    const std::vector<KeyDownCase> cases {
        // Characters, by their text; held keys repeat.
        {"a", kNone, press('a'), true},
        {"A", kShift, press('A'), true},
        {" ", kNone, press(' '), true},
        {"7", kRepeat, press('7'), true},
        {"ä", kNone, press(132), true},
        {"ö", kNone, press(148), true},
        {"Ä", kShift, press(142), true},
        {"@", kAltGraph, press('@'), true},
        {"€", kNone, kNothing, true},
        {"😀", kNone, kNothing, true},
        // The keys the line editor and the menus use.
        {"Enter", kNone, press(Key::kEnter), true},
        {"Backspace", kRepeat, press(Key::kBackspace), true},
        {"Tab", kNone, press(Key::kTab), true},
        {"Tab", kShift, press(Key::kTab), true},
        {"Escape", kNone, press(Key::kEscape), true},
        {"ArrowUp", kNone, press(ExtendedKey::Up), true},
        {"ArrowDown", kNone, press(ExtendedKey::Down), true},
        {"ArrowLeft", kNone, press(ExtendedKey::Left), true},
        {"ArrowRight", kRepeat, press(ExtendedKey::Right), true},
        {"Home", kNone, press(ExtendedKey::Home), true},
        {"End", kNone, press(ExtendedKey::End), true},
        {"PageUp", kNone, press(ExtendedKey::PageUp), true},
        {"PageDown", kNone, press(ExtendedKey::PageDown), true},
        {"Insert", kNone, press(ExtendedKey::Insert), true},
        {"Delete", kNone, press(ExtendedKey::Delete), true},
        {"F1", kNone, press(ExtendedKey::F1), true},
        {"F9", kShift, press(ExtendedKey::F9), true},
        {"ArrowLeft", kCtrl, press(ExtendedKey::CtrlLeft), true},
        {"ArrowRight", kCtrlRepeat, press(ExtendedKey::CtrlRight), true},
        {"Home", kCtrl, press(ExtendedKey::CtrlHome), true},
        {"End", kCtrl, press(ExtendedKey::CtrlEnd), true},
        {"c", kCtrl, press(Key::kCtrlC), true},
        // Ctrl with a letter is its control code, as the PC keyboard gives it.
        {"a", kCtrl, kNothing, false},  // select all, to copy the screen's text
        {"b", kCtrl, press(std::uint8_t {2}), true},
        {"B", kCtrl, press(std::uint8_t {2}), true},
        {"g", kCtrl, press(std::uint8_t {7}), true},
        {"x", kCtrl, press(std::uint8_t {24}), true},
        {"y", kCtrlRepeat, press(std::uint8_t {25}), true},
        {"[", kCtrl, press(Key::kEscape), true},
        {"C", kCtrl, press(Key::kCtrlC), true},
        {"Cancel", kCtrl, press(ExtendedKey::Break), true},
        {"Pause", kCtrl, press(ExtendedKey::Break), true},
        {"x", kAlt, press(ExtendedKey::Alt), true},
        // Reload: the game sees the key, the browser does its part.
        {"F5", kNone, press(ExtendedKey::F5), false},
        // The page's scaling (page.js), full screen and the developer
        // tools, as the window keeps them: never the game's.
        {"F10", kNone, kNothing, false},
        {"F11", kNone, kNothing, false},
        {"F11", kShift, kNothing, false},
        {"F12", kNone, kNothing, false},
        // The way out of the game (page.js): no key of the game.
        {".", kCtrl, kNothing, false},
        // The browser's own shortcuts.
        {"w", kCtrl, kNothing, false},
        {"t", kCtrl, kNothing, false},
        {"n", kCtrl, kNothing, false},
        {"W", kCtrl, kNothing, false},
        {"v", kCtrl, kNothing, false},
        {"1", kCtrl, kNothing, false},
        {"Tab", kCtrl, kNothing, false},
        {"PageDown", kCtrl, kNothing, false},
        {"ArrowLeft", kAlt, kNothing, false},
        {"c", kMeta, kNothing, false},
        // Modifiers alone: one press each, however long held.
        {"Shift", kShift, kModifier, false},
        {"Control", kCtrl, kModifier, false},
        {"Alt", kAlt, kModifier, false},
        {"AltGraph", kAltGraph, kModifier, false},
        {"CapsLock", kNone, kModifier, false},
        {"NumLock", kNone, kModifier, false},
        {"ScrollLock", kNone, kModifier, false},
        {"Shift", kRepeat, kNothing, false},
        {"Control", kCtrlRepeat, kNothing, false},
        // What the hidden field types instead, and keys the game does not
        // know.
        {"Dead", kNone, kNothing, false},
        {"Process", kNone, kNothing, false},
        {"Unidentified", kNone, kNothing, false},
        {"Pause", kNone, kNothing, false},
        {"", kNone, kNothing, false},
    };
    // clang-format on
    for (const KeyDownCase& row : cases) {
        SCOPED_TRACE(::testing::Message() << "key \"" << row.key << "\" ctrl " << row.modifiers.ctrl << " alt "
                                          << row.modifiers.alt << " shift " << row.modifiers.shift << " meta "
                                          << row.modifiers.meta << " repeat " << row.modifiers.repeat);
        const KeyDownTranslation translation = translateKeyDown(row.key, row.modifiers);
        EXPECT_EQ(translation.event, row.event);
        EXPECT_EQ(translation.preventDefault, row.preventDefault);
    }
}

}  // namespace
}  // namespace torvo
