// Torvo in a terminal: gather 2000 marks again and take them to the
// computer store.

#include <cstdlib>

#include "console/messages.hpp"
#include "desktop/desktop_entry.hpp"
#include "hosts/terminal/charset.hpp"
#include "hosts/terminal/terminal_environment.hpp"
#include "hosts/terminal/terminal_host.hpp"

int main(int argc, char** argv) {
    // The messages in the terminal's set, as the game's screen is: a Finnish
    // letter in a Latin-1 or an ASCII terminal is its byte or its stand-in.
    torvo::setMessageWriter([](std::FILE* stream, std::string_view utf8) {
        torvo::writeBytes(stream, torvo::encodeText(utf8, torvo::localeCharset()));
    });
    return torvo::playDesktopGame<torvo::TerminalHost>(argc, argv, "torvo", torvo::chooseLanguage(std::getenv));
}
