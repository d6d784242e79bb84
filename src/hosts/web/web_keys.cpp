#include "hosts/web/web_keys.hpp"

#include <array>
#include <span>
#include <utility>

#include "console/cp437.hpp"

namespace torvo {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// The keys with a name that the game knows, as they come without Ctrl.
constexpr std::array kNamedKeys {
    NamedKey {"Enter", Key::of(Key::kEnter)},
    NamedKey {"Backspace", Key::of(Key::kBackspace)},
    NamedKey {"Tab", Key::of(Key::kTab)},
    NamedKey {"Escape", Key::of(Key::kEscape)},
    NamedKey {"Esc", Key::of(Key::kEscape)},
    NamedKey {"ArrowUp", Key::of(ExtendedKey::Up)},
    NamedKey {"ArrowDown", Key::of(ExtendedKey::Down)},
    NamedKey {"ArrowLeft", Key::of(ExtendedKey::Left)},
    NamedKey {"ArrowRight", Key::of(ExtendedKey::Right)},
    NamedKey {"Home", Key::of(ExtendedKey::Home)},
    NamedKey {"End", Key::of(ExtendedKey::End)},
    NamedKey {"PageUp", Key::of(ExtendedKey::PageUp)},
    NamedKey {"PageDown", Key::of(ExtendedKey::PageDown)},
    NamedKey {"Insert", Key::of(ExtendedKey::Insert)},
    NamedKey {"Delete", Key::of(ExtendedKey::Delete)},
    NamedKey {"F1", Key::of(ExtendedKey::F1)},
    NamedKey {"F2", Key::of(ExtendedKey::F2)},
    NamedKey {"F3", Key::of(ExtendedKey::F3)},
    NamedKey {"F4", Key::of(ExtendedKey::F4)},
    NamedKey {"F5", Key::of(ExtendedKey::F5)},
    NamedKey {"F6", Key::of(ExtendedKey::F6)},
    NamedKey {"F7", Key::of(ExtendedKey::F7)},
    NamedKey {"F8", Key::of(ExtendedKey::F8)},
    NamedKey {"F9", Key::of(ExtendedKey::F9)},
    NamedKey {"F10", Key::of(ExtendedKey::F10)},
    NamedKey {"F11", Key::of(ExtendedKey::F11)},
    NamedKey {"F12", Key::of(ExtendedKey::F12)},
};

// The keys the game has a Ctrl form of.
constexpr std::array kCtrlKeys {
    NamedKey {"ArrowLeft", Key::of(ExtendedKey::CtrlLeft)},
    NamedKey {"ArrowRight", Key::of(ExtendedKey::CtrlRight)},
    NamedKey {"Home", Key::of(ExtendedKey::CtrlHome)},
    NamedKey {"End", Key::of(ExtendedKey::CtrlEnd)},
};

// Reload, full screen and the developer tools stay the browser's: the game
// sees the key, and the browser does what it always does with it.
constexpr std::array<std::string_view, 3> kBrowserOwnedKeys {"F5", "F11", "F12"};

std::optional<Key> find(std::span<const NamedKey> table, std::string_view name) {
    for (const NamedKey& entry : table) {
        if (entry.name == name) return entry.key;
    }
    return std::nullopt;
}

// The modifiers, and the lock keys, which type nothing either: like Shift,
// their press ends a pause and is never queued.
bool isModifier(std::string_view key) {
    return key == "Shift" || key == "Control" || key == "Alt" || key == "AltGraph" || key == "CapsLock" ||
           key == "NumLock" || key == "ScrollLock";
}

// Decodes one UTF-8 sequence from the front of text, or gives nothing for a
// malformed one; either way the bytes it took are removed.
std::optional<char32_t> takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0 || text.size() < length) {
        text.remove_prefix(1);
        return std::nullopt;
    }
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    text.remove_prefix(length);
    return codePoint;
}

// The one character a key's text consists of, if it is exactly one.
std::optional<char32_t> singleCharacter(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const auto codePoint = takeCodePoint(key);
    if (!codePoint || !key.empty()) return std::nullopt;
    return codePoint;
}

constexpr KeyDownTranslation ours(Key key) { return KeyDownTranslation {KeyEvent::press(key), true}; }
constexpr KeyDownTranslation browsers() { return KeyDownTranslation {}; }

}  // namespace

KeyDownTranslation translateKeyDown(std::string_view key, BrowserModifiers modifiers) {
    if (isModifier(key)) {
        // A held modifier repeats, but the player has pressed it once.
        if (modifiers.repeat) return browsers();
        return KeyDownTranslation {KeyEvent::modifierOnly(), false};
    }
    // The Command key's combinations are all the system's and the browser's.
    if (modifiers.meta) return browsers();
    // Ctrl+Break comes as "Cancel" on most systems, as Ctrl with "Pause" on some.
    if (key == "Cancel" || (key == "Pause" && modifiers.ctrl)) return ours(Key::of(ExtendedKey::Break));

    const std::optional<char32_t> character = singleCharacter(key);
    // AltGr arrives as Ctrl and Alt together with the character it makes.
    const bool altGraph = modifiers.ctrl && modifiers.alt;
    if (character && !altGraph) {
        if (modifiers.ctrl) {
            if (*character == U'c' || *character == U'C') return ours(Key::of(Key::kCtrlC));
            // Ctrl with any other letter is the browser's (close, new tab, ...).
            return browsers();
        }
        if (modifiers.alt) return ours(Key::of(ExtendedKey::Alt));
    }
    if (character) {
        const auto byte = cp437FromUnicode(*character);
        // A character the code page lacks is kept out of the hidden field too.
        if (!byte) return KeyDownTranslation {std::nullopt, true};
        return ours(Key::of(*byte));
    }

    if (modifiers.alt) return browsers();  // Alt+Left goes back a page, and so on
    if (modifiers.ctrl) {
        if (auto ctrlKey = find(kCtrlKeys, key)) return ours(*ctrlKey);
        return browsers();  // Ctrl+Tab, Ctrl+PgDn: the browser's tabs
    }
    if (auto named = find(kNamedKeys, key)) {
        for (std::string_view owned : kBrowserOwnedKeys) {
            if (key == owned) return KeyDownTranslation {KeyEvent::press(*named), false};
        }
        return ours(*named);
    }
    // Dead keys, input methods ("Process", "Unidentified") and the keys the
    // game has no use for: what they type, if anything, comes through the
    // hidden field.
    return browsers();
}

std::vector<KeyEvent> translateTypedText(std::string_view utf8) {
    std::vector<KeyEvent> events;
    while (!utf8.empty()) {
        const auto codePoint = takeCodePoint(utf8);
        if (!codePoint) continue;
        if (const auto byte = cp437FromUnicode(*codePoint)) events.push_back(KeyEvent::press(Key::of(*byte)));
    }
    return events;
}

}  // namespace torvo
