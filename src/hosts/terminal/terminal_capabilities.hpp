#pragma once

// What the player's terminal can do, as the renderer needs to know it: a
// plain value worked out from the terminfo entry of TERM and the locale's
// character set, so that the renderer stays a pure function of it.
//
// The renderer writes its own ECMA-48 sequences and weighs them by their
// length; the entry only says which of them the terminal has. Where it
// lacks a move or a mode, the renderer does without it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/terminal/charset.hpp"

namespace torvo {

// The few capabilities of a terminfo entry that the game asks about, as
// tigetstr and tigetnum give them; an empty string is one the entry lacks.
struct TerminfoEntry {
    std::string cursorAddress;       // cup
    std::string parmUp;              // cuu
    std::string parmDown;            // cud
    std::string parmLeft;            // cub
    std::string parmRight;           // cuf
    std::string columnAddress;       // hpa
    std::string rowAddress;          // vpa
    std::string changeScrollRegion;  // csr
    std::string parmIndex;           // indn
    std::string cursorInvisible;     // civis
    std::string cursorNormal;        // cnorm
    std::string setForeground;       // setaf
    std::string setCursorStyle;      // Ss, the extended name for DECSCUSR
    int colors = -1;                 // colors; -1 when absent
    bool backColorErase = false;     // bce
};

enum class ColorSupport : std::uint8_t {
    None,     // monochrome: no colour sequence at all
    Bold,     // eight colours; the bright ones as bold with them
    Sixteen,  // SGR 90-97 and 100-107 for the bright ones
};

// clang-format off
enum class CursorShapes : std::uint8_t {
    None,          // the terminal's own cursor, whatever it is
    Decscusr,      // ESC [ n SP q
    LinuxConsole,  // ESC [ ? n c
};
// clang-format on

struct TerminalCapabilities {
    bool cursorAddressing = true;  // CUP; without it the game cannot run
    bool relativeMoves = true;     // CUU, CUD, CUF and CUB with a count
    bool columnAddress = true;     // CHA
    bool rowAddress = true;        // VPA
    bool lineMoves = true;         // CNL and CPL
    bool scrollRegion = true;      // DECSTBM and IND
    bool scrollUp = true;          // SU with a count
    bool cursorVisibility = true;  // DECTCEM
    bool backgroundErase = true;   // an erase paints in the current background
    ColorSupport colors = ColorSupport::Sixteen;
    CursorShapes cursorShapes = CursorShapes::Decscusr;
    Charset charset = Charset::Utf8;

    friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

// The capabilities of TERM from its entry; with no entry (TERM unset or
// unknown to terminfo) those of an xterm, as most terminals are.
TerminalCapabilities capabilitiesOf(std::string_view term, const std::optional<TerminfoEntry>& entry, Charset charset);

// Families whose terminals show sixteen colours and take DECSCUSR even
// where their entries say eight colours and nothing of the cursor's shape.
bool xtermFamily(std::string_view term);

}  // namespace torvo
