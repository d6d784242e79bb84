#pragma once

// The browser's keyboard as the console's keys: a pure translation of what
// a keydown event and the hidden text field report, so that it can be
// checked against a table without a browser. The page feeds every keydown
// and every text input through it and does what it says.

#include <optional>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace torvo {

// The modifier flags of a keydown event, and whether it is the browser's
// repeat of a held key.
struct BrowserModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool repeat = false;

    friend bool operator==(const BrowserModifiers&, const BrowserModifiers&) = default;
};

// What the page does with one keydown: the event for the console, if any,
// and whether the browser's own action for the key is kept from happening.
struct KeyDownTranslation {
    std::optional<KeyEvent> event;
    bool preventDefault = false;

    friend bool operator==(const KeyDownTranslation&, const KeyDownTranslation&) = default;
};

// key is KeyboardEvent.key as UTF-8: a character, or the name of a key
// ("Enter", "ArrowLeft", "F5", "Dead", ...).
KeyDownTranslation translateKeyDown(std::string_view key, BrowserModifiers modifiers);

}  // namespace torvo
