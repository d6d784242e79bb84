#pragma once

// The English beside the Finnish. Every text a scene shows stands in the
// scene in Finnish, inside T("..."): in a Finnish game that is the text
// itself, checked for code page 437 like any "..."_cp; in an English game
// it is the text's English from the catalog (po/en.po), compiled into the
// program. xgettext finds the texts by these names (make pot).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/language.hpp"

namespace torvo {

// The text as the game's language has it, in code-page-437 bytes. A text
// the catalog lacks stays Finnish. The view lives as long as the program.
std::string_view translated(std::string_view finnish);

// A text with placeholders (%1$s, %2$s...) for what the scene fills in,
// in the game's language with the arguments where that language puts
// them: one line of a scene is one text, not pieces in Finnish order.
std::string translatedWith(std::string_view finnish, std::initializer_list<std::string_view> arguments);

// The same for a text whose English depends on where it stands: a key
// letter that means one thing at the card table and another at Jukka's.
std::string_view translatedIn(std::string_view context, std::string_view finnish);

// The catalog's English for a Finnish text, whatever the language of the
// game; a context, where given, comes first.
std::optional<std::string_view> englishOf(std::string_view finnish);
std::optional<std::string_view> englishOf(std::string_view context, std::string_view finnish);

}  // namespace torvo

// A Finnish text, shown in the game's language.
#define T(text) ::torvo::translated(text##_cp)
// The same in a context of the catalog's.
#define TC(context, text) ::torvo::translatedIn(context, text##_cp)
// A Finnish text with placeholders, filled in and shown in the game's
// language.
#define TF(text, ...) ::torvo::translatedWith(text##_cp, {__VA_ARGS__})
// A Finnish text in a table, marked for the catalog and looked up with
// translated() or translatedIn() where it is shown.
#define N_(text) text##_cp
#define NC_(context, text) text##_cp
