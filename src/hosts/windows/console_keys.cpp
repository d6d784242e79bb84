#include "hosts/windows/console_keys.hpp"

#include <optional>

#include "console/cp437.hpp"

namespace torvo {

namespace {

using namespace win32;

bool isModifier(std::uint16_t virtualKey) {
    // Caps Lock, Num Lock and Scroll Lock type nothing either; like Shift,
    // their press ends a pause and is never queued.
    return virtualKey == kVirtualKeyShift || virtualKey == kVirtualKeyControl || virtualKey == kVirtualKeyMenu ||
           virtualKey == kVirtualKeyCapital || virtualKey == kVirtualKeyNumLock || virtualKey == kVirtualKeyScroll ||
           (virtualKey >= kVirtualKeyLeftShift && virtualKey <= kVirtualKeyRightMenu);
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
        // AltGr is Ctrl and Alt together: what it types (@, £, {, \ on a
        // Finnish keyboard) is a character, not an Alt combination.
        if (alt && !ctrl) return Key::of(ExtendedKey::Alt);
        return characterKey(record.character);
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
    const bool modifier = isModifier(record.virtualKey);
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
