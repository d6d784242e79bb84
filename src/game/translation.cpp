#include "game/translation.hpp"

#include <cstddef>
#include <string>

#include "console/messages.hpp"

namespace torvo {

// The scenes' part of the English catalog, its texts converted to code
// page 437 (cmake/embed_catalog.cmake writes it).
extern const unsigned char kEnglishCatalog[];
extern const std::size_t kEnglishCatalogSize;

namespace {

using Catalog = CompiledCatalog;

const Catalog& englishCatalog() {
    static const Catalog catalog = readCompiledCatalog(kEnglishCatalog, kEnglishCatalogSize);
    return catalog;
}

}  // namespace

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
    if (currentLanguage() == Language::Finnish) return finnish;
    return englishOf(finnish).value_or(finnish);
}

std::string translatedWith(std::string_view finnish, std::initializer_list<std::string_view> arguments) {
    return fillPlaceholders(translated(finnish), arguments);
}

std::string_view translatedIn(std::string_view context, std::string_view finnish) {
    if (currentLanguage() == Language::Finnish) return finnish;
    return englishOf(context, finnish).value_or(finnish);
}

}  // namespace torvo
