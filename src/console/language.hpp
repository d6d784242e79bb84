#pragma once

// The two languages the game speaks: Finnish, its own, and English beside
// it. Which one a player gets is decided here, from what the program was
// told and from the environment, the way gettext reads a locale.

#include <functional>
#include <optional>
#include <string_view>

namespace torvo {

enum class Language { Finnish, English };

// "en" or "fi", as an option names a language; anything else names none.
std::optional<Language> languageNamed(std::string_view name);
// The name of a language as languageNamed reads it.
std::string_view languageCode(Language language);

// The value of an environment variable, or null where it is not set: getenv
// on a real host, a table in a test.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The language of the messages as gettext would pick it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set names the locale, and a C or
// POSIX locale (or none) is the game's own Finnish. Any other locale lets
// LANGUAGE, a list of languages separated by colons, have its say: its
// first English or Finnish entry decides. Otherwise the locale's language
// does: English where it is English ("en", "en_GB.UTF-8"), Finnish for all
// the rest, which have no catalog. An option that names a language wins
// over all of it.
Language chooseLanguage(std::optional<std::string_view> option, const EnvironmentLookup& lookup);

// Whether the environment says anything about the language of messages,
// so that a host with a setting of its own (the Windows user's language)
// knows when to ask it.
bool environmentNamesLocale(const EnvironmentLookup& lookup);

}  // namespace torvo
