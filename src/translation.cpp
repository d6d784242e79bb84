#include "translation.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace torvo {

// The English catalog as msgfmt compiled it, with its texts converted to
// code page 437 (cmake/embed_catalog.cmake writes it).
extern const unsigned char kEnglishCatalog[];
extern const std::size_t kEnglishCatalogSize;

namespace {

Language gameLanguage = Language::Finnish;

using Catalog = std::unordered_map<std::string_view, std::string_view>;

// A compiled catalog is little-endian words: a magic number, a revision,
// the number of texts, and the offsets of the two tables (originals and
// translations) of a length and an offset each. The build made it from
// our own catalog, so a fault in it is the build's and shows as an empty
// catalog, with every text left Finnish.
Catalog readCatalog(const unsigned char* bytes, std::size_t size) {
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
    Catalog catalog;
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

const Catalog& englishCatalog() {
    static const Catalog catalog = readCatalog(kEnglishCatalog, kEnglishCatalogSize);
    return catalog;
}

}  // namespace

void setLanguage(Language language) { gameLanguage = language; }

Language currentLanguage() { return gameLanguage; }

std::optional<std::string_view> englishOf(std::string_view finnish) {
    const Catalog& catalog = englishCatalog();
    const auto found = catalog.find(finnish);
    if (found == catalog.end()) return std::nullopt;
    return found->second;
}

// A compiled catalog keeps a text with a context under the context, the
// byte 4 and the text.
std::optional<std::string_view> englishOf(std::string_view context, std::string_view finnish) {
    std::string key(context);
    key.push_back('\x04');
    key.append(finnish);
    return englishOf(key);
}

std::string_view translated(std::string_view finnish) {
    if (gameLanguage == Language::Finnish) return finnish;
    return englishOf(finnish).value_or(finnish);
}

std::string_view translatedIn(std::string_view context, std::string_view finnish) {
    if (gameLanguage == Language::Finnish) return finnish;
    return englishOf(context, finnish).value_or(finnish);
}

}  // namespace torvo
