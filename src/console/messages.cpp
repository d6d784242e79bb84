#include "console/messages.hpp"

namespace torvo {

// The messages' part of the English catalog, in UTF-8
// (cmake/embed_catalog.cmake writes it).
extern const unsigned char kEnglishMessages[];
extern const std::size_t kEnglishMessagesSize;

// The catalog as the build embeds it: each original and its translation
// ended by a zero byte, one pair after another. The build made it from our
// own catalog, so a fault in it is the build's: a pair cut short is left
// out, and its text stays Finnish.
CompiledCatalog readCompiledCatalog(const unsigned char* bytes, std::size_t size) {
    CompiledCatalog catalog;
    const std::string_view all(reinterpret_cast<const char*>(bytes), size);
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t originalEnd = all.find('\0', at);
        if (originalEnd == std::string_view::npos) break;
        const std::size_t translationEnd = all.find('\0', originalEnd + 1);
        if (translationEnd == std::string_view::npos) break;
        catalog.emplace(all.substr(at, originalEnd - at),
                        all.substr(originalEnd + 1, translationEnd - originalEnd - 1));
        at = translationEnd + 1;
    }
    return catalog;
}

namespace {

MessageWriter messageWriter = &writeBytes;

}  // namespace

void setMessageWriter(MessageWriter writer) { messageWriter = writer; }

void writeBytes(std::FILE* stream, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

void writeMessage(std::FILE* stream, std::string_view text) { messageWriter(stream, text); }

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
