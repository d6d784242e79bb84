#include "hosts/common/keys/key_policy.hpp"

#include <array>

#include "console/cp437.hpp"
#include "console/utf8.hpp"

namespace torvo {

namespace {

struct KeptKey {
    KeyHost host;
    std::uint8_t controlCode;
};

constexpr std::uint8_t kCtrlA = 1;
constexpr std::uint8_t kCtrlL = 12;
constexpr std::uint8_t kCtrlN = 14;
constexpr std::uint8_t kCtrlT = 20;
constexpr std::uint8_t kCtrlV = 22;
constexpr std::uint8_t kCtrlW = 23;

// clang-format off
constexpr std::array kKeptKeys {
    KeptKey {KeyHost::Terminal, Key::kCtrlZ},
    KeptKey {KeyHost::Terminal, kCtrlL},
    // A browser does not give these to a page at all, or only after the
    // page has taken them from the player who meant to close a tab.
    KeptKey {KeyHost::Page, kCtrlW},
    KeptKey {KeyHost::Page, kCtrlT},
    KeptKey {KeyHost::Page, kCtrlN},
    KeptKey {KeyHost::Page, kCtrlV},
    // Select all, with which the screen's text is copied (Ctrl+C copies a
    // selection instead of breaking; the page tells the two apart).
    KeptKey {KeyHost::Page, kCtrlA},
};
// clang-format on

}  // namespace

std::optional<std::uint8_t> controlCodeOf(char32_t character) {
    if (character >= U'a' && character <= U'z') return static_cast<std::uint8_t>(character - U'a' + 1);
    if (character >= U'A' && character <= U'Z') return static_cast<std::uint8_t>(character - U'A' + 1);
    switch (character) {
    case U'[': return Key::kEscape;
    case U'\\': return 28;
    case U']': return 29;
    default: return std::nullopt;
    }
}

bool keptByHost(std::uint8_t controlCode, KeyHost host) {
    for (const KeptKey& kept : kKeptKeys) {
        if (kept.host == host && kept.controlCode == controlCode) return true;
    }
    return false;
}

bool keptByHost(ExtendedKey key, KeyHost host) {
    const bool ownKeys = host == KeyHost::Window || host == KeyHost::Page;
    return ownKeys && (key == ExtendedKey::F10 || key == ExtendedKey::F11 || key == ExtendedKey::F12);
}

CharacterKeyMeaning characterKeyMeaning(char32_t character, HeldModifiers held, KeyHost host) {
    using Kind = CharacterKeyMeaning::Kind;
    if (held.altGr) return {Kind::Typed, {}};
    if (held.alt) return {Kind::GameKey, Key::of(ExtendedKey::Alt)};
    if (!held.ctrl) return {Kind::Typed, {}};
    const auto code = controlCodeOf(character);
    if (!code) return {Kind::Nothing, {}};
    if (keptByHost(*code, host)) return {Kind::KeptByHost, {}};
    return {Kind::GameKey, Key::of(*code)};
}

std::vector<KeyEvent> keysOfTypedText(std::string_view utf8) {
    std::vector<KeyEvent> keys;
    forEachValidCharacter(utf8, [&](char32_t codePoint) {
        if (const auto byte = cp437FromUnicode(codePoint)) keys.push_back(KeyEvent::press(Key::of(*byte)));
    });
    return keys;
}

}  // namespace torvo
