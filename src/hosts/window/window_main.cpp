// Torvo in a window of its own, with the look of a VGA text screen: gather
// 2000 marks again and take them to the computer store.

#include <cstdlib>

#include "game.hpp"
#include "hosts/window/window_host.hpp"

int main() {
    const torvo::Language language = torvo::chooseLanguage(std::nullopt, std::getenv);
    return torvo::openAndPlayGame<torvo::WindowHost>("torvo-window", language);
}
