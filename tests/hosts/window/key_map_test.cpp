/*
 * Checks what mapKeyDown makes of an SDL keycode and the modifier bits held with it: a key for the
 * game, an action of the window, a modifier alone, or nothing. One test walks F1 to F12 and holds
 * the result against keptByHost, so the window's mapping and the shared rule cannot drift apart.
 * The other runs a table of single presses, whose expected results come from the small helpers at
 * the top. The tests share no state, and the mapping gets plain values rather than SDL events.
 */
#include "hosts/window/key_map.hpp"

#include <gtest/gtest.h>

#include <string>

#include "hosts/common/keys/key_policy.hpp"

namespace torvo {
namespace {

using Meaning = WindowKeyPress::Meaning;

// One press and its whole expected result. The KMOD_ values fit the 16-bit field without a cast
// because they are constants in range; a modifier mask computed at run time would be a narrowing
// error in these braces.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    std::uint16_t modifiers;
    WindowKeyPress expected;
};

// The last argument is true in the rows where Ctrl or the left Alt is held with a key that has a
// character of its own: Ctrl+B is game(Key::of(2), true), while Ctrl+Left keeps the default false.
constexpr WindowKeyPress game(Key key, bool takesText = false) { return {Meaning::GameKey, key, takesText}; }
// Lets a row name an extended key directly. It has no takesText argument, so a row that needs it
// true, such as Alt+X, has to spell out Key::of(ExtendedKey::Alt) and use the overload above.
constexpr WindowKeyPress game(ExtendedKey key) { return game(Key::of(key)); }
// For results that carry no key for the game. The empty braces leave the key at its default, and
// that is part of what the row expects.
constexpr WindowKeyPress meaning(Meaning what, bool takesText = false) { return {what, {}, takesText}; }

// The function keys that the shared rule leaves the window are its own,
// whatever modifiers are held; the others are the game's.
TEST(WindowKeyMap, FunctionKeysFollowTheSharedRule) {
    for (int number = 1; number <= 12; ++number) {
        // Relies on F1 to F12 being consecutive in ExtendedKey as well: number 1 gives F1 + 0 and
        // number 12 gives F1 + 11.
        const auto key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + number - 1);
        const SDL_Keycode keycode = SDLK_F1 + number - 1;  // F1 to F12 are consecutive
        // A held Shift must not change the outcome: Shift+F5 has to be the same key for the game
        // as F5 alone.
        for (const std::uint16_t modifiers : {std::uint16_t {KMOD_NONE}, std::uint16_t {KMOD_LSHIFT}}) {
            const WindowKeyPress press = mapKeyDown(keycode, modifiers);
            // Checks both directions at once: a key the rule keeps must not reach the game, and a
            // key it leaves must not be swallowed. Which action a kept key stands for is not
            // checked here; the table below does that for F10, F11 and F12.
            EXPECT_EQ(press.meaning != Meaning::GameKey, keptByHost(key, KeyHost::Window))
                << "F" << number << " modifiers " << modifiers;
            // A kept key has no game key to compare, so only the game's own are checked for their
            // number.
            if (press.meaning == Meaning::GameKey) {
                EXPECT_EQ(press.key, Key::of(key)) << "F" << number;
            }
        }
    }
}

// Several rows pin which rule wins when two could apply. Alt+Enter is the window's although Alt+X
// goes to the game as Alt. The right Alt leaves the character to the text input even when Ctrl is
// reported with it, so AltGr+2 must not be taken for Ctrl+2. Ctrl with a letter gives its place in
// the alphabet, z being 26, but Ctrl with 1 or with 0xE4 gives nothing. Num Lock decides the
// keypad: 8 is text with it and Up without it.
TEST(WindowKeyMap, KeyDownsMeanTheGamesKeysOrTheWindowsOwn) {
    // clang-format off
    const KeyCase cases[] = {
        {"Enter", SDLK_RETURN, KMOD_NONE, game(Key::of(Key::kEnter))},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, game(Key::of(Key::kEnter))},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, game(Key::of(Key::kBackspace))},
        {"Tab", SDLK_TAB, KMOD_NONE, game(Key::of(Key::kTab))},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, game(Key::of(Key::kEscape))},
        {"Up", SDLK_UP, KMOD_NONE, game(ExtendedKey::Up)},
        {"Down", SDLK_DOWN, KMOD_NONE, game(ExtendedKey::Down)},
        {"Left", SDLK_LEFT, KMOD_NONE, game(ExtendedKey::Left)},
        {"Right", SDLK_RIGHT, KMOD_NONE, game(ExtendedKey::Right)},
        {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, game(ExtendedKey::CtrlLeft)},
        {"Ctrl+Right", SDLK_RIGHT, KMOD_RCTRL, game(ExtendedKey::CtrlRight)},
        {"Home", SDLK_HOME, KMOD_NONE, game(ExtendedKey::Home)},
        {"End", SDLK_END, KMOD_NONE, game(ExtendedKey::End)},
        {"Ctrl+End", SDLK_END, KMOD_LCTRL, game(ExtendedKey::CtrlEnd)},
        {"Ctrl+Home", SDLK_HOME, KMOD_LCTRL, game(ExtendedKey::CtrlHome)},
        {"Shift+End", SDLK_END, KMOD_LSHIFT, game(ExtendedKey::End)},
        {"PgUp", SDLK_PAGEUP, KMOD_NONE, game(ExtendedKey::PageUp)},
        {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, game(ExtendedKey::PageDown)},
        {"Ins", SDLK_INSERT, KMOD_NONE, game(ExtendedKey::Insert)},
        {"Del", SDLK_DELETE, KMOD_NONE, game(ExtendedKey::Delete)},
        {"F1", SDLK_F1, KMOD_NONE, game(ExtendedKey::F1)},
        {"F5", SDLK_F5, KMOD_NONE, game(ExtendedKey::F5)},
        {"Ctrl+C", SDLK_c, KMOD_LCTRL, game(Key::of(Key::kCtrlC), true)},
        {"Ctrl+Break", SDLK_PAUSE, KMOD_RCTRL, game(ExtendedKey::Break)},
        {"Pause", SDLK_PAUSE, KMOD_NONE, game(ExtendedKey::Other)},
        {"Alt+X", SDLK_x, KMOD_LALT, game(Key::of(ExtendedKey::Alt), true)},
        {"Alt+1", SDLK_1, KMOD_LALT, game(Key::of(ExtendedKey::Alt), true)},
        // Ctrl with a letter is its control code, as the PC keyboard gives it.
        {"Ctrl+A", SDLK_a, KMOD_LCTRL, game(Key::of(1), true)},
        {"Ctrl+B", SDLK_b, KMOD_LCTRL, game(Key::of(2), true)},
        {"Ctrl+Shift+B", SDLK_b, KMOD_LCTRL | KMOD_LSHIFT, game(Key::of(2), true)},
        {"Ctrl+Z", SDLK_z, KMOD_RCTRL, game(Key::of(26), true)},
        {"Ctrl+[ is Esc", SDLK_LEFTBRACKET, KMOD_LCTRL, game(Key::of(Key::kEscape), true)},
        {"Ctrl+1 types nothing", SDLK_1, KMOD_LCTRL, meaning(Meaning::Nothing, true)},
        {"Ctrl+a umlaut types nothing", 0xE4, KMOD_LCTRL, meaning(Meaning::Nothing, true)},
        {"F13", SDLK_F13, KMOD_NONE, game(ExtendedKey::Other)},
        {"menu key", SDLK_APPLICATION, KMOD_NONE, game(ExtendedKey::Other)},
        // The characters come as text.
        {"a", SDLK_a, KMOD_NONE, meaning(Meaning::Nothing)},
        {"Shift+a", SDLK_a, KMOD_LSHIFT, meaning(Meaning::Nothing)},
        {"Space", SDLK_SPACE, KMOD_NONE, meaning(Meaning::Nothing)},
        {"AltGr+2 (@ on a Finnish keyboard)", SDLK_2, KMOD_RALT, meaning(Meaning::Nothing)},
        {"AltGr as Ctrl and the right Alt", SDLK_2, KMOD_LCTRL | KMOD_RALT, meaning(Meaning::Nothing)},
        {"AltGr as the mode key", SDLK_e, KMOD_MODE, meaning(Meaning::Nothing)},
        {"Caps Lock held", SDLK_a, KMOD_CAPS, meaning(Meaning::Nothing)},
        {"keypad 5 with Num Lock", SDLK_KP_5, KMOD_NUM, meaning(Meaning::Nothing)},
        {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM, meaning(Meaning::Nothing)},
        // The keypad without Num Lock moves.
        {"keypad 8", SDLK_KP_8, KMOD_NONE, game(ExtendedKey::Up)},
        {"keypad 1", SDLK_KP_1, KMOD_NONE, game(ExtendedKey::End)},
        {"keypad 0", SDLK_KP_0, KMOD_NONE, game(ExtendedKey::Insert)},
        {"keypad point", SDLK_KP_PERIOD, KMOD_NONE, game(ExtendedKey::Delete)},
        // Modifiers alone.
        {"Shift", SDLK_LSHIFT, KMOD_LSHIFT, meaning(Meaning::ModifierOnly)},
        {"right Shift", SDLK_RSHIFT, KMOD_NONE, meaning(Meaning::ModifierOnly)},
        {"Ctrl", SDLK_LCTRL, KMOD_NONE, meaning(Meaning::ModifierOnly)},
        {"right Ctrl", SDLK_RCTRL, KMOD_NONE, meaning(Meaning::ModifierOnly)},
        {"Alt", SDLK_LALT, KMOD_NONE, meaning(Meaning::ModifierOnly)},
        {"AltGr", SDLK_RALT, KMOD_NONE, meaning(Meaning::ModifierOnly)},
        {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, meaning(Meaning::ModifierOnly)},
        {"Num Lock", SDLK_NUMLOCKCLEAR, KMOD_NUM, meaning(Meaning::ModifierOnly)},
        {"Scroll Lock", SDLK_SCROLLLOCK, KMOD_NONE, meaning(Meaning::ModifierOnly)},
        // A dead key or Compose, as SDL reports them on X11: only the
        // character they make is a key.
        {"a dead key or Compose", SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UNKNOWN), KMOD_NONE,
         meaning(Meaning::ModifierOnly)},
        {"a dead key with Shift", SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UNKNOWN), KMOD_LSHIFT,
         meaning(Meaning::ModifierOnly)},
        // The desktop's keys.
        {"Super", SDLK_LGUI, KMOD_NONE, meaning(Meaning::Nothing)},
        {"right Super", SDLK_RGUI, KMOD_NONE, meaning(Meaning::Nothing)},
        // The window's own keys.
        {"F11", SDLK_F11, KMOD_NONE, meaning(Meaning::ToggleFullScreen)},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, meaning(Meaning::ToggleFullScreen)},
        {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT, meaning(Meaning::ToggleFullScreen)},
        {"F12", SDLK_F12, KMOD_NONE, meaning(Meaning::ToggleAspect)},
        {"Shift+F12", SDLK_F12, KMOD_LSHIFT, meaning(Meaning::ToggleAspect)},
        {"F10", SDLK_F10, KMOD_NONE, meaning(Meaning::ToggleScaling)},
        {"Ctrl+F10", SDLK_F10, KMOD_LCTRL, meaning(Meaning::ToggleScaling)},
    };
    // clang-format on
    for (const KeyCase& row : cases) {
        // A failing row does not stop the loop, so one run names every row that differs.
        EXPECT_EQ(mapKeyDown(row.key, row.modifiers), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace torvo
