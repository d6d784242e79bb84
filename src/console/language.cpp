/*
 * Picks the language from the option if it names one, then from the environment, with Finnish as
 * the fallback. Variables are read only through the lookup passed in, and an unset one counts as
 * empty.
 */
#include "console/language.hpp"

namespace torvo {

namespace {

// The language part of a locale or LANGUAGE entry: "en_GB.UTF-8@euro"
// speaks of "en".
std::string_view languagePart(std::string_view name) {
    return name.substr(0, name.find_first_of("_.@"));
}

bool isCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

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

std::optional<Language> languageNamed(std::string_view name) {
    // Exact codes only: "en_GB" gives nothing here, though catalogLanguage takes it as English.
    if (name == "en") return Language::English;
    if (name == "fi") return Language::Finnish;
    return std::nullopt;
}

std::string_view languageCode(Language language) { return language == Language::English ? "en" : "fi"; }

Language chooseLanguage(std::optional<std::string_view> option, const EnvironmentLookup& lookup) {
    if (option) {
        if (const auto named = languageNamed(*option)) return *named;
    }
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(lookup, name);
        // The first non-empty variable decides, even when its language has no catalog:
        // LC_ALL=de_DE hides LANG=en_US.
        if (!locale.empty()) break;
    }
    // This comes before LANGUAGE is read, so with LANG=C even LANGUAGE=en gives Finnish.
    if (isCLocale(locale)) return Language::Finnish;

    std::string_view languages = variable(lookup, "LANGUAGE");
    while (!languages.empty()) {
        const std::size_t colon = languages.find(':');
        // In "sv:en_GB:fi", sv is skipped and en_GB gives English.
        if (const auto entry = catalogLanguage(languages.substr(0, colon))) return *entry;
        // npos + 1 wraps to 0, so without this break an unmatched last entry would be tried
        // forever.
        if (colon == std::string_view::npos) break;
        languages.remove_prefix(colon + 1);
    }
    return catalogLanguage(locale).value_or(Language::Finnish);
}

bool environmentNamesLocale(const EnvironmentLookup& lookup) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!variable(lookup, name).empty()) return true;
    }
    return false;
}

}  // namespace torvo
