#include "console/messages.hpp"

#include <cstdint>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace torvo {

// The messages' part of the English catalog as msgfmt compiled it, in
// UTF-8 (cmake/embed_catalog.cmake writes it).
extern const unsigned char kEnglishMessages[];
extern const std::size_t kEnglishMessagesSize;

// A compiled catalog is little-endian words: a magic number, a revision,
// the number of texts, and the offsets of the two tables (originals and
// translations) of a length and an offset each. The build made it from
// our own catalog, so a fault in it is the build's and shows as an empty
// catalog, with every text left Finnish.
CompiledCatalog readCompiledCatalog(const unsigned char* bytes, std::size_t size) {
    const auto word = [&](std::size_t offset) -> std::uint32_t {
        if (offset + 4 > size) return 0;
        return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
               static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    };
    const auto text = [&](std::size_t tableEntry) -> std::optional<std::string_view> {
        const std::size_t length = word(tableEntry);
        const std::size_t offset = word(tableEntry + 4);
        if (offset > size || length >= size - offset) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes) + offset, length);
    };
    CompiledCatalog catalog;
    constexpr std::uint32_t kMagic = 0x950412de;
    if (word(0) != kMagic) return catalog;
    const std::size_t count = word(8);
    const std::size_t originals = word(12);
    const std::size_t translations = word(16);
    for (std::size_t i = 0; i < count; ++i) {
        const auto original = text(originals + i * 8);
        const auto translation = text(translations + i * 8);
        // The entry with the empty original is the catalog's header.
        if (!original || !translation || original->empty()) continue;
        catalog.emplace(*original, *translation);
    }
    return catalog;
}

namespace {

MessageEncoding messageEncoding = nullptr;

}  // namespace

void setMessageEncoding(MessageEncoding encoding) { messageEncoding = encoding; }

void writeMessage(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const int size = static_cast<int>(text.size());
        std::wstring wide(text.size(), L' ');
        const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size);
        std::fflush(stream);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(length > 0 ? length : 0), &written, nullptr);
        return;
    }
#endif
    const std::string encoded = messageEncoding != nullptr ? messageEncoding(text) : std::string(text);
    std::fwrite(encoded.data(), 1, encoded.size(), stream);
    std::fflush(stream);
}

std::optional<std::string_view> englishMessageOf(std::string_view finnish) {
    static const CompiledCatalog catalog = readCompiledCatalog(kEnglishMessages, kEnglishMessagesSize);
    const auto found = catalog.find(finnish);
    if (found == catalog.end()) return std::nullopt;
    return found->second;
}

std::string message(std::string_view finnish, std::initializer_list<std::string_view> arguments) {
    const std::string_view text =
        currentLanguage() == Language::English ? englishMessageOf(finnish).value_or(finnish) : finnish;
    return fillPlaceholders(text, arguments);
}

std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out.push_back(text[i]);
        } else if (text[i + 1] == '%') {
            out.push_back('%');
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '$' &&
                   text[i + 3] == 's') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < arguments.size()) out.append(*(arguments.begin() + index));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace torvo
