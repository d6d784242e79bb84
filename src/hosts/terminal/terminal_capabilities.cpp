#include "hosts/terminal/terminal_capabilities.hpp"

#include <array>

namespace torvo {

namespace {

// A name is of a family when it is the family's name or starts with it and
// a separator: xterm-256color, screen.xterm-new, rxvt-unicode.
bool ofFamily(std::string_view term, std::string_view family) {
    if (!term.starts_with(family)) return false;
    if (term.size() == family.size()) return true;
    const char next = term[family.size()];
    return next == '-' || next == '.' || next == '+';
}

// The game writes ECMA-48 sequences of its own; an entry whose string for
// a move is something else (an old terminal of another make) does not have
// that move as far as the game is concerned.
bool ecma48(const std::string& capability) { return capability.starts_with("\x1b["); }

}  // namespace

bool xtermFamily(std::string_view term) {
    constexpr std::array<std::string_view, 13> kFamilies {"xterm",   "screen", "tmux",  "rxvt",      "putty",
                                                          "konsole", "gnome",  "vte",   "alacritty", "kitty",
                                                          "foot",    "st",     "iterm2"};
    for (std::string_view family : kFamilies) {
        if (ofFamily(term, family)) return true;
    }
    return false;
}

TerminalCapabilities capabilitiesOf(std::string_view term, const std::optional<TerminfoEntry>& entry, Charset charset) {
    TerminalCapabilities capabilities;
    capabilities.charset = charset;
    // terminfo calls dumb a generic type and will not set it up; it is the
    // one such name that says plainly the cursor cannot be moved.
    if (ofFamily(term, "dumb")) {
        capabilities.cursorAddressing = false;
        return capabilities;
    }
    if (!entry) {
        if (ofFamily(term, "linux")) capabilities.cursorShapes = CursorShapes::LinuxConsole;
        return capabilities;
    }
    const TerminfoEntry& found = *entry;
    capabilities.cursorAddressing = ecma48(found.cursorAddress);
    capabilities.relativeMoves =
        ecma48(found.parmUp) && ecma48(found.parmDown) && ecma48(found.parmLeft) && ecma48(found.parmRight);
    capabilities.columnAddress = ecma48(found.columnAddress);
    capabilities.rowAddress = ecma48(found.rowAddress);
    // Terminfo has no name for CNL and CPL; a terminal with ECMA-48's
    // absolute moves along a row and a column has these line moves too.
    capabilities.lineMoves = capabilities.columnAddress && capabilities.rowAddress;
    capabilities.scrollRegion = ecma48(found.changeScrollRegion);
    capabilities.scrollUp = capabilities.scrollRegion && ecma48(found.parmIndex);
    capabilities.cursorVisibility = ecma48(found.cursorInvisible);
    capabilities.backgroundErase = found.backColorErase;

    const bool xterm = xtermFamily(term);
    if (found.setForeground.empty() || found.colors < 8) {
        capabilities.colors = ColorSupport::None;
    } else if (found.colors >= 16 || xterm) {
        capabilities.colors = ColorSupport::Sixteen;
    } else {
        capabilities.colors = ColorSupport::Bold;
    }

    if (ofFamily(term, "linux")) {
        capabilities.cursorShapes = CursorShapes::LinuxConsole;
    } else if (!found.setCursorStyle.empty() || xterm) {
        capabilities.cursorShapes = CursorShapes::Decscusr;
    } else {
        capabilities.cursorShapes = CursorShapes::None;
    }
    return capabilities;
}

}  // namespace torvo
