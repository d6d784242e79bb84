#pragma once

// What a key press in the window means to the game. SDL reports a press
// twice over: as a key (SDL_KEYDOWN, with the modifiers held) and, for a key
// that types a character, as text (SDL_TEXTINPUT, UTF-8). The characters
// come from the text, so that the desktop's keyboard layout, dead keys and
// input methods decide them; the keys without a character come from the key
// events. Both translations are pure functions of what SDL reports.

#include <SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "console/key.hpp"
#include "hosts/common/keys/key_policy.hpp"

namespace torvo {

struct WindowKeyPress {
    // clang-format off
    enum class Meaning : std::uint8_t {
        Nothing,           // a character key: its text event brings the character
        GameKey,           // key goes to the game
        ModifierOnly,      // Shift, Ctrl or Alt by itself
        ToggleFullScreen,  // Alt+Enter, F11: the window's own, never the game's
        ToggleAspect,      // F12: square pixels or the 4:3 of a CRT
        ToggleScaling,     // F10: a whole scale or the picture filling the window
    };
    // clang-format on
    Meaning meaning = Meaning::Nothing;
    Key key {};
    // The press is taken as a key (Ctrl+C, Alt with a letter), so the text
    // that SDL may send for it as well is not typed a second time.
    bool takesText = false;

    friend bool operator==(const WindowKeyPress&, const WindowKeyPress&) = default;
};

// The key SDL reports for a dead key or Compose (and any other key whose
// symbol it has no name for): the keycode of the unknown scancode.
inline constexpr SDL_Keycode kComposingKey = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UNKNOWN);

// The modifier or lock key that SDL's key is, if it is one.
std::optional<LoneKey> loneKeyOf(SDL_Keycode key);

// The meaning of SDL_KEYDOWN for the key and the modifiers held with it.
WindowKeyPress mapKeyDown(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace torvo
