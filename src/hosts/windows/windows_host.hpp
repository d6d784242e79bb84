#pragma once

// The host on a Windows console (cmd, PowerShell, Windows Terminal): the
// console API's cells, cursor and key records rather than escape
// sequences, so that every Windows console shows the game alike.

#include <memory>
#include <string>

#include "console/host.hpp"

namespace torvo {

class WindowsConsoleHost : public Host {
public:
    // Takes over the console. When standard input or output is not a
    // console (redirected to a file or a pipe) it touches nothing and gives
    // nullptr, with the reason in error.
    static std::unique_ptr<WindowsConsoleHost> open(std::string& error);

    // Gives the console back: the screen buffer it showed before the game
    // is shown again, its history, size, colours and cursor untouched, the
    // game's last frame written under what it held and the cursor below
    // that; the input's modes as they were. Safe to call more than once,
    // and from the console's control handler; the destructor calls it too.
    virtual void restore() = 0;
};

}  // namespace torvo
