#pragma once

// A real terminal emulator (libvterm) of a given size that is fed bytes
// and read back cell by cell: glyph, colour index, cursor.

#include <string>
#include <string_view>

namespace torvo::testing {

// FIXME: to be built.
class VtermScreen;

}  // namespace torvo::testing
