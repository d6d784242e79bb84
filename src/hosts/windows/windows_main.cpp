// Torvo in a Windows console: gather 2000 marks again and take them to the
// computer store.

#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/messages.hpp"
#include "desktop/desktop_entry.hpp"
#include "desktop/utf8_system.hpp"
#include "hosts/windows/windows_api.hpp"
#include "hosts/windows/windows_host.hpp"

namespace {

// A Windows user rarely sets the locale variables, so where none is set
// the user's own language of the interface decides, as a locale would:
// Finnish where it is Finnish or the Swedish of Finland, English for any
// other.
torvo::Language userLanguage() {
    if (torvo::environmentNamesLocale(std::getenv)) return torvo::chooseLanguage(std::getenv);
    const LANGID language = GetUserDefaultUILanguage();
    const bool finnish =
        PRIMARYLANGID(language) == LANG_FINNISH || language == MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH_FINLAND);
    return finnish ? torvo::Language::Finnish : torvo::Language::English;
}

std::string utf8Of(const wchar_t* wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.pop_back();  // the terminating zero
    return text;
}

// A console is given a message as characters, whatever its code page; a
// file or a pipe gets the UTF-8.
void writeToConsole(std::FILE* stream, std::string_view utf8) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    std::wstring wide;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode) || !torvo::toUtf16(utf8, wide)) {
        torvo::writeBytes(stream, utf8);
        return;
    }
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace

// The arguments come in UTF-16, as Windows keeps them: the narrow ones hold
// only what the ANSI code page has, and a file in a folder named in another
// script would be lost on the way. /? asks for the help, as it does of
// every Windows program.
int wmain(int argc, wchar_t** argv) {
    torvo::setMessageWriter(writeToConsole);
    std::vector<std::string> texts;
    for (int index = 1; index < argc; ++index) {
        texts.push_back(std::wstring_view(argv[index]) == L"/?" ? std::string("--help") : utf8Of(argv[index]));
    }
    const std::vector<std::string_view> arguments(texts.begin(), texts.end());
    return torvo::playDesktopGame<torvo::WindowsConsoleHost>(arguments, "torvo", userLanguage());
}
