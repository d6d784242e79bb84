// Torvo in a Windows console: gather 2000 marks again and take them to the
// computer store.

#include "hosts/replay/desktop_entry.hpp"
#include "hosts/windows/windows_host.hpp"

int main(int argc, char** argv) { return torvo::playDesktopGame<torvo::WindowsConsoleHost>(argc, argv, "torvo"); }
