// Torvo in a Windows console: gather 2000 marks again and take them to the
// computer store.

#include <cstdlib>

#include "hosts/replay/desktop_entry.hpp"
#include "hosts/windows/windows_api.hpp"
#include "hosts/windows/windows_host.hpp"

namespace {

// A Windows user rarely sets the locale variables, so where none is set
// the user's own language of the interface decides: English where its
// primary language is English.
torvo::Language userLanguage() {
    if (torvo::environmentNamesLocale(std::getenv)) return torvo::chooseLanguage(std::nullopt, std::getenv);
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH ? torvo::Language::English
                                                                     : torvo::Language::Finnish;
}

}  // namespace

int main(int argc, char** argv) {
    return torvo::playDesktopGame<torvo::WindowsConsoleHost>(argc, argv, "torvo", userLanguage());
}
