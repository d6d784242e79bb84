// Torvo in a Windows console: gather 2000 marks again and take them to the
// computer store.

#include <cstdio>

#include "game.hpp"
#include "hosts/windows/windows_host.hpp"

int main() {
    std::string error;
    const auto host = torvo::WindowsConsoleHost::open(error);
    if (!host) {
        std::fprintf(stderr, "torvo: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    try {
        status = torvo::playGame(*host);
    } catch (...) {
        // Nothing else is expected to end the game; if it does, the player
        // gets the console back before the program dies of it.
        host->restore();
        throw;
    }
    host->restore();
    return status;
}
