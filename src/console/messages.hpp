#pragma once

// The program's own messages, outside the game's screen, in the game's
// language: the command line's help and refusals, a log's refusals, the
// hosts' notices and errors, the page's notes that come from the game's
// side. Each stands in the code in Finnish, UTF-8, inside M_("..."), with
// %1$s, %2$s... where the arguments after it go, in any order the
// language needs:
//
//     error = M_("rivi %1$s: %2$s", std::to_string(line), reason);
//
// Its English is in po/en.po beside the scenes' texts: make pot adds the
// new text there with an empty msgstr, where its English is written with
// the same placeholders. tests/po fails, naming the text, until it is. The page carries only the messages of the files
// that torvo_embed_catalog in CMakeLists.txt names for it (a log's
// refusals); its own texts have their table in src/hosts/web/page_texts.js.

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "console/language.hpp"

namespace torvo {

// The message in the current language (setLanguage), UTF-8, its
// placeholders filled in. A message the catalog lacks stays Finnish.
std::string message(std::string_view finnish, std::initializer_list<std::string_view> arguments = {});

// A text with its placeholders %1$s to %9$s filled in from the arguments;
// "%%" is a percent sign. A scene fills its own texts with it too.
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> arguments);

// Writes a message (UTF-8) to standard output or error, as the host's
// writer has it (the terminal's character set, UTF-16 to a Windows
// console), else as it is.
void writeMessage(std::FILE* stream, std::string_view text);
using MessageWriter = void (*)(std::FILE* stream, std::string_view utf8);
void setMessageWriter(MessageWriter writer);
// The bytes as they are, written out at once: the writer of a host that
// sets none, and the last step of one that does.
void writeBytes(std::FILE* stream, std::string_view bytes);

// The catalog's English for a message, whatever the language.
std::optional<std::string_view> englishMessageOf(std::string_view finnish);

// The texts of a catalog as the build embeds it (cmake/embed_catalog.cmake),
// original to translation; the views point into the bytes.
using CompiledCatalog = std::unordered_map<std::string_view, std::string_view>;
CompiledCatalog readCompiledCatalog(const unsigned char* bytes, std::size_t size);

}  // namespace torvo

// A message of the program's, in the game's language, with its arguments.
#define M_(text, ...) ::torvo::message(text __VA_OPT__(, {__VA_ARGS__}))
// A message in a table, marked for the catalog and shown with message().
#define NM_(text) text
