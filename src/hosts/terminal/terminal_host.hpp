#pragma once

// The real host: the user's terminal on standard input and output, driven
// with escape sequences in raw mode.

#include <memory>
#include <string>

#include "console/host.hpp"

namespace torvo {

class TerminalHost : public Host {
public:
    // Takes over the terminal. When standard input or output is not a
    // terminal it touches nothing and gives nullptr, with the reason in
    // error.
    static std::unique_ptr<TerminalHost> open(std::string& error);

    // Leaves the last frame on the screen, the cursor below the text, and
    // the terminal as it was found. Safe to call more than once; the
    // destructor calls it too.
    virtual void restore() = 0;
};

}  // namespace torvo
