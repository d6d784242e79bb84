// Torvo in a terminal: gather 2000 marks again and take them to the
// computer store.

#include <cstdlib>

#include "game.hpp"
#include "hosts/terminal/terminal_host.hpp"

int main() {
    const torvo::Language language = torvo::chooseLanguage(std::nullopt, std::getenv);
    return torvo::openAndPlayGame<torvo::TerminalHost>("torvo", language);
}
