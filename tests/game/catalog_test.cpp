// The catalog as the program carries it: every text of the template
// (po/torvo.pot, extracted from the scenes and the program's messages) has
// its English compiled in,
// the same English as po/en.po holds, and a Finnish game shows the
// Finnish itself.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "console/messages.hpp"
#include "game/translation.hpp"

namespace torvo {
namespace {

struct Entry {
    std::string context;  // empty: none
    std::string text;     // UTF-8, as the file has it
    std::string translation;
    bool message = false;  // one of the program's own messages
};

std::string unquoted(const std::string& line, std::size_t start) {
    std::string out;
    for (std::size_t i = line.find('"', start) + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            out.push_back(line[i] == 'n' ? '\n' : line[i]);
        } else {
            out.push_back(line[i]);
        }
    }
    return out;
}

// The entries of a PO file, the header left out. A text of many lines
// goes on in strings of their own under its msgid or msgstr.
std::vector<Entry> readCatalogFile(const std::string& path) {
    std::ifstream file(path);
    std::vector<Entry> entries;
    Entry entry;
    std::string* last = nullptr;
    const auto finish = [&] {
        if (!entry.text.empty()) entries.push_back(entry);
        entry = Entry {};
        last = nullptr;
    };
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("#: ")) {
            if (!entry.translation.empty() || last == &entry.translation) finish();
            entry.message =
                line.find("src/hosts/") != std::string::npos || line.find("src/console/") != std::string::npos ||
                line.find("src/replay/") != std::string::npos || line.find("src/desktop/") != std::string::npos;
        }
        if (line.starts_with("msgctxt ")) entry.context = unquoted(line, 7);
        if (line.starts_with("msgid ")) {
            entry.text = unquoted(line, 5);
            last = &entry.text;
        }
        if (line.starts_with("msgstr ")) {
            entry.translation = unquoted(line, 6);
            last = &entry.translation;
        }
        if (line.starts_with("\"") && last != nullptr) last->append(unquoted(line, 0));
        if (line.empty()) finish();
    }
    finish();
    return entries;
}

// A UTF-8 text in code page 437, or nothing where a character is missing.
std::optional<std::string> cp437Of(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t codePoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        const auto byte = cp437FromUnicode(codePoint);
        if (!byte) return std::nullopt;
        out.push_back(static_cast<char>(*byte));
        i += length;
    }
    return out;
}

TEST(Catalog, EveryTextOfTheTemplateHasTheEnglishOfTheCatalogCompiledIn) {
    const std::vector<Entry> template_ = readCatalogFile(TORVO_PO_DIR "/torvo.pot");
    std::map<std::pair<std::string, std::string>, std::string> english;
    for (const Entry& entry : readCatalogFile(TORVO_PO_DIR "/en.po")) {
        english[{entry.context, entry.text}] = entry.translation;
    }
    ASSERT_GT(template_.size(), 200u) << "the template holds the texts of every scene";
    std::size_t messages = 0;
    for (const Entry& entry : template_) {
        SCOPED_TRACE(entry.context + " " + entry.text);
        // The program's messages are compiled in as UTF-8.
        if (entry.message) {
            ++messages;
            const auto compiled = englishMessageOf(entry.text);
            ASSERT_TRUE(compiled) << "no English compiled in";
            EXPECT_EQ(*compiled, (english[{entry.context, entry.text}]));
            continue;
        }
        const auto finnish = cp437Of(entry.text);
        ASSERT_TRUE(finnish);
        const auto compiled = entry.context.empty() ? englishOf(*finnish) : englishOf(entry.context, *finnish);
        ASSERT_TRUE(compiled) << "no English compiled in";
        EXPECT_FALSE(compiled->empty());
        EXPECT_EQ(std::optional<std::string>(std::string(*compiled)), cp437Of(english[{entry.context, entry.text}]));
    }
    EXPECT_GT(messages, 40u) << "the template holds the program's messages";
}

TEST(Catalog, AFinnishGameShowsTheFinnishAndAnEnglishGameItsEnglish) {
    setLanguage(Language::Finnish);
    const std::string_view home = T("Olet kotonasi. Mitä teet?");
    EXPECT_EQ(home, "Olet kotonasi. Mitä teet?"_cp);
    EXPECT_EQ(TC("card table key", "S"), "S");
    setLanguage(Language::English);
    EXPECT_EQ(T("Olet kotonasi. Mitä teet?"), "You're at home. What now?");
    // The same letter in two places, two English letters.
    EXPECT_EQ(TC("card table key", "S"), "H");
    EXPECT_EQ(TC("Jukka's key", "s"), "c");
    // A text the catalog lacks stays as it is.
    EXPECT_EQ(translated("Ossian"), "Ossian");
    setLanguage(Language::Finnish);
}

// A message's arguments go where its language puts them, in any order.
TEST(Catalog, AMessageFillsItsPlaceholdersInTheOrderOfItsLanguage) {
    setLanguage(Language::Finnish);
    EXPECT_EQ(M_("rivi %1$s: %2$s", "3", "loki on tyhjä"), "rivi 3: loki on tyhjä");
    EXPECT_EQ(message("%2$s ennen %1$s, 100 %%", {"a", "b"}), "b ennen a, 100 %");
    EXPECT_EQ(message("%3$s puuttuu", {"a"}), " puuttuu");
    setLanguage(Language::English);
    EXPECT_EQ(M_("rivi %1$s: %2$s", "3", "the log is empty"), "line 3: the log is empty");
    EXPECT_EQ(M_("Torvo tarvitsee vähintään 80×25 merkin päätteen."),
              "Torvo needs a terminal of at least 80×25 characters.");
    // A message the catalog lacks stays Finnish.
    EXPECT_EQ(M_("ei luettelossa %1$s", "x"), "ei luettelossa x");
    setLanguage(Language::Finnish);
}

}  // namespace
}  // namespace torvo
