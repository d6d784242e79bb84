// Torvo in a Windows console: gather 2000 marks again and take them to the
// computer store.

#include <cstdlib>

#include "hosts/replay/desktop_entry.hpp"
#include "hosts/windows/windows_api.hpp"
#include "hosts/windows/windows_host.hpp"

namespace {

// A Windows user rarely sets the locale variables, so where none is set
// the user's own language of the interface decides, as a locale would:
// Finnish where it is Finnish or the Swedish of Finland, English for any
// other.
torvo::Language userLanguage() {
    if (torvo::environmentNamesLocale(std::getenv)) return torvo::chooseLanguage(std::nullopt, std::getenv);
    const LANGID language = GetUserDefaultUILanguage();
    const bool finnish = PRIMARYLANGID(language) == LANG_FINNISH ||
                         language == MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH_FINLAND);
    return finnish ? torvo::Language::Finnish : torvo::Language::English;
}

}  // namespace

int main(int argc, char** argv) {
    return torvo::playDesktopGame<torvo::WindowsConsoleHost>(argc, argv, "torvo", userLanguage());
}
