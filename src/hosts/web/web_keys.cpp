#include "hosts/web/web_keys.hpp"

#include <array>
#include <span>
#include <utility>

#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "hosts/common/keys/key_policy.hpp"

namespace torvo {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// The keys with a name that the game knows, as they come without Ctrl.
// clang-format off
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
// clang-format on

// The keys the game has a Ctrl form of.
// clang-format off
constexpr std::array kCtrlKeys {
    NamedKey {"ArrowLeft", Key::of(ExtendedKey::CtrlLeft)},
    NamedKey {"ArrowRight", Key::of(ExtendedKey::CtrlRight)},
    NamedKey {"Home", Key::of(ExtendedKey::CtrlHome)},
    NamedKey {"End", Key::of(ExtendedKey::CtrlEnd)},
};
// clang-format on

std::optional<Key> find(std::span<const NamedKey> table, std::string_view name) {
    for (const NamedKey& entry : table) {
        if (entry.name == name) return entry.key;
    }
    return std::nullopt;
}

// The modifier and lock keys by the names the browser gives them.
std::optional<LoneKey> loneKeyOf(std::string_view key) {
    struct NamedLoneKey {
        std::string_view name;
        LoneKey key;
    };
    // clang-format off
    static constexpr std::array kLoneKeys {
        NamedLoneKey {"Shift", LoneKey::Shift},       NamedLoneKey {"Control", LoneKey::Ctrl},
        NamedLoneKey {"Alt", LoneKey::Alt},           NamedLoneKey {"AltGraph", LoneKey::AltGr},
        NamedLoneKey {"CapsLock", LoneKey::CapsLock}, NamedLoneKey {"NumLock", LoneKey::NumLock},
        NamedLoneKey {"ScrollLock", LoneKey::ScrollLock},
    };
    // clang-format on
    for (const NamedLoneKey& entry : kLoneKeys) {
        if (entry.name == key) return entry.key;
    }
    return std::nullopt;
}

// The one character a key's text consists of, if it is exactly one.
std::optional<char32_t> singleCharacter(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const Utf8Character character = firstCharacter(key);
    if (character.status != Utf8Character::Status::Valid || character.length != key.size()) return std::nullopt;
    return character.codePoint;
}

constexpr KeyDownTranslation ours(Key key) { return KeyDownTranslation {KeyEvent::press(key), true}; }
constexpr KeyDownTranslation browsers() { return KeyDownTranslation {}; }

}  // namespace

KeyDownTranslation translateKeyDown(std::string_view key, BrowserModifiers modifiers) {
    if (const auto lone = loneKeyOf(key)) {
        // A held modifier repeats, but the player has pressed it once.
        if (modifiers.repeat) return browsers();
        return KeyDownTranslation {KeyEvent::modifierOnly(), false};
    }
    // The Command key's combinations are all the system's and the browser's.
    if (modifiers.meta) return browsers();
    // Ctrl+Break comes as "Cancel" on most systems, as Ctrl with "Pause" on some.
    if (key == "Cancel" || (key == "Pause" && modifiers.ctrl)) return ours(Key::of(ExtendedKey::Break));

    const std::optional<char32_t> character = singleCharacter(key);
    if (character) {
        // AltGr arrives as Ctrl and Alt together with the character it makes.
        const HeldModifiers held = heldWithAltGrAsCtrlAlt(modifiers.ctrl, modifiers.alt);
        const CharacterKeyMeaning meaning = characterKeyMeaning(*character, held, KeyHost::Page);
        switch (meaning.kind) {
        case CharacterKeyMeaning::Kind::GameKey: return ours(meaning.key);
        case CharacterKeyMeaning::Kind::KeptByHost: return browsers();
        // Ctrl with a digit or a sign: zoom, the tab of that number, ...
        case CharacterKeyMeaning::Kind::Nothing: return browsers();
        case CharacterKeyMeaning::Kind::Typed: break;
        }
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
        // F10 is the page's (page.js), and full screen and the developer
        // tools are the browser's, as the window keeps the three.
        if (keptByHost(named->extended, KeyHost::Page)) return browsers();
        // Reload stays the browser's too, and the game sees the key.
        if (key == "F5") return KeyDownTranslation {KeyEvent::press(*named), false};
        return ours(*named);
    }
    // Dead keys, input methods ("Process", "Unidentified") and the keys the
    // game has no use for: what they type, if anything, comes through the
    // hidden field.
    return browsers();
}

}  // namespace torvo
