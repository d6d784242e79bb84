#include "console/language.hpp"

#include <cctype>
#include <string>

namespace torvo {

namespace {

Language gameLanguage = Language::Finnish;

// The language part of a locale or LANGUAGE entry: "en_GB.UTF-8@euro"
// speaks of "en".
std::string_view languagePart(std::string_view name) { return name.substr(0, name.find_first_of("_.@")); }

// The territory of a locale: "sv_FI.UTF-8" is of "FI".
std::string_view territoryPart(std::string_view name) {
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos || languagePart(name).size() != underscore) return {};
    name.remove_prefix(underscore + 1);
    return name.substr(0, name.find_first_of(".@"));
}

// The locales in which gettext leaves every text untranslated whatever
// LANGUAGE says; C.UTF-8 and the other C.* locales are not among them.
bool isPlainCLocale(std::string_view locale) { return locale.empty() || locale == "C" || locale == "POSIX"; }

std::optional<Language> catalogLanguage(std::string_view name) {
    const std::string_view language = languagePart(name);
    if (language == "en") return Language::English;
    if (language == "fi") return Language::Finnish;
    return std::nullopt;
}

std::string_view variable(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

void setLanguage(Language language) { gameLanguage = language; }

Language currentLanguage() { return gameLanguage; }

std::optional<Language> languageNamed(std::string_view name) {
    // Exact codes only: "en_GB" gives nothing here, though catalogLanguage takes it as English.
    if (name == "en") return Language::English;
    if (name == "fi") return Language::Finnish;
    return std::nullopt;
}

std::optional<Language> languageAsked(std::string_view name) {
    std::string language(name.substr(0, name.find_first_of("_-.@")));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return languageNamed(language);
}

std::string_view languageCode(Language language) { return language == Language::English ? "en" : "fi"; }

Language chooseLanguage(const EnvironmentLookup& lookup) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(lookup, name);
        if (!locale.empty()) break;
    }
    if (isPlainCLocale(locale)) return Language::Finnish;

    std::string_view languages = variable(lookup, "LANGUAGE");
    while (!languages.empty()) {
        const std::size_t colon = languages.find(':');
        if (const auto entry = catalogLanguage(languages.substr(0, colon))) return *entry;
        if (colon == std::string_view::npos) break;
        languages.remove_prefix(colon + 1);
    }
    // C.UTF-8 is still the C locale, the game's own Finnish.
    if (locale.starts_with("C.")) return Language::Finnish;
    if (const auto language = catalogLanguage(locale)) return *language;
    // A player in Finland reads Finnish; one anywhere else more likely
    // reads English than Finnish.
    return territoryPart(locale) == "FI" ? Language::Finnish : Language::English;
}

bool environmentNamesLocale(const EnvironmentLookup& lookup) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!variable(lookup, name).empty()) return true;
    }
    return false;
}

}  // namespace torvo
