#pragma once

// The system's calls that take a file's name, with UTF-8 in. Windows takes
// names outside its ANSI code page (a folder called Łódź, Москва or 東京)
// only through its UTF-16 calls, so there each goes through them; elsewhere
// these are the C library's own. The player's texts go out through
// writeMessage (console/messages.hpp).

#include <string>
#include <string_view>

namespace torvo {

#ifdef _WIN32
// The UTF-16 of a UTF-8 text; false where it is not UTF-8.
bool toUtf16(std::string_view utf8, std::wstring& wide);

// _sopen by a UTF-8 name: a descriptor, or -1 with errno (and _doserrno)
// set where it cannot open.
int openDescriptorShared(const std::string& utf8Name, int flags, int share, int permissions);
#endif

}  // namespace torvo
