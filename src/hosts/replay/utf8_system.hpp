#pragma once

// The system's calls that take a file's name or a text for the player, with
// UTF-8 in. Windows takes names and texts outside its ANSI code page (a
// folder called Łódź, Москва or 東京) only through its UTF-16 calls, so
// there each goes through them; elsewhere these are the C library's own.

#include <cstdio>
#include <string>
#include <string_view>

namespace torvo {

#ifdef _WIN32
// _sopen by a UTF-8 name: a descriptor, or -1 with errno (and _doserrno)
// set where it cannot open.
int openDescriptorShared(const std::string& utf8Name, int flags, int share, int permissions);
#endif

// Writes the text to the stream whole. A Windows console is given it as
// characters, whatever its code page; a file or a pipe gets the UTF-8.
void writeText(std::FILE* stream, std::string_view utf8);

}  // namespace torvo
