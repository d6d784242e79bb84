// The game on terminals other than a UTF-8 xterm: an 8-bit Latin-1
// terminal, the terminals that terminfo describes (and one it does not),
// one that cannot move its cursor, and a terminal larger than the game.

#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"

namespace torvo::testing {
namespace {

constexpr const char* kLatin1Locale = "fi_FI.ISO-8859-1";

bool localeInstalled(const char* name) {
    const locale_t found = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (found == static_cast<locale_t>(nullptr)) return false;
    freelocale(found);
    return true;
}

// The header bar in a set without a full block: blanks on light blue.
bool headerBarAsBlanks(const VtermScreen& screen) {
    for (int column = 1; column <= 80; ++column) {
        if (!isBlank(screen, 1, column) || screen.background(1, column) != color::kLightBlue) return false;
    }
    return true;
}

TEST(TerminalKinds, ALatin1TerminalGetsLatin1AndNoC1Control) {
    if (!localeInstalled(kLatin1Locale)) {
        GTEST_SKIP() << "the locale " << kLatin1Locale << " is not installed; as root, make test makes it with "
                     << "localedef -i fi_FI -f ISO-8859-1 " << kLatin1Locale;
    }
    PtyGame game({.lang = kLatin1Locale, .charset = PtyGame::Charset::Latin1});
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) {
        return game.hasText(13, 59, "v 1.2") && headerBarAsBlanks(screen);
    })) << game.diagnostics();
    // The logo keeps its shape: its blocks are blanks on its ink colour, its
    // half blocks the nearest glyphs the set has, in that colour.
    const VtermScreen& screen = game.screen();
    int inked = 0;
    for (int row = 10; row <= 13; ++row) {
        for (int column = 20; column <= 56; ++column) {
            const char32_t glyph = screen.glyph(row, column);
            if (isBlank(screen, row, column)) {
                if (screen.background(row, column) == color::kLightBlue) ++inked;
                continue;
            }
            EXPECT_TRUE(glyph == U'¯' || glyph == U'_') << "row " << row << ", column " << column;
            EXPECT_EQ(screen.foreground(row, column), color::kLightBlue);
        }
    }
    EXPECT_GT(inked, 20);

    game.type(" ");
    ASSERT_TRUE(game.waitForText(10, 25, "Mikä sinun nimesi on?")) << game.diagnostics();
    // Keys come in the same set: Ä and ö as the bytes 0xC4 and 0xF6.
    game.type("\xC4\xF6");
    ASSERT_TRUE(game.waitForText(11, 25, "Äö")) << game.diagnostics();
    EXPECT_EQ(game.screen().foreground(11, 25), color::kLightGreen);
    // An 8-bit CSI (Ctrl+Left as a terminal in 8-bit mode sends it) is
    // swallowed whole, its final letter with it.
    game.type(
        "\x9B"
        "1;5D"
        "x");
    ASSERT_TRUE(game.waitForText(11, 25, "Äöx ")) << game.diagnostics();
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));

    const std::string& output = game.output();
    const auto c1 = std::find_if(output.begin(), output.end(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x80 && value <= 0x9F;
    });
    EXPECT_EQ(c1, output.end()) << "a C1 control at byte " << (c1 - output.begin()) << " of " << output.size();
    EXPECT_NE(output.find("Mik\xE4"), std::string::npos) << "ä as the Latin-1 byte";
}

// In any other set the game is plain ASCII, with a stand-in for each
// letter and glyph that ASCII lacks. The locale need not be installed: its
// name says its set.
TEST(TerminalKinds, AnyOtherSetGetsPlainAscii) {
    PtyGame game({.lang = "ru_RU.KOI8-R", .arguments = {"--lang", "fi"}});
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) {
        return game.hasText(13, 59, "v 1.2") && headerBarAsBlanks(screen);
    })) << game.diagnostics();
    game.type(" ");
    ASSERT_TRUE(game.waitForText(10, 25, "Mika sinun nimesi on?")) << game.diagnostics();
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));
    const std::string& output = game.output();
    const auto high =
        std::find_if(output.begin(), output.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
    EXPECT_EQ(high, output.end()) << "a byte past ASCII at " << (high - output.begin()) << " of " << output.size();
}

// The program's own messages on standard error come in the terminal's set
// too: a refused command line of the Finnish game, in ASCII.
TEST(TerminalKinds, TheMessagesComeInTheTerminalsSet) {
    PtyGame game({.lang = "ru_RU.KOI8-R", .arguments = {"--lang", "fi", "--bogus"}});
    ASSERT_TRUE(endsWithStatus(game, 2));
    EXPECT_EQ(game.errorText(),
              "torvo: tuntematon valitsin '--bogus'\n"
              "kaytto: torvo [--lang en|fi] [--record|--replay|--continue TIEDOSTO]\n"
              "        torvo --help | --version\n"
              "Kokeile 'torvo --help'.\n");
}

// In GB18030 a character's later bytes may be digits or letters: each
// character is read whole, ä as ä, and one that code page 437 lacks types
// nothing at all. The locale need not be installed: its name says its set.
TEST(TerminalKinds, AMultibyteSetTypesWholeCharactersOnly) {
    PtyGame game({.lang = "zh_CN.GB18030", .arguments = {"--lang", "fi"}});
    ASSERT_TRUE(game.waitForText(13, 59, "v 1.2")) << game.diagnostics();
    game.type(" ");
    ASSERT_TRUE(game.waitForText(10, 25, "Mika sinun nimesi on?")) << game.diagnostics();
    // ä is 81 30 8A 31, with the digits 0 and 1 inside; 丂 is 81 40, with @.
    game.type("V\x81\x30\x8A\x31\x81\x40x\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Vax.")) << game.diagnostics();
}

// The control sequences of the output: the parameters and the final byte
// of each CSI, with its intermediates.
std::vector<std::string> controlSequences(const std::string& output) {
    std::vector<std::string> sequences;
    for (std::size_t at = output.find("\x1b["); at != std::string::npos; at = output.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < output.size() && (output[end] < 0x40 || output[end] > 0x7E)) ++end;
        if (end < output.size()) sequences.push_back(output.substr(at + 2, end - at - 1));
    }
    return sequences;
}

struct TermCase {
    const char* term;
    std::optional<int> headerColor;  // the header bar's foreground; none in monochrome
    bool headerBold;
    // Finals (with intermediates) of sequences the entry has no capability for.
    std::vector<std::string> forbidden;
};

// Each terminal gets only the moves, modes and colours its entry declares,
// and the game plays the same on it.
TEST(TerminalKinds, EachTerminalGetsWhatItsEntryDeclares) {
    // clang-format off
    const TermCase cases[] = {
        {"xterm-256color", color::kLightBlue, false, {}},
        // The entry says eight colours, the terminals show sixteen.
        {"xterm", color::kLightBlue, false, {}},
        {"screen", color::kLightBlue, false, {}},
        {"tmux", color::kLightBlue, false, {}},
        // The Linux console's bright colours are its bold ones.
        {"linux", color::kBlue, true, {" q"}},
        // No colours, no shapes, no CHA, VPA, CNL, CPL or SU.
        {"vt100", std::nullopt, false, {" q", "G", "d", "E", "F", "S"}},
        {"no-such-terminal", color::kLightBlue, false, {}},
        // TERM unset: as an xterm.
        {"", color::kLightBlue, false, {}},
    };
    // clang-format on
    for (const TermCase& row : cases) {
        SCOPED_TRACE(row.term);
        PtyGame game({.term = row.term});
        ASSERT_TRUE(reachNamePrompt(game));
        ASSERT_TRUE(game.waitFor([](const VtermScreen& screen) { return screen.glyph(1, 80) == U'█'; }))
            << game.diagnostics();
        const VtermScreen& screen = game.screen();
        EXPECT_EQ(screen.foreground(1, 1), row.headerColor) << game.diagnostics();
        EXPECT_EQ(screen.cell(1, 1).bold, row.headerBold);
        EXPECT_TRUE(game.hasText(2, 24, "Torvon on tehnyt Ossian Hakonen"));

        game.type("Ville");
        ASSERT_TRUE(game.waitForText(11, 25, "Ville")) << game.diagnostics();
        game.type("\x03");
        const auto status = game.waitForExit();
        ASSERT_TRUE(status) << game.diagnostics();

        for (const std::string& sequence : controlSequences(game.output())) {
            const bool colour = sequence.back() == 'm' && sequence != "0m" && sequence != "m";
            if (!row.headerColor) {
                EXPECT_FALSE(colour) << "ESC [ " << sequence;
            }
            for (const std::string& final : row.forbidden) {
                EXPECT_FALSE(sequence.ends_with(final) && sequence.find_first_of("?") == std::string::npos)
                    << "ESC [ " << sequence;
            }
            // SGR 90-97 only where sixteen colours show.
            if (row.headerBold && colour) {
                EXPECT_EQ(sequence.find('9'), std::string::npos) << "ESC [ " << sequence;
            }
        }
    }
}

// A terminal that cannot move its cursor is refused before anything is
// written, with one line that says what the game needs.
// The line names TERM, but only in printable ASCII.
TEST(TerminalKinds, ATerminalWithoutCursorAddressingIsRefused) {
    for (const char* term : {"dumb",
                             "dumb-\x1b[2J\x9b"
                             "2J"}) {
        SCOPED_TRACE(term);
        PtyGame game({.term = term, .arguments = {"--lang", "en"}});
        const auto status = game.waitForExit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->exited() && status->exitCode() == 1) << status->describe();
        const std::string& error = game.errorText();
        EXPECT_TRUE(error.starts_with("torvo: ")) << error;
        EXPECT_NE(error.find("cursor addressing"), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_TRUE(std::all_of(error.begin(), error.end() - 1, [](char byte) { return byte >= 0x20 && byte < 0x7F; }))
            << error;
        EXPECT_EQ(game.output(), "");
        EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));
    }
}

bool blackOutside(const VtermScreen& screen) {
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = row <= 25 ? 81 : 1; column <= screen.columns(); ++column) {
            if (screen.background(row, column) != color::kBlack) return false;
        }
    }
    return true;
}

// On a terminal larger than the game everything outside its 80×25 is
// black as well, at the start, after a resize and after the end, whether
// an erase paints in the current background (xterm) or not (screen).
TEST(TerminalKinds, ALargerTerminalIsBlackOutsideTheGame) {
    for (const char* term : {"xterm-256color", "screen"}) {
        SCOPED_TRACE(term);
        PtyGame game({.rows = 30, .columns = 100, .term = term});
        ASSERT_TRUE(reachNamePrompt(game));
        EXPECT_TRUE(game.waitFor(blackOutside)) << game.diagnostics();
        game.resize(35, 110);
        EXPECT_TRUE(game.waitFor([&](const VtermScreen& screen) {
            return blackOutside(screen) && game.hasText(10, 25, "Mikä sinun nimesi on?");
        })) << game.diagnostics();
        game.type("\x03");
        const auto status = game.waitForExit();
        ASSERT_TRUE(status) << game.diagnostics();
        EXPECT_TRUE(blackOutside(game.screen())) << game.diagnostics();
    }
}

// A frame is one synchronized update, and the shown cursor stays hidden
// until the frame is painted.
TEST(TerminalKinds, AFrameGoesOutAsOnePicture) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    const std::string& output = game.output();
    const std::size_t prompt = output.find("Mik");
    ASSERT_NE(prompt, std::string::npos);
    const std::size_t begin = output.rfind("\x1b[?2026h", prompt);
    const std::size_t end = output.find("\x1b[?2026l", prompt);
    ASSERT_NE(begin, std::string::npos) << "the prompt's frame is no synchronized update";
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(output.find("\x1b[?2026", begin + 1), end) << "one update, not two";
    const std::string frame = output.substr(begin, end - begin);
    const std::size_t shown = frame.rfind("\x1b[?25h");
    ASSERT_NE(shown, std::string::npos) << "the cursor is shown at the end of the frame";
    EXPECT_GT(shown, frame.rfind("nimesi on?")) << "not before the text is painted";
    EXPECT_EQ(frame.find("\x1b[?25h"), shown);
}

}  // namespace
}  // namespace torvo::testing
