#include "hosts/window/key_map.hpp"

#include <optional>

#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "hosts/common/keys/key_policy.hpp"

namespace torvo {

namespace {

using Meaning = WindowKeyPress::Meaning;

constexpr WindowKeyPress gameKey(Key key) { return WindowKeyPress {Meaning::GameKey, key, false}; }
constexpr WindowKeyPress gameKey(ExtendedKey key) { return gameKey(Key::of(key)); }

// The keypad's keys when Num Lock is off: they move, as the keys they
// share their caps with.
std::optional<ExtendedKey> keypadMove(SDL_Keycode key) {
    switch (key) {
    case SDLK_KP_8: return ExtendedKey::Up;
    case SDLK_KP_2: return ExtendedKey::Down;
    case SDLK_KP_4: return ExtendedKey::Left;
    case SDLK_KP_6: return ExtendedKey::Right;
    case SDLK_KP_7: return ExtendedKey::Home;
    case SDLK_KP_1: return ExtendedKey::End;
    case SDLK_KP_9: return ExtendedKey::PageUp;
    case SDLK_KP_3: return ExtendedKey::PageDown;
    case SDLK_KP_0: return ExtendedKey::Insert;
    case SDLK_KP_PERIOD: return ExtendedKey::Delete;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<LoneKey> loneKeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return LoneKey::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return LoneKey::Ctrl;
    case SDLK_LALT: return LoneKey::Alt;
    case SDLK_RALT:
    case SDLK_MODE: return LoneKey::AltGr;
    case SDLK_CAPSLOCK: return LoneKey::CapsLock;
    case SDLK_NUMLOCKCLEAR: return LoneKey::NumLock;
    case SDLK_SCROLLLOCK: return LoneKey::ScrollLock;
    default: return std::nullopt;
    }
}

WindowKeyPress mapKeyDown(SDL_Keycode key, std::uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    // Only the left Alt makes Alt combinations: the right one is AltGr on
    // most layouts, which types characters such as @ and the braces.
    const bool alt = (modifiers & KMOD_LALT) != 0;

    if (loneKeyOf(key)) return WindowKeyPress {Meaning::ModifierOnly, {}, false};
    // A key whose symbol in the layout SDL has no name for: on X11 the dead
    // keys and Compose, which only begin a character. Pressed alone it is
    // what a modifier alone is; the character it makes comes as text.
    if (key == kComposingKey) return WindowKeyPress {Meaning::ModifierOnly, {}, false};
    switch (key) {
    // The Super (Windows) keys are the desktop's.
    case SDLK_LGUI:
    case SDLK_RGUI: return WindowKeyPress {Meaning::Nothing, {}, false};
    case SDLK_F10: return WindowKeyPress {Meaning::ToggleScaling, {}, false};
    case SDLK_F11: return WindowKeyPress {Meaning::ToggleFullScreen, {}, false};
    case SDLK_F12: return WindowKeyPress {Meaning::ToggleAspect, {}, false};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (alt) return WindowKeyPress {Meaning::ToggleFullScreen, {}, false};
        return gameKey(Key::of(Key::kEnter));
    case SDLK_BACKSPACE: return gameKey(Key::of(Key::kBackspace));
    case SDLK_TAB: return gameKey(Key::of(Key::kTab));
    case SDLK_ESCAPE: return gameKey(Key::of(Key::kEscape));
    case SDLK_UP: return gameKey(ExtendedKey::Up);
    case SDLK_DOWN: return gameKey(ExtendedKey::Down);
    case SDLK_LEFT: return gameKey(ctrl ? ExtendedKey::CtrlLeft : ExtendedKey::Left);
    case SDLK_RIGHT: return gameKey(ctrl ? ExtendedKey::CtrlRight : ExtendedKey::Right);
    case SDLK_HOME: return gameKey(ctrl ? ExtendedKey::CtrlHome : ExtendedKey::Home);
    case SDLK_END: return gameKey(ctrl ? ExtendedKey::CtrlEnd : ExtendedKey::End);
    case SDLK_PAGEUP: return gameKey(ExtendedKey::PageUp);
    case SDLK_PAGEDOWN: return gameKey(ExtendedKey::PageDown);
    case SDLK_INSERT: return gameKey(ExtendedKey::Insert);
    case SDLK_DELETE: return gameKey(ExtendedKey::Delete);
    case SDLK_F1: return gameKey(ExtendedKey::F1);
    case SDLK_F2: return gameKey(ExtendedKey::F2);
    case SDLK_F3: return gameKey(ExtendedKey::F3);
    case SDLK_F4: return gameKey(ExtendedKey::F4);
    case SDLK_F5: return gameKey(ExtendedKey::F5);
    case SDLK_F6: return gameKey(ExtendedKey::F6);
    case SDLK_F7: return gameKey(ExtendedKey::F7);
    case SDLK_F8: return gameKey(ExtendedKey::F8);
    case SDLK_F9: return gameKey(ExtendedKey::F9);
    // Break shares its key with Pause; with Ctrl it is Ctrl+Break.
    case SDLK_PAUSE: return gameKey(ctrl ? ExtendedKey::Break : ExtendedKey::Other);
    default: break;
    }

    if ((modifiers & KMOD_NUM) == 0) {
        if (const auto move = keypadMove(key)) return gameKey(*move);
    }
    // A key that types a character: the character comes as text, unless a
    // modifier makes the press a key of its own.
    if (key >= SDLK_SPACE && (key & SDLK_SCANCODE_MASK) == 0) {
        const HeldModifiers held {.ctrl = ctrl, .alt = alt, .altGr = (modifiers & (KMOD_RALT | KMOD_MODE)) != 0};
        const CharacterKeyMeaning meaning = characterKeyMeaning(static_cast<char32_t>(key), held, KeyHost::Window);
        switch (meaning.kind) {
        case CharacterKeyMeaning::Kind::GameKey: return WindowKeyPress {Meaning::GameKey, meaning.key, true};
        case CharacterKeyMeaning::Kind::Nothing:
        case CharacterKeyMeaning::Kind::KeptByHost: return WindowKeyPress {Meaning::Nothing, {}, true};
        case CharacterKeyMeaning::Kind::Typed: return WindowKeyPress {};
        }
    }
    if ((key & SDLK_SCANCODE_MASK) != 0 && (key < SDLK_KP_DIVIDE || key > SDLK_KP_PERIOD)) {
        // Keys without a character that the game has no name for: F13, the
        // menu key, media keys. Those that also type (the keypad's digits
        // with Num Lock on) bring their character as text.
        return gameKey(ExtendedKey::Other);
    }
    return WindowKeyPress {};
}

}  // namespace torvo
