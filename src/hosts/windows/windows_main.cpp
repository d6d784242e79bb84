// Torvo in a Windows console: gather 2000 marks again and take them to the
// computer store.

#include "game.hpp"
#include "hosts/windows/windows_host.hpp"

int main() { return torvo::openAndPlayGame<torvo::WindowsConsoleHost>("torvo"); }
