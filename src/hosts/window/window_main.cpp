// Torvo in a window of its own, with the look of a VGA text screen: gather
// 2000 marks again and take them to the computer store.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "desktop/desktop_entry.hpp"
#include "hosts/window/window_host.hpp"

namespace {

// The window's player looks at the window, not at a terminal: what the game
// has to say once its window has closed (why it stopped, what was left out
// of its log) comes in a message box as well as on standard error.
void showInMessageBox(const std::string& lines) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "torvo-window", lines.c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    return torvo::playDesktopGame<torvo::WindowHost>(argc, argv, "torvo-window", torvo::chooseLanguage(std::getenv),
                                                     showInMessageBox);
}
