#include "hosts/windows/console_keys.hpp"

#include <optional>

#include "console/cp437.hpp"
#include "hosts/common/keys/key_policy.hpp"

namespace torvo {

namespace {

using namespace win32;

std::optional<LoneKey> loneKeyOf(std::uint16_t virtualKey) {
    switch (virtualKey) {
    case kVirtualKeyShift:
    case kVirtualKeyLeftShift:
    case kVirtualKeyLeftShift + 1: return LoneKey::Shift;  // the right one
    case kVirtualKeyControl:
    case kVirtualKeyLeftShift + 2:  // the left and the right Ctrl
    case kVirtualKeyLeftShift + 3: return LoneKey::Ctrl;
    case kVirtualKeyMenu:
    case kVirtualKeyLeftShift + 4:
        return LoneKey::Alt;  // the left Alt
    // AltGr, which the console reports as the right Alt.
    case kVirtualKeyRightMenu: return LoneKey::AltGr;
    case kVirtualKeyCapital: return LoneKey::CapsLock;
    case kVirtualKeyNumLock: return LoneKey::NumLock;
    case kVirtualKeyScroll: return LoneKey::ScrollLock;
    default: return std::nullopt;
    }
}

std::optional<Key> characterKey(char16_t character) {
    // The control codes come as Ctrl with a letter or as their own keys
    // (Enter 13, Backspace 8, Tab 9, Esc 27, Ctrl+C 3): the line editor
    // knows which of them to act on.
    if (character < 32) return Key::of(static_cast<std::uint8_t>(character));
    // Ctrl+Backspace types DEL, which code page 437 shows as a glyph and
    // nobody means to type. The halves of a character beyond the first
    // 65536 come one record each; code page 437 has no such character.
    if (character == 127 || (character >= 0xD800 && character <= 0xDFFF)) return std::nullopt;
    if (const auto byte = cp437FromUnicode(character)) return Key::of(*byte);
    return std::nullopt;
}

// A digit key of the numeric keypad, with Num Lock on or off.
bool isKeypadDigit(const ConsoleKeyRecord& record) {
    const std::uint16_t key = record.virtualKey;
    if (key >= kVirtualKeyNumpad0 && key <= kVirtualKeyNumpad9) return true;
    if ((record.controlKeys & kEnhancedKey) != 0) return false;
    return key == kVirtualKeyInsert || key == kVirtualKeyEnd || key == kVirtualKeyDown || key == kVirtualKeyNext ||
           key == kVirtualKeyLeft || key == kVirtualKeyClear || key == kVirtualKeyRight || key == kVirtualKeyHome ||
           key == kVirtualKeyUp || key == kVirtualKeyPrior;
}

std::optional<Key> keyOf(const ConsoleKeyRecord& record) {
    const bool alt = (record.controlKeys & (kLeftAltPressed | kRightAltPressed)) != 0;
    const bool ctrl = (record.controlKeys & (kLeftCtrlPressed | kRightCtrlPressed)) != 0;
    // Ctrl+Break reaches the host through its control handler, whatever
    // the input mode; its key record would make it a second Break.
    if (record.virtualKey == kVirtualKeyCancel) return std::nullopt;
    // The digits of a character code typed with Alt held are no keys of
    // their own: the character comes when Alt is let go.
    if (alt && !ctrl && record.character == 0 && isKeypadDigit(record)) return std::nullopt;

    if (record.character != 0) {
        // AltGr comes as Ctrl and Alt together.
        const HeldModifiers held = heldWithAltGrAsCtrlAlt(ctrl, alt);
        // A letter key is named by its letter: with Ctrl the console gives
        // its control code as the character already.
        char32_t typed = record.character;
        if (record.virtualKey >= kVirtualKeyA && record.virtualKey <= kVirtualKeyZ) {
            typed = U'a' + (record.virtualKey - kVirtualKeyA);
        }
        const CharacterKeyMeaning meaning = characterKeyMeaning(typed, held, KeyHost::WindowsConsole);
        switch (meaning.kind) {
        case CharacterKeyMeaning::Kind::GameKey: return meaning.key;
        case CharacterKeyMeaning::Kind::Typed: return characterKey(record.character);
        case CharacterKeyMeaning::Kind::KeptByHost:
        case CharacterKeyMeaning::Kind::Nothing:
            // The control codes the console makes of keys that are not
            // letters (Ctrl+[ is Esc on a US keyboard) stand as it gives them.
            if (record.character < 32) return characterKey(record.character);
            return std::nullopt;
        }
    }
    // Some consoles (Wine's among them) give Esc without its character.
    if (record.virtualKey == kVirtualKeyEscape) return Key::of(Key::kEscape);
    if (alt) return Key::of(ExtendedKey::Alt);
    switch (record.virtualKey) {
    case kVirtualKeyUp: return Key::of(ExtendedKey::Up);
    case kVirtualKeyDown: return Key::of(ExtendedKey::Down);
    case kVirtualKeyLeft: return Key::of(ctrl ? ExtendedKey::CtrlLeft : ExtendedKey::Left);
    case kVirtualKeyRight: return Key::of(ctrl ? ExtendedKey::CtrlRight : ExtendedKey::Right);
    case kVirtualKeyHome: return Key::of(ctrl ? ExtendedKey::CtrlHome : ExtendedKey::Home);
    case kVirtualKeyEnd: return Key::of(ctrl ? ExtendedKey::CtrlEnd : ExtendedKey::End);
    case kVirtualKeyPrior: return Key::of(ExtendedKey::PageUp);
    case kVirtualKeyNext: return Key::of(ExtendedKey::PageDown);
    case kVirtualKeyInsert: return Key::of(ExtendedKey::Insert);
    case kVirtualKeyDelete: return Key::of(ExtendedKey::Delete);
    default: break;
    }
    if (record.virtualKey >= kVirtualKeyF1 && record.virtualKey <= kVirtualKeyF12) {
        const int offset = record.virtualKey - kVirtualKeyF1;
        return Key::of(static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + offset));
    }
    return Key::of(ExtendedKey::Other);
}

}  // namespace

void ConsoleKeyMapper::append(const ConsoleKeyRecord& record, std::vector<KeyEvent>& events) {
    const std::optional<LoneKey> lone = loneKeyOf(record.virtualKey);
    const bool modifier = lone.has_value();
    if (!record.keyDown) {
        if (modifier) held_.reset(record.virtualKey);
        // A character typed as Alt and its code on the numeric keypad comes
        // with the release of Alt.
        if (record.virtualKey == kVirtualKeyMenu && record.character != 0) {
            if (const auto key = characterKey(record.character)) events.push_back(KeyEvent::press(*key));
        }
        return;
    }
    if (modifier) {
        if (!held_.test(record.virtualKey)) events.push_back(KeyEvent::modifierOnly());
        held_.set(record.virtualKey);
        return;
    }
    const auto key = keyOf(record);
    if (!key) return;
    const int count = record.repeatCount > 0 ? record.repeatCount : 1;
    for (int i = 0; i < count; ++i) events.push_back(KeyEvent::press(*key));
}

}  // namespace torvo
