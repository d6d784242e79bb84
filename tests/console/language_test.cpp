/*
 * Checks how the language is chosen from a command option and the locale variables. chooseLanguage
 * takes the option first, then LANGUAGE if a real locale is set, then the locale itself, and falls
 * back to Finnish. The variables are read through a lookup function passed in, so the tests do not
 * depend on the environment they run in.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "console/language.hpp"

namespace torvo {
namespace {

// A name missing from the map is an unset variable, while an empty string is one that is set but
// empty. An option of nullopt means that none was given.
struct LanguageCase {
    const char* what;
    std::map<std::string, std::string> environment;
    std::optional<std::string_view> option;
    Language expected;
};

// In de:sv:en_GB:fi the first two have no catalog, so en_GB decides and fi is not reached. The eo
// case guards against matching on the first letter alone.
const LanguageCase kCases[] = {
    {"nothing set", {}, std::nullopt, Language::Finnish},
    {"an English LANG", {{"LANG", "en_GB.UTF-8"}}, std::nullopt, Language::English},
    {"plain en", {{"LANG", "en"}}, std::nullopt, Language::English},
    {"a Finnish LANG", {{"LANG", "fi_FI.UTF-8"}}, std::nullopt, Language::Finnish},
    {"a language without a catalog", {{"LANG", "de_DE.UTF-8"}}, std::nullopt, Language::Finnish},
    {"the C locale", {{"LANG", "C"}}, std::nullopt, Language::Finnish},
    {"POSIX", {{"LC_ALL", "POSIX"}}, std::nullopt, Language::Finnish},
    {"C.UTF-8", {{"LANG", "C.UTF-8"}}, std::nullopt, Language::Finnish},
    {"an empty variable counts as unset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, std::nullopt,
     Language::English},
    {"LC_ALL before LC_MESSAGES before LANG", {{"LC_ALL", "fi_FI"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_GB"}},
     std::nullopt, Language::Finnish},
    {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_GB"}, {"LANG", "fi_FI"}}, std::nullopt, Language::English},
    {"LANGUAGE before the locale", {{"LANGUAGE", "en"}, {"LANG", "fi_FI.UTF-8"}}, std::nullopt, Language::English},
    {"the first LANGUAGE with a catalog", {{"LANGUAGE", "de:sv:en_GB:fi"}, {"LANG", "de_DE.UTF-8"}}, std::nullopt,
     Language::English},
    {"LANGUAGE with no catalog leaves it to the locale", {{"LANGUAGE", "de:sv"}, {"LANG", "en_GB.UTF-8"}},
     std::nullopt, Language::English},
    // gettext ignores LANGUAGE in the C locale, and so does the game.
    {"LANGUAGE in the C locale", {{"LANGUAGE", "en"}, {"LANG", "C"}}, std::nullopt, Language::Finnish},
    {"LANGUAGE with no locale", {{"LANGUAGE", "en"}}, std::nullopt, Language::Finnish},
    {"an English-like name that is not English", {{"LANG", "eo.UTF-8"}}, std::nullopt, Language::Finnish},
    {"the option over the environment", {{"LANG", "fi_FI.UTF-8"}}, "en", Language::English},
    {"the option for Finnish", {{"LANG", "en_GB.UTF-8"}}, "fi", Language::Finnish},
};

TEST(Language, ChosenFromTheOptionAndTheLocaleAsGettextReadsIt) {
    for (const LanguageCase& c : kCases) {
        // Like getenv, the lookup gives null for an unset name. The pointers it returns stay valid
        // because the strings belong to kCases, which outlives the call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(chooseLanguage(c.option, lookup), c.expected) << c.what;
    }
}

// Only the exact lower-case names match. Reducing en_GB.UTF-8 to en is therefore left to the
// reading of the environment.
TEST(Language, OnlyEnAndFiNameALanguage) {
    EXPECT_EQ(languageNamed("en"), Language::English);
    EXPECT_EQ(languageNamed("fi"), Language::Finnish);
    EXPECT_EQ(languageNamed("EN"), std::nullopt);
    EXPECT_EQ(languageNamed("en_GB"), std::nullopt);
    EXPECT_EQ(languageNamed(""), std::nullopt);
}

// An empty LANG counts as unset here too. LANGUAGE alone is enough for this question, although
// chooseLanguage passes over it when no locale is set.
TEST(Language, TheEnvironmentNamesALocaleWhenAnyOfTheFourIsSet) {
    const auto none = [](const char*) -> const char* { return nullptr; };
    const auto emptyLang = [](const char* name) -> const char* {
        return std::string_view(name) == "LANG" ? "" : nullptr;
    };
    const auto language = [](const char* name) -> const char* {
        return std::string_view(name) == "LANGUAGE" ? "en" : nullptr;
    };
    EXPECT_FALSE(environmentNamesLocale(none));
    EXPECT_FALSE(environmentNamesLocale(emptyLang));
    EXPECT_TRUE(environmentNamesLocale(language));
}

}  // namespace
}  // namespace torvo
