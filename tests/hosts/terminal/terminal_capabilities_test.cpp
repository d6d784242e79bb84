#include "hosts/terminal/terminal_capabilities.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/terminal/terminal_environment.hpp"

namespace torvo {
namespace {

struct EntryCase {
    const char* term;
    TerminalCapabilities expected;
};

// The entries of the terminals the game is played on, as this machine's
// terminfo database has them.
TEST(TerminalCapabilitiesTest, FromTheTerminfoEntries) {
    // clang-format off
    const EntryCase cases[] = {
        {"xterm-256color", {}},
        // Eight colours in the entry, sixteen on the screen.
        {"xterm", {}},
        {"screen", {.backgroundErase = false}},
        {"tmux", {.backgroundErase = false}},
        {"linux", {.scrollUp = false, .colors = ColorSupport::Bold, .cursorShapes = CursorShapes::LinuxConsole}},
        {"vt100",
         {.columnAddress = false,
          .rowAddress = false,
          .lineMoves = false,
          .scrollUp = false,
          .cursorVisibility = false,
          .backgroundErase = false,
          .colors = ColorSupport::None,
          .cursorShapes = CursorShapes::None}},
        {"dumb", {.cursorAddressing = false}},
        // Unknown to terminfo, or TERM unset: an xterm.
        {"no-such-terminal", {}},
        {"", {}},
    };
    // clang-format on
    for (const EntryCase& row : cases) {
        SCOPED_TRACE(row.term);
        const auto entry = readTerminfo(row.term, STDERR_FILENO);
        const TerminalCapabilities found = capabilitiesOf(row.term, entry, Charset::Utf8);
        if (row.expected.cursorAddressing) {
            EXPECT_EQ(found, row.expected);
        } else {
            EXPECT_FALSE(found.cursorAddressing);
        }
    }
}

// A printer's entry, compiled here: terminfo knows it but will not set it
// up, and the game refuses it as a terminal without cursor addressing.
TEST(TerminalCapabilitiesTest, AHardcopyTerminalHasNoCursorAddressing) {
    char folder[] = "/tmp/torvo-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string source = std::string(folder) + "/printer.src";
    {
        std::ofstream entry(source);
        entry << "torvo-printer|a printing terminal,\n\tcols#132, hc, os,\n";
    }
    const std::string compile = "tic -x -o " + std::string(folder) + " " + source + " 2>/dev/null";
    if (std::system(compile.c_str()) != 0) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "no tic to compile the entry with";
    }
    setenv("TERMINFO", folder, 1);
    const auto entry = readTerminfo("torvo-printer", STDERR_FILENO);
    unsetenv("TERMINFO");
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(entry) << "known to terminfo";
    EXPECT_FALSE(capabilitiesOf("torvo-printer", entry, Charset::Utf8).cursorAddressing);
}

// Entries made up to show the rules one at a time.
TEST(TerminalCapabilitiesTest, WhatAnEntryMustSay) {
    TerminfoEntry ansi;
    ansi.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
    ansi.setForeground = "\x1b[3%p1%dm";
    ansi.colors = 256;

    TerminfoEntry other = ansi;
    other.cursorAddress = "\x1b=%p1%' '%+%c%p2%' '%+%c";  // not ECMA-48
    EXPECT_FALSE(capabilitiesOf("adm3a", other, Charset::Utf8).cursorAddressing);

    TerminfoEntry noSetForeground = ansi;
    noSetForeground.setForeground.clear();
    EXPECT_EQ(capabilitiesOf("odd", noSetForeground, Charset::Utf8).colors, ColorSupport::None);

    TerminfoEntry eight = ansi;
    eight.colors = 8;
    EXPECT_EQ(capabilitiesOf("ansi", eight, Charset::Utf8).colors, ColorSupport::Bold);
    EXPECT_EQ(capabilitiesOf("rxvt-unicode", eight, Charset::Utf8).colors, ColorSupport::Sixteen);
    EXPECT_EQ(capabilitiesOf("xtermish", eight, Charset::Utf8).colors, ColorSupport::Bold) << "not of the family";

    const TerminalCapabilities bare = capabilitiesOf("ansi", ansi, Charset::Latin1);
    EXPECT_TRUE(bare.cursorAddressing);
    EXPECT_FALSE(bare.relativeMoves);
    EXPECT_FALSE(bare.scrollRegion);
    EXPECT_EQ(bare.cursorShapes, CursorShapes::None);
    EXPECT_EQ(bare.charset, Charset::Latin1);
}

}  // namespace
}  // namespace torvo
