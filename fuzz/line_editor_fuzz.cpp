// The line editor and both conversions on arbitrary keys: the text never
// passes 255 characters, the position stays inside it, the cursor stays on
// the screen, and the conversions take whatever the line holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/line_conversion.hpp"
#include "console/line_editor.hpp"

namespace {

torvo::Key keyOf(std::uint8_t byte, std::uint8_t next) {
    // Bytes 0xF8-0xFF stand for the extended keys, chosen by the next byte.
    if (byte < 0xF8) return torvo::Key::of(byte);
    constexpr auto kLast = static_cast<int>(torvo::ExtendedKey::Other);
    return torvo::Key::of(static_cast<torvo::ExtendedKey>(1 + next % kLast));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    torvo::Screen screen;
    screen.moveCursor(data[0] % 25 + 1, data[1] % 80 + 1);
    torvo::LineEditor editor(screen);
    for (std::size_t i = 2; i < size; ++i) {
        const auto key = keyOf(data[i], i + 1 < size ? data[i + 1] : 0);
        if (!key.isCharacter()) ++i;
        const auto outcome = editor.press(key);
        if (outcome == torvo::LineEditor::Outcome::Finished || outcome == torvo::LineEditor::Outcome::Break) break;
        editor.show(screen);
        if (editor.text().size() > torvo::LineEditor::kMaxLength) std::abort();
        if (editor.position() > editor.text().size()) std::abort();
        if (screen.cursorRow() < 1 || screen.cursorRow() > 25) std::abort();
        if (screen.cursorColumn() < 1 || screen.cursorColumn() > 81) std::abort();
    }
    editor.finish(screen);
    (void)torvo::convertToText(editor.text());
    (void)torvo::convertToNumber(editor.text());
    // The conversions must also take any line at all, not only typed ones.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    (void)torvo::convertToText(raw);
    (void)torvo::convertToNumber(raw);
    return 0;
}
