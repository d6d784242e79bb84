#pragma once

// Where the terminal host learns what the player's terminal is: the
// terminfo entry of TERM, read through libtinfo's low-level calls, and the
// character set of the locale.

#include <optional>

#include "hosts/terminal/charset.hpp"
#include "hosts/terminal/terminal_capabilities.hpp"

namespace torvo {

// The entry of the named terminal, or nothing when terminfo does not know
// it (or has no database at all). The descriptor is the terminal's.
std::optional<TerminfoEntry> readTerminfo(const char* term, int descriptor);

// The set of LC_CTYPE as the environment chooses it. The program's own
// locale stays "C" afterwards: the game converts its texts itself.
Charset localeCharset();

// TERM and the locale together.
TerminalCapabilities capabilitiesFromEnvironment(int descriptor);

}  // namespace torvo
