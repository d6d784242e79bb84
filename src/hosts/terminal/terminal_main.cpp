// Torvo in a terminal: gather 2000 marks again and take them to the
// computer store.

#include "game.hpp"
#include "hosts/terminal/terminal_host.hpp"

int main() { return torvo::openAndPlayGame<torvo::TerminalHost>("torvo"); }
