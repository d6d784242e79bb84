// Torvo in a window of its own, with the look of a VGA text screen: gather
// 2000 marks again and take them to the computer store.

#include <cstdlib>

#include "hosts/replay/desktop_entry.hpp"
#include "hosts/window/window_host.hpp"

int main(int argc, char** argv) {
    return torvo::playDesktopGame<torvo::WindowHost>(argc, argv, "torvo-window",
                                                     torvo::chooseLanguage(std::nullopt, std::getenv));
}
