#pragma once

// A key press as the game receives it: a character of code page 437
// (letters, digits, Space, and the codes of Enter, Backspace, Tab and Esc),
// or an extended key that has no character.

#include <chrono>
#include <cstdint>

namespace torvo {

// clang-format off
enum class ExtendedKey : std::uint8_t {
    None,
    Up, Down, Left, Right,
    Home, End, PageUp, PageDown,
    Insert, Delete,
    CtrlLeft, CtrlRight, CtrlHome, CtrlEnd,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Alt,    // Alt with a letter or another key
    Break,  // Ctrl+Break
    Other,  // any other key without a character
};
// clang-format on

struct Key {
    static constexpr std::uint8_t kBackspace = 8;
    static constexpr std::uint8_t kTab = 9;
    static constexpr std::uint8_t kEnter = 13;
    static constexpr std::uint8_t kEscape = 27;
    static constexpr std::uint8_t kCtrlC = 3;
    static constexpr std::uint8_t kCtrlZ = 26;  // the terminal host suspends the game on it

    std::uint8_t character = 0;  // valid when extended is None
    ExtendedKey extended = ExtendedKey::None;

    static constexpr Key of(std::uint8_t character) { return Key {character, ExtendedKey::None}; }
    static constexpr Key of(ExtendedKey extended) { return Key {0, extended}; }
    constexpr bool isCharacter() const { return extended == ExtendedKey::None; }

    friend bool operator==(const Key&, const Key&) = default;
};

// What the host hands the console while it waits.
struct KeyEvent {
    using TimePoint = std::chrono::steady_clock::time_point;

    // clang-format off
    enum class Kind : std::uint8_t {
        Press,         // a key: queued until the game reads it
        ModifierOnly,  // Shift, Ctrl or Alt alone: ends a pause, never queued
        InputClosed,   // the keyboard is gone: the program ends
    };
    // clang-format on

    // The default arrival: the key came when the host handed it over.
    static constexpr TimePoint kOnDelivery = TimePoint::min();

    Kind kind = Kind::Press;
    Key key {};
    // When the key reached the host. A host that hands each key over as it
    // comes in can leave the default. One that can name a key only a while
    // after its bytes came (a terminal's lone Esc, known once a short delay
    // has passed with nothing after it) gives that earlier moment, so that
    // a pause begun in between counts the key as pending, not as pressed
    // during the pause.
    TimePoint arrival = kOnDelivery;

    static constexpr KeyEvent press(Key key) { return KeyEvent {Kind::Press, key}; }
    static constexpr KeyEvent press(Key key, TimePoint arrival) { return KeyEvent {Kind::Press, key, arrival}; }
    static constexpr KeyEvent modifierOnly() { return KeyEvent {Kind::ModifierOnly, {}}; }
    static constexpr KeyEvent inputClosed() { return KeyEvent {Kind::InputClosed, {}}; }

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

}  // namespace torvo
