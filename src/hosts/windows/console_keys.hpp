#pragma once

// The Windows console's key records as the game's key events. The console
// reports every press and release with its virtual-key code, the character
// it types (UTF-16) and the state of the modifier keys; this mapping picks
// out the keys the game knows. It is plain C++ on the record's fields, so
// it builds and is tested on any machine; the host copies the fields out of
// the console's KEY_EVENT_RECORD.

#include <bitset>
#include <cstdint>
#include <vector>

#include "console/key.hpp"

namespace torvo {

// The fields of a KEY_EVENT_RECORD that decide the key.
struct ConsoleKeyRecord {
    bool keyDown = true;
    std::uint16_t repeatCount = 1;  // a key held down comes as one record with a count
    std::uint16_t virtualKey = 0;
    char16_t character = 0;         // 0 for a key that types none
    std::uint32_t controlKeys = 0;  // the modifier and lock state
};

// The values of the console's virtual-key codes and control-key state bits
// that the mapping reads, as the Windows documentation gives them.
namespace win32 {

inline constexpr std::uint16_t kVirtualKeyBack = 0x08;
inline constexpr std::uint16_t kVirtualKeyCancel = 0x03;  // Break, with Ctrl
inline constexpr std::uint16_t kVirtualKeyClear = 0x0C;   // keypad 5 without Num Lock
inline constexpr std::uint16_t kVirtualKeyShift = 0x10;
inline constexpr std::uint16_t kVirtualKeyControl = 0x11;
inline constexpr std::uint16_t kVirtualKeyMenu = 0x12;  // Alt
inline constexpr std::uint16_t kVirtualKeyCapital = 0x14;
inline constexpr std::uint16_t kVirtualKeyEscape = 0x1B;
inline constexpr std::uint16_t kVirtualKeyPrior = 0x21;  // Page Up
inline constexpr std::uint16_t kVirtualKeyNext = 0x22;   // Page Down
inline constexpr std::uint16_t kVirtualKeyEnd = 0x23;
inline constexpr std::uint16_t kVirtualKeyHome = 0x24;
inline constexpr std::uint16_t kVirtualKeyLeft = 0x25;
inline constexpr std::uint16_t kVirtualKeyUp = 0x26;
inline constexpr std::uint16_t kVirtualKeyRight = 0x27;
inline constexpr std::uint16_t kVirtualKeyDown = 0x28;
inline constexpr std::uint16_t kVirtualKeyInsert = 0x2D;
inline constexpr std::uint16_t kVirtualKeyA = 0x41;  // the letters are their capitals' codes
inline constexpr std::uint16_t kVirtualKeyZ = 0x5A;
inline constexpr std::uint16_t kVirtualKeyDelete = 0x2E;
inline constexpr std::uint16_t kVirtualKeyNumpad0 = 0x60;
inline constexpr std::uint16_t kVirtualKeyNumpad9 = 0x69;
inline constexpr std::uint16_t kVirtualKeyF1 = 0x70;
inline constexpr std::uint16_t kVirtualKeyF12 = 0x7B;
inline constexpr std::uint16_t kVirtualKeyNumLock = 0x90;
inline constexpr std::uint16_t kVirtualKeyScroll = 0x91;
inline constexpr std::uint16_t kVirtualKeyLeftShift = 0xA0;  // the six sided forms,
inline constexpr std::uint16_t kVirtualKeyRightMenu = 0xA5;  // 0xA0 to 0xA5

inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t kShiftPressed = 0x0010;
inline constexpr std::uint32_t kEnhancedKey = 0x0100;  // the grey keys, not the keypad's

}  // namespace win32

// Turns the console's key records, in the order they come, into the
// game's key events: nothing (a release, a character outside code page
// 437), a modifier pressed alone, or the key as many times as the record
// repeats it. It remembers which modifiers are held, for a held Shift
// repeats its press as any key does, and only the first of those presses
// counts: a pause must not end because the player keeps Shift down.
class ConsoleKeyMapper {
public:
    void append(const ConsoleKeyRecord& record, std::vector<KeyEvent>& events);
    // The console has lost the keyboard to another window, which gets the
    // releases of whatever is held now.
    void forgetHeldKeys() { held_.reset(); }

private:
    std::bitset<256> held_;  // by virtual-key code
};

}  // namespace torvo
