// Torvo in a terminal: gather 2000 marks again and take them to the
// computer store.

#include <cstdlib>

#include "hosts/replay/desktop_entry.hpp"
#include "hosts/terminal/terminal_host.hpp"

int main(int argc, char** argv) {
    return torvo::playDesktopGame<torvo::TerminalHost>(argc, argv, "torvo",
                                                       torvo::chooseLanguage(std::nullopt, std::getenv));
}
