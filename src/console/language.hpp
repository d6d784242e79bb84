#pragma once

// The two languages the game speaks: Finnish, its own, and English beside
// it. Which one a player gets is decided here, from what the program was
// told and from the environment, the way gettext reads a locale; the page
// decides the same way from the browser's languages (page_texts.js).

#include <functional>
#include <optional>
#include <string_view>

namespace torvo {

enum class Language { Finnish, English };

// The language of the games from now on, and of the program's messages;
// Finnish until told otherwise.
void setLanguage(Language language);
Language currentLanguage();

// "en" or "fi", exactly, as a log names its language; anything else names
// none.
std::optional<Language> languageNamed(std::string_view name);
// A language as a player asks for it (--lang, the page's ?lang=): "en" or
// "fi" in any case, alone or as a locale or a browser spells it ("EN",
// "en_GB", "fi-FI").
std::optional<Language> languageAsked(std::string_view name);
// The name of a language as languageNamed reads it.
std::string_view languageCode(Language language);

// The value of an environment variable, or null where it is not set: getenv
// on a real host, a table in a test.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The language of the messages as glibc's gettext would pick it: the first
// of LC_ALL, LC_MESSAGES and LANG that is set names the locale, and a plain
// C or POSIX locale (or none) is the game's own Finnish. Any other locale,
// C.UTF-8 included, lets LANGUAGE, a list of languages separated by colons,
// have its say: its first English or Finnish entry decides. Otherwise the
// locale does: a C.* locale is Finnish, an English or Finnish one speaks its
// language, one of Finland (sv_FI) Finnish, and any other (de_DE, ja_JP)
// English, which its player more likely reads. (--lang, where it is given,
// wins over all of it where the options are read.)
Language chooseLanguage(const EnvironmentLookup& lookup);

// Whether the environment says anything about the language of messages,
// so that a host with a setting of its own (the Windows user's language)
// knows when to ask it.
bool environmentNamesLocale(const EnvironmentLookup& lookup);

}  // namespace torvo
