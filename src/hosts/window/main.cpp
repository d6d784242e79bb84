// Torvo in a window of its own, with the look of a VGA text screen: gather
// 2000 marks again and take them to the computer store.

#include <cstdio>

#include "game.hpp"
#include "hosts/window/window_host.hpp"

int main() {
    std::string error;
    auto host = torvo::WindowHost::open(error);
    if (!host) {
        std::fprintf(stderr, "torvo-window: %s\n", error.c_str());
        return 1;
    }
    const int status = torvo::playGame(*host);
    // The window closes before the program ends.
    host.reset();
    return status;
}
