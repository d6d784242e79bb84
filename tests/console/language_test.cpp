/*
 * Checks how the game's language is picked from environment variables and from a name given as
 * text. The functions that read the environment take a lookup function, so the tests hand in their
 * own variables and do not depend on the machine they run on. One table drives chooseLanguage, a
 * second sets languageNamed beside languageAsked, and the last test asks whether the environment
 * names a locale at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "console/language.hpp"

namespace torvo {
namespace {

struct LanguageCase {
    const char* what;
    // A name missing from the map is an unset variable, and one with an empty value is set but
    // empty. The choice must treat the two alike.
    std::map<std::string, std::string> environment;
    Language expected;
};

constexpr auto kFinnish = Language::Finnish;
constexpr auto kEnglish = Language::English;

// clang-format off
const LanguageCase kCases[] = {
    {"nothing set", {}, kFinnish},
    {"an English LANG", {{"LANG", "en_GB.UTF-8"}}, kEnglish},
    {"plain en", {{"LANG", "en"}}, kEnglish},
    {"a Finnish LANG", {{"LANG", "fi_FI.UTF-8"}}, kFinnish},
    {"the C locale", {{"LANG", "C"}}, kFinnish},
    {"POSIX", {{"LC_ALL", "POSIX"}}, kFinnish},
    {"C.UTF-8 alone", {{"LANG", "C.UTF-8"}}, kFinnish},
    // glibc reads LANGUAGE in C.UTF-8 and the other C.* locales, but not in
    // plain C or POSIX.
    {"LANGUAGE in C.UTF-8", {{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, kEnglish},
    {"LANGUAGE in C.utf8 by LC_ALL", {{"LANGUAGE", "de:en_US"}, {"LC_ALL", "C.utf8"}}, kEnglish},
    {"LANGUAGE of neither in C.UTF-8", {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, kFinnish},
    {"LANGUAGE in the C locale", {{"LANGUAGE", "en"}, {"LANG", "C"}}, kFinnish},
    {"LANGUAGE in POSIX", {{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}}, kFinnish},
    {"LANGUAGE with no locale", {{"LANGUAGE", "en"}}, kFinnish},
    // A locale of neither language is English; one of Finland Finnish.
    {"Swedish of Sweden", {{"LANG", "sv_SE.UTF-8"}}, kEnglish},
    {"German", {{"LANG", "de_DE.UTF-8"}}, kEnglish},
    {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, kEnglish},
    {"a language alone", {{"LANG", "eo"}}, kEnglish},
    {"Swedish of Finland", {{"LANG", "sv_FI.UTF-8"}}, kFinnish},
    {"Swedish of Finland with a modifier", {{"LC_MESSAGES", "sv_FI@euro"}}, kFinnish},
    {"Northern Sami of Finland", {{"LANG", "se_FI"}}, kFinnish},
    {"English of Finland speaks English", {{"LANG", "en_FI.UTF-8"}}, kEnglish},
    {"an empty variable counts as unset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, kEnglish},
    {"LC_ALL before LC_MESSAGES before LANG", {{"LC_ALL", "fi_FI"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_GB"}},
     kFinnish},
    {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_GB"}, {"LANG", "fi_FI"}}, kEnglish},
    {"LANGUAGE before the locale", {{"LANGUAGE", "en"}, {"LANG", "fi_FI.UTF-8"}}, kEnglish},
    {"the first LANGUAGE with a catalog", {{"LANGUAGE", "de:sv:en_GB:fi"}, {"LANG", "de_DE.UTF-8"}},
     kEnglish},
    {"Finnish in LANGUAGE over a German locale", {{"LANGUAGE", "de:fi"}, {"LANG", "de_DE.UTF-8"}},
     kFinnish},
    {"LANGUAGE with no catalog leaves it to the locale", {{"LANGUAGE", "de:sv"}, {"LANG", "sv_FI.UTF-8"}},
     kFinnish},
};
// clang-format on

TEST(Language, ChosenFromTheOptionAndTheLocaleAsGettextReadsIt) {
    for (const LanguageCase& c : kCases) {
        // Answers as getenv does, with a null pointer for a name that is not set. Other pointers
        // lead into kCases, which outlives the call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        // One case traced: with LANGUAGE=de:sv and LANG=sv_FI.UTF-8, neither listed language has a
        // catalog, so the locale decides, and its territory FI gives Finnish.
        EXPECT_EQ(chooseLanguage(lookup), c.expected) << c.what;
    }
}

// A log names its language exactly; a player may spell it as a locale or a
// browser does.
TEST(Language, ALogNamesItsLanguageExactlyAndAPlayerInAnyCase) {
    // "EN" is nothing to languageNamed but English to languageAsked. "sv_FI" is nothing to both,
    // although as a locale it gives Finnish above: a name is not judged by its territory. "e" and
    // "english" fail too, so the language code must match as a whole.
    struct Case {
        std::string_view name;
        std::optional<Language> named;
        std::optional<Language> asked;
    };
    // clang-format off
    const Case cases[] = {
        {"en", kEnglish, kEnglish},
        {"fi", kFinnish, kFinnish},
        {"EN", std::nullopt, kEnglish},
        {"Fi", std::nullopt, kFinnish},
        {"en_GB", std::nullopt, kEnglish},
        {"en-US", std::nullopt, kEnglish},
        {"fi-FI", std::nullopt, kFinnish},
        {"fi_FI.UTF-8", std::nullopt, kFinnish},
        {"sv", std::nullopt, std::nullopt},
        {"sv_FI", std::nullopt, std::nullopt},
        {"english", std::nullopt, std::nullopt},
        {"e", std::nullopt, std::nullopt},
        {"-en", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(languageNamed(c.name), c.named) << c.name;
        EXPECT_EQ(languageAsked(c.name), c.asked) << c.name;
    }
}

TEST(Language, TheEnvironmentNamesALocaleWhenAnyOfTheFourIsSet) {
    const auto none = [](const char*) -> const char* { return nullptr; };
    const auto emptyLang = [](const char* name) -> const char* {
        // Compared as a string_view, since == on two character pointers would compare addresses.
        return std::string_view(name) == "LANG" ? "" : nullptr;
    };
    const auto language = [](const char* name) -> const char* {
        return std::string_view(name) == "LANGUAGE" ? "en" : nullptr;
    };
    EXPECT_FALSE(environmentNamesLocale(none));
    EXPECT_FALSE(environmentNamesLocale(emptyLang));
    // LANGUAGE alone is enough here, although chooseLanguage gives Finnish for LANGUAGE=en without
    // a locale: this function tells whether something is set, not which language follows.
    EXPECT_TRUE(environmentNamesLocale(language));
}

}  // namespace
}  // namespace torvo
