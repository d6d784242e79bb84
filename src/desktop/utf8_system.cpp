/*
 * Opens files by UTF-8 names on Windows by turning them into UTF-16 first; elsewhere nothing here
 * is compiled.
 */
#include "desktop/utf8_system.hpp"

#if defined(_WIN32)
#include <io.h>

#include <cerrno>
#include <cwchar>

#include "hosts/windows/windows_api.hpp"
#endif

namespace torvo {

#if defined(_WIN32)

bool toUtf16(std::string_view utf8, std::wstring& wide) {
    wide.clear();
    // MultiByteToWideChar fails on a length of 0, so an empty text is answered here.
    if (utf8.empty()) return true;
    // This call only measures, and fails on invalid UTF-8: "Łódź" is 7 bytes and gives 4.
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                               length) == length;
}

int openDescriptorShared(const std::string& utf8Name, int flags, int share, int permissions) {
    std::wstring name;
    if (!toUtf16(utf8Name, name)) {
        errno = EINVAL;
        return -1;
    }
    return _wsopen(name.c_str(), flags, share, permissions);
}

#endif

}  // namespace torvo
