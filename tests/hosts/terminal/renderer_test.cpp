/*
 * Checks that the bytes a Renderer sends make a terminal show the model Screen. Tests change a
 * Screen, render it for a given cursor shape, feed the bytes to an emulated terminal, and compare
 * the emulator's cells, cursor and scrolled-off rows with the model. The renderer sends
 * differences from the frame it sent before, so its output has to reach the same emulator frame
 * after frame, in order; forget() and leave() make it start over. Other checks read the bytes
 * themselves: which sequences occur, how long the output is, and whether a control byte slips
 * through. The capability tests repeat this for terminals with fewer sequences, colours or glyphs,
 * mostly judging a run of frames against one fresh paint.
 */
#include "hosts/terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "hosts/terminal/charset.hpp"
#include "vterm/vterm_expect.hpp"
#include "vterm/vterm_screen.hpp"

namespace torvo {
namespace {

using testing::VtermCursorShape;
using testing::VtermScreen;

// The emulator shows the frame: every cell of the 80×25 corner holds the
// glyph of the model's byte in the model's colour on black, in plain type.
// A blank's foreground cannot be seen and is not compared.
::testing::AssertionResult showsFrame(const VtermScreen& terminal, const Screen& screen) {
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const Cell& wanted = screen.cell(row, column);
            // The colours read back are optional, and empty means the terminal's own default. An
            // empty background therefore differs from the model's 0, and a cell the renderer left
            // in default colours fails here even if it would look black.
            const testing::VtermCell shown = terminal.cell(row, column);
            // A blank shows no ink, so its foreground is not part of what a
            // terminal shows; the renderer need not send it.
            const bool blank = wanted.character == ' ' || wanted.character == 0 || wanted.character == 255;
            if (shown.glyph != glyphOf(wanted.character) || (!blank && shown.foreground != wanted.foreground) ||
                shown.background != wanted.background || shown.bold || shown.reverse || shown.underline ||
                shown.blink) {
                std::ostringstream message;
                // The glyph is printed in hex and everything after it in decimal. A colour shown
                // as -1 is the terminal's default, not a number of the game.
                message << "row " << row << ", column " << column << " shows U+" << std::hex
                        << static_cast<unsigned>(shown.glyph) << std::dec << " in " << shown.foreground.value_or(-1)
                        << " on " << shown.background.value_or(-1) << (shown.bold ? " bold" : "")
                        << "; the model has byte " << static_cast<int>(wanted.character) << " in "
                        << static_cast<int>(wanted.foreground) << " on " << static_cast<int>(wanted.background) << "\n"
                        << terminal.dump();
                return ::testing::AssertionFailure() << message.str();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Nothing in the output but sequences that start with ESC and UTF-8 glyphs:
// no other C0 control, no DEL, no C1 control on its own or encoded.
::testing::AssertionResult onlySequencesAndGlyphs(std::string_view out) {
    // The position reported is where the sequence or character starts, not the byte inside it that
    // broke the rule.
    const auto fail = [&out](std::size_t at, const char* what) {
        return ::testing::AssertionFailure() << what << " at byte " << at << " of " << out.size();
    };
    // The loop head does not advance: each branch either steps i past one whole sequence or
    // character, or returns a failure.
    for (std::size_t i = 0; i < out.size();) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte == 0x1B) {
            if (i + 1 >= out.size()) return fail(i, "a lone ESC");
            // ESC D, which moves down a line and scrolls at the bottom margin, is the one two-byte
            // sequence let through. Anything else after ESC must be a CSI.
            if (out[i + 1] == 'D') {
                i += 2;
                continue;
            }
            if (out[i + 1] != '[') return fail(i, "an ESC that starts no CSI");
            // Parameter and intermediate bytes lie in 0x20 to 0x3F and the final byte in 0x40 to
            // 0x7E. In ESC [ 4 space q the scan passes the 4 and the space, and stops at q.
            std::size_t k = i + 2;
            while (k < out.size() && static_cast<unsigned char>(out[k]) >= 0x20 &&
                   static_cast<unsigned char>(out[k]) <= 0x3F) {
                ++k;
            }
            if (k >= out.size() || static_cast<unsigned char>(out[k]) < 0x40 ||
                static_cast<unsigned char>(out[k]) > 0x7E) {
                return fail(i, "an unfinished CSI");
            }
            i = k + 1;
        } else if (byte < 0x20 || byte == 0x7F) {
            return fail(i, "a control byte");
        } else if (byte < 0x80) {
            ++i;
        } else {
            // The high bits of the first byte give the length: 0xE2 & 0xF0 is 0xE0, so three
            // bytes. A continuation byte such as 0x94 in this place matches no pattern and gives
            // 0.
            const std::size_t length = (byte & 0xE0) == 0xC0   ? 2
                                       : (byte & 0xF0) == 0xE0 ? 3
                                       : (byte & 0xF8) == 0xF0 ? 4
                                                               : 0;
            if (length == 0 || i + length > out.size()) return fail(i, "a byte that starts no UTF-8 character");
            // The shift leaves just the payload bits of the first byte: 0x1F for two bytes, 0x0F
            // for three, 0x07 for four.
            char32_t codePoint = byte & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(out[i + k]);
                if ((next & 0xC0) != 0x80) return fail(i, "a broken UTF-8 character");
                codePoint = (codePoint << 6) | (next & 0x3F);
            }
            // The bytes C2 9B are well-formed UTF-8, but decode to 0x02 << 6 | 0x1B = 0x9B, which
            // a terminal may take for a CSI. Looking at single bytes would not find it.
            if (codePoint >= 0x80 && codePoint <= 0x9F) return fail(i, "an encoded C1 control");
            i += length;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every byte in every colour, control range included.
Screen everyByteScreen() {
    Screen screen;
    // These are 1792 characters, at 80 to a row 22 full rows and 32 more, so the text ends before
    // the bottom of the screen.
    for (int i = 0; i < 256 * 7; ++i) {
        screen.setForeground(i % 16);
        screen.writeCharacter(static_cast<std::uint8_t>(i % 256));
    }
    return screen;
}

// Keeps one renderer and one emulator together for a whole test, so that each show() after the
// first sends a difference and applies it to what the emulator already holds. A test that renders
// without feeding the result leaves the emulator behind what the renderer believes is shown; the
// tests here do so only when the output is expected to be empty or is the last of the test.
class RendererTest : public ::testing::Test {
protected:
    // Returns the bytes after feeding them, so a test can check both the picture and what it cost
    // to send.
    std::string show(const Screen& screen, CursorShape cursor = CursorShape::Hidden) {
        std::string out = renderer.render(screen, cursor);
        terminal.feed(out);
        return out;
    }

    Renderer renderer;
    VtermScreen terminal;
};

// The emulator has to tell apart what the renderer tests depend on.
TEST(VtermScreenTest, ReadsBrightColoursShapesAndAnswers) {
    VtermScreen terminal;
    // The emulator reports colours in the game's numbering, so SGR 97 reads as 15 and SGR 31 as 4.
    // After SGR 0 the foreground is empty rather than a number. Bold stays a flag of its own: 1;31
    // gives 4 and bold, not 12.
    terminal.feed("\x1b[97;40mA\x1b[37mB\x1b[91mC\x1b[0mD\x1b[1;31mE");
    EXPECT_EQ(terminal.cell(1, 1).foreground, 15);
    EXPECT_EQ(terminal.cell(1, 1).background, 0);
    EXPECT_EQ(terminal.cell(1, 2).foreground, 7);
    EXPECT_EQ(terminal.cell(1, 3).foreground, 12);  // bright red is the game's light red
    EXPECT_EQ(terminal.cell(1, 4).foreground, std::nullopt);
    EXPECT_EQ(terminal.cell(1, 5).foreground, 4);
    EXPECT_TRUE(terminal.cell(1, 5).bold);
    EXPECT_TRUE(testing::textAt(terminal, 1, 1, "ABCDE"));
    // With a colour given, textAt wants the whole text in it. Only the A is 15 here; the B is 7
    // and the C is 12.
    EXPECT_FALSE(testing::textAt(terminal, 1, 1, "ABC", 15));

    terminal.feed("\x1b[4 q\x1b[?25l");
    EXPECT_EQ(terminal.cursorShape(), VtermCursorShape::Underline);
    EXPECT_FALSE(terminal.cursorVisible());
    // ESC [ 5 n asks the terminal for its status, and the answer ESC [ 0 n is collected for
    // takeOutput below. This checks that the emulator answers and does not just swallow the
    // request.
    terminal.feed("\x1b[2 q\x1b[?25h\x1b[?4c\x1b[5n");
    EXPECT_EQ(terminal.cursorShape(), VtermCursorShape::Block);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.linuxCursorType(), 4);
    EXPECT_EQ(terminal.takeOutput(), "\x1b[0n");
    EXPECT_TRUE(terminal.unrecognised().empty());
}

TEST_F(RendererTest, FirstFramePaintsEveryCellOverWhatTheTerminalHeld) {
    VtermScreen large(30, 100);
    std::string garbage;
    // Fills the whole terminal with bold, reversed, coloured signs and leaves those attributes
    // switched on. The first frame has to reset them itself, or its own glyphs would come out bold
    // and reversed.
    for (int row = 1; row <= 30; ++row)
        garbage += "\x1b[" + std::to_string(row) + "H\x1b[1;7;35;44m" + std::string(100, '#');
    large.feed(garbage);

    const Screen screen = everyByteScreen();
    const std::string out = renderer.render(screen, CursorShape::Hidden);
    large.feed(out);
    EXPECT_TRUE(showsFrame(large, screen));
    EXPECT_TRUE(onlySequencesAndGlyphs(out));
    EXPECT_TRUE(large.unrecognised().empty());
    EXPECT_EQ(large.scrolledOffRows(), 0);
    // Outside the 80×25 corner the old content is gone too.
    EXPECT_EQ(large.glyph(26, 1), 0U);
    // A glyph of 0 is a cell that was erased and not written since; a written blank would read as
    // a space.
    EXPECT_EQ(large.glyph(1, 81), 0U);
}

TEST_F(RendererTest, BlanksArePaintedNotErased) {
    const Screen blank;
    show(blank);
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            // An erased cell would read as 0, so a space here proves that the renderer wrote one.
            // The ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
            ASSERT_EQ(terminal.glyph(row, column), U' ') << row << "," << column;
            ASSERT_EQ(terminal.background(row, column), 0) << row << "," << column;
        }
    }
}

TEST_F(RendererTest, ColoursUseTheSixteenIndicesWithoutBold) {
    Screen screen;
    for (int color = 0; color < 16; ++color) {
        screen.setForeground(color);
        screen.writeText("X"_cp);
    }
    const std::string out = show(screen);
    EXPECT_TRUE(showsFrame(terminal, screen));
    // The game's colours in the terminal's own numbers: the old screens
    // counted blue first, SGR counts red first.
    const int sgrOfGameColor[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    // Colour 0 is not looked for as a sequence of its own; its cell is covered by showsFrame
    // above. As an example of the table, game colour 1 is blue and goes out as 34, and its bright
    // partner 9 as 94.
    for (int color = 1; color < 16; ++color) {
        EXPECT_NE(out.find("\x1b[" + std::to_string(sgrOfGameColor[color]) + "m"), std::string::npos) << color;
    }
    // Bold could go out alone or as the last of several parameters, so both spellings are searched
    // for. A renderer that made bright colours from bold would still show the right hues on many
    // terminals.
    EXPECT_EQ(out.find("\x1b[1m"), std::string::npos);
    EXPECT_EQ(out.find(";1m"), std::string::npos);
}

TEST_F(RendererTest, ColourIsSetOnlyWhereItChanges) {
    Screen screen;
    screen.setForeground(14);
    screen.moveCursor(3, 1);
    screen.writeText("Pankkiin menossa"_cp);
    show(screen);
    screen.setForeground(7);
    screen.moveCursor(10, 1);
    screen.writeText("yksi"_cp);
    screen.moveCursor(12, 1);
    screen.writeText("kaksi"_cp);
    const std::string out = show(screen);
    EXPECT_TRUE(showsFrame(terminal, screen));
    // Each SGR sequence ends in m, so counting that letter counts colour changes. This works
    // because the words new in the second frame, yksi and kaksi, have no m; a new word with one
    // would be counted as a colour.
    std::size_t colorChanges = 0;
    for (std::size_t at = out.find('m'); at != std::string::npos; at = out.find('m', at + 1)) ++colorChanges;
    // Light grey was the colour of the last cell painted before; the second
    // frame needs no colour at all.
    EXPECT_EQ(colorChanges, 0U) << out;
}

TEST_F(RendererTest, ControlBytesGoOutOnlyAsGlyphs) {
    Screen screen;
    for (int i = 0; i < Screen::kRows * Screen::kColumns; ++i) {
        screen.setForeground(i % 16);
        // The cycle of 33 runs through bytes 0 to 31 and then puts 127 where the space, 32, would
        // have come.
        screen.writeCharacter(static_cast<std::uint8_t>(i % 33 == 32 ? 127 : i % 33));
    }
    const std::string full = show(screen);
    EXPECT_TRUE(onlySequencesAndGlyphs(full));
    EXPECT_TRUE(showsFrame(terminal, screen));

    screen.moveCursor(24, 1);
    // The nine characters and the literal's closing zero make 10 bytes, so byte 0 is written too.
    // The bytes spell a clear, a line break, a backspace, a bell and a lone ESC, each of which
    // would do visible damage if it reached the terminal as it stands.
    screen.writeCharacters(std::string_view("\x1b[2J\r\n\x08\x07\x1b", 10));
    screen.lineEnd();
    const std::string diff = show(screen, CursorShape::Underline);
    EXPECT_TRUE(onlySequencesAndGlyphs(diff));
    EXPECT_TRUE(showsFrame(terminal, screen));
    // The picture alone would not give away a bell that got through, so the emulator's count is
    // checked as well.
    EXPECT_EQ(terminal.bells(), 0);
    EXPECT_TRUE(terminal.unrecognised().empty());
}

TEST_F(RendererTest, AnUnchangedFrameSendsNothing) {
    Screen screen = everyByteScreen();
    show(screen, CursorShape::Underline);
    // Rendered without feeding the emulator, which loses nothing as long as the output is empty.
    EXPECT_EQ(renderer.render(screen, CursorShape::Underline), "");
    // The colour for the next writing is part of the model but belongs to no cell yet, so changing
    // it must not cause output.
    screen.setForeground(12);
    EXPECT_EQ(renderer.render(screen, CursorShape::Underline), "");
}

TEST_F(RendererTest, ClearingInAnotherColourRepaintsOnlyTheInk) {
    Screen screen;
    screen.moveCursor(3, 1);
    screen.writeText("Olet kotonasi.");
    show(screen);
    // Colour 14 is not the one the first frame was painted in, so the clear changes the foreground
    // of cells all over the screen while only one row looks different. A move to row 3 takes 6
    // bytes and the 14 blanks bring it to 20, well inside the limit below; repainting the
    // recoloured blanks would take far more.
    screen.setForeground(14);
    screen.clear();
    const std::string out = show(screen);
    // Only the 14 letters go; the blanks that the clear recoloured do not.
    EXPECT_LT(out.size(), 30u);
    EXPECT_TRUE(showsFrame(terminal, screen));
}

TEST_F(RendererTest, SmallChangesCostFewBytes) {
    Screen screen = everyByteScreen();
    show(screen);

    screen.moveCursor(10, 40);
    // Writing in the cell's own colour makes the glyph the only difference. The move takes 8 bytes
    // and the letter 1, so the limit of 9 leaves no room for a colour sequence.
    screen.setForeground(screen.cell(10, 40).foreground);
    screen.writeCharacter('A');
    const std::string oneCell = show(screen);
    EXPECT_TRUE(showsFrame(terminal, screen));
    EXPECT_LE(oneCell.size(), 9U) << oneCell;  // ESC [ 1 0 ; 4 0 H A

    // Typing at a shown cursor: the glyph alone, the cursor walks on with it.
    Screen typing;
    typing.moveCursor(5, 10);
    // Replaces the frame of the other screen and puts the shown cursor at row 5, column 10. Only
    // because the terminal's cursor already stands there can the next frame be the bare glyph.
    show(typing, CursorShape::Underline);
    typing.writeCharacter('x');
    EXPECT_EQ(show(typing, CursorShape::Underline), "x");
    // Byte 148 is ö in code page 437. It goes out as two UTF-8 bytes but takes one column, so
    // after x and ö the cursor is on column 12.
    typing.writeCharacter(148);
    EXPECT_EQ(show(typing, CursorShape::Underline), "ö");
    EXPECT_TRUE(testing::cursorAt(terminal, 5, 12));

    // A word elsewhere in a new colour: one move, one colour, the glyphs;
    // the shown cursor is hidden while it is carried there and back, in
    // one synchronized update.
    typing.setForeground(10);
    typing.moveCursor(20, 30);
    typing.writeText("Mitä"_cp);
    typing.moveCursor(5, 12);
    const std::string word = show(typing, CursorShape::Underline);
    EXPECT_TRUE(showsFrame(terminal, typing));
    // Only the length is compared, 53 bytes with ä counting as two, so the renderer is free to use
    // other sequences as long as they cost no more.
    EXPECT_LE(word.size(),
              std::string("\x1b[?2026h\x1b[?25l\x1b[20;30H\x1b[92mMitä\x1b[5;12H\x1b[?25h\x1b[?2026l").size())
        << word;
}

TEST_F(RendererTest, CursorShapesVisibilityAndPlace) {
    Screen screen;
    screen.moveCursor(7, 20);
    show(screen, CursorShape::Hidden);
    EXPECT_FALSE(terminal.cursorVisible());

    show(screen, CursorShape::Underline);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.cursorShape(), VtermCursorShape::Underline);
    EXPECT_TRUE(testing::cursorAt(terminal, 7, 20));

    // The emulator knows no half block, so the game's HalfBlock is expected as the full block
    // shape.
    show(screen, CursorShape::HalfBlock);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.cursorShape(), VtermCursorShape::Block);

    // On the line-full column the cursor stands on column 80.
    screen.moveCursor(9, 71);
    // Ten digits from column 71 fill columns 71 to 80 and leave the model's cursor past the last
    // column, a place no terminal cursor can be.
    screen.writeText("0123456789"_cp);
    ASSERT_EQ(screen.cursorColumn(), Screen::kLineFullColumn);
    show(screen, CursorShape::HalfBlock);
    EXPECT_TRUE(testing::cursorAt(terminal, 9, 80));
    EXPECT_TRUE(showsFrame(terminal, screen));

    // Shape and visibility go out only when they change.
    screen.moveCursor(9, 1);
    // The cursor moves from column 80 to column 1 while shape and visibility stay, so only a move
    // is due.
    const std::string moved = show(screen, CursorShape::HalfBlock);
    EXPECT_EQ(moved.find(" q"), std::string::npos) << moved;
    EXPECT_EQ(moved.find("?25"), std::string::npos) << moved;

    // Comparing the whole output shows that hiding sends this one sequence and nothing about shape
    // or place.
    const std::string hidden = show(screen, CursorShape::Hidden);
    EXPECT_EQ(hidden, "\x1b[?25l");
    EXPECT_FALSE(terminal.cursorVisible());
    EXPECT_EQ(show(screen, CursorShape::Hidden), "");

    // The shape is still the block: showing it again only shows it.
    EXPECT_EQ(show(screen, CursorShape::HalfBlock), "\x1b[?25h");
    // The cursor is already shown and in place, so the shape sequence goes out alone, without
    // hiding and showing around it.
    EXPECT_EQ(show(screen, CursorShape::Underline), "\x1b[4 q");
}

// On this kind of terminal Underline must become cursor type 2 and HalfBlock type 4, through ESC [
// ? n c. No output may hold the space and q that end a shape sequence.
TEST(RendererLinuxTest, LinuxConsoleCursorTypesInsteadOfShapes) {
    Renderer renderer(TerminalCapabilities {.cursorShapes = CursorShapes::LinuxConsole});
    VtermScreen terminal;
    Screen screen;
    screen.moveCursor(3, 4);
    std::string out = renderer.render(screen, CursorShape::Underline);
    terminal.feed(out);
    EXPECT_EQ(terminal.linuxCursorType(), 2);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(testing::cursorAt(terminal, 3, 4));
    EXPECT_EQ(out.find(" q"), std::string::npos);

    out = renderer.render(screen, CursorShape::HalfBlock);
    terminal.feed(out);
    EXPECT_EQ(terminal.linuxCursorType(), 4);
    EXPECT_EQ(out.find(" q"), std::string::npos);

    // Leaving puts the console back to cursor type 0, its default, so the half block does not stay
    // behind for whatever runs next.
    out = renderer.leave(screen);
    terminal.feed(out);
    EXPECT_EQ(terminal.linuxCursorType(), 0);
}

// A screen filled to row 24 with distinct rows, and a marked row 25.
Screen filledScreen() {
    Screen screen;
    // Row 1 gets 21 times B, row 24 gets 44 times Y, and each row ends in three block glyphs. As
    // letter and length differ from row to row, a frame scrolled by the wrong number of rows
    // cannot pass for the right one.
    for (int row = 1; row <= Screen::kScrollBottom; ++row) {
        screen.setForeground(row % 16);
        screen.moveCursor(row, 1);
        screen.writeText(std::string(static_cast<std::size_t>(20 + row), static_cast<char>('A' + row)) +
                         "\xDB\xDC\xDF");
    }
    screen.setForeground(14);
    screen.moveCursor(25, 1);
    screen.writeText("rivi 25"_cp);
    return screen;
}

TEST_F(RendererTest, ScrollingScrollsRowsOneTo24AndNotTheTerminal) {
    // From a single line up to 23, where the old row 24 ends on row 1 and is the only old row
    // left.
    for (int lines : {1, 2, 3, 10, 23}) {
        SCOPED_TRACE(lines);
        // A taller terminal, whose rows below our 25 must not move.
        VtermScreen fresh(28, 80);
        Renderer scrolling;
        Screen screen = filledScreen();
        const std::string full = scrolling.render(screen, CursorShape::Hidden);
        fresh.feed(full);
        // The labels go straight to the emulator. The renderer knows nothing of them, nor of the
        // cursor they leave on row 28, so its next frame must find its place without relying on
        // where the cursor was.
        fresh.feed("\x1b[26H26\x1b[27H27\x1b[28H28");
        screen.setForeground(7);
        screen.moveCursor(24, 1);
        // Each line end on row 24 moves rows 1 to 24 of the model up by one and leaves row 25
        // alone, so the renderer has to recognise a shift of as many rows as there are lines.
        for (int i = 0; i < lines; ++i) {
            screen.writeText("uusi"_cp);
            screen.lineEnd();
        }
        const std::string out = scrolling.render(screen, CursorShape::Underline);
        fresh.feed(out);
        EXPECT_TRUE(showsFrame(fresh, screen));
        EXPECT_TRUE(testing::cursorAt(fresh, 24, 1));
        EXPECT_TRUE(testing::textAt(fresh, 26, 1, "26"));
        EXPECT_TRUE(testing::textAt(fresh, 27, 1, "27"));
        EXPECT_TRUE(testing::textAt(fresh, 28, 1, "28"));
        EXPECT_TRUE(onlySequencesAndGlyphs(out));
        // For a few lines the renderer must limit the scrolling to rows 1 to 24 and stay under a
        // quarter of a full paint. For 10 and 23 lines it may scroll or repaint as it sees fit;
        // only the picture counts.
        if (lines < 10) {
            EXPECT_NE(out.find("\x1b[1;24r"), std::string::npos) << out;
            EXPECT_LT(out.size(), full.size() / 4) << out;
        }
    }
}

TEST_F(RendererTest, ForgetRepaintsEverything) {
    Screen screen = filledScreen();
    show(screen, CursorShape::Underline);
    // Stands for something else having used the terminal: it is cleared, its cursor hidden and its
    // shape reset, all unknown to the renderer. Without the forget() that follows, the same screen
    // would count as unchanged and nothing would be sent.
    terminal.feed("\x1b[H\x1b[2J\x1b[?25l\x1b[0 q");
    renderer.forget();
    show(screen, CursorShape::Underline);
    EXPECT_TRUE(showsFrame(terminal, screen));
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.cursorShape(), VtermCursorShape::Underline);
}

TEST_F(RendererTest, LeavingPutsTheCursorUnderTheText) {
    struct Case {
        int row;
        int column;
        int expectedRow;
        int scrolledOff;
    };
    // In column 1 the cursor stays on its row. From column 5 it goes down to the start of the next
    // row, 11. On row 25 there is no next row, so the terminal scrolls by one and the cursor stays
    // on 25.
    for (const Case& c : {Case {10, 1, 10, 0}, Case {10, 5, 11, 0}, Case {25, 5, 25, 1}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        VtermScreen fresh;
        Renderer leaving;
        Screen screen = filledScreen();
        fresh.feed(leaving.render(screen, CursorShape::HalfBlock));
        screen.moveCursor(c.row, c.column);
        screen.setForeground(12);
        screen.writeText("*Break*"_cp);
        // Puts the cursor back at the start of the text, so that the column of the case decides
        // what happens and not the end of the word.
        screen.moveCursor(c.row, c.column);
        // The word was written after the last render, so leave() has to paint the outstanding
        // changes before it places the cursor.
        fresh.feed(leaving.leave(screen));
        EXPECT_TRUE(testing::cursorAt(fresh, c.expectedRow, 1));
        EXPECT_EQ(fresh.scrolledOffRows(), c.scrolledOff);
        EXPECT_TRUE(fresh.cursorVisible());
        EXPECT_EQ(fresh.cursorShape(), VtermCursorShape::Block);
        // Where leaving scrolled the terminal the word has gone up with it: written on row 25, it
        // is found on row 24.
        EXPECT_TRUE(testing::textAt(fresh, c.row - c.scrolledOff, c.column, "*Break*", 12));
        // What comes next is in the terminal's own colours.
        fresh.feed("$");
        // An empty foreground shows that leave() reset the colours, although the last text was in
        // colour 12.
        EXPECT_EQ(fresh.foreground(c.expectedRow, 1), std::nullopt);
    }
}

TEST_F(RendererTest, LeavingAtTheLineFullColumnGoesToTheNextRow) {
    Screen screen;
    screen.moveCursor(4, 75);
    screen.writeText("loppu"_cp);
    show(screen);
    // The cursor is at the right end of row 4 and not in column 1, so leaving goes on to the start
    // of row 5.
    terminal.feed(renderer.leave(screen));
    EXPECT_TRUE(testing::cursorAt(terminal, 5, 1));
    // The next frame starts over.
    EXPECT_NE(renderer.render(screen, CursorShape::Hidden).find("\x1b[2J"), std::string::npos);
}

// The model changed at random, as the game and the line editor change it,
// and the terminal kept in step frame after frame.
TEST_F(RendererTest, RandomChangesKeepTheTerminalInStep) {
    // The fixed seed makes a run repeat itself, so a frame number in a failure can be reached
    // again with the same build. Where one call draws two numbers for its arguments, another
    // compiler may draw them in the other order and get different frames.
    std::mt19937 random(20240611);
    Screen screen;
    CursorShape cursor = CursorShape::Hidden;
    for (int frame = 0; frame < 400; ++frame) {
        // From none to five changes a frame; a frame without any checks that the terminal stays as
        // it was.
        const int changes = static_cast<int>(random() % 6);
        for (int change = 0; change < changes; ++change) {
            // Five of the eleven numbers fall to the default and write text, and two end a line,
            // so the screen fills and scrolls more often than anything else happens. A clear comes
            // up once in 88 changes, which leaves time for content to build up.
            switch (random() % 11) {
            case 0: screen.setForeground(static_cast<int>(random() % 16)); break;
            case 1: screen.moveCursor(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1); break;
            case 2:
            case 3: screen.lineEnd(); break;
            case 4:
                if (random() % 8 == 0) screen.clear();
                break;
            case 5: {
                // The same glyphs written over themselves in another colour,
                // as a menu redrawn in a new colour does: only the ink
                // changes, and the bars and frames of blocks show it most.
                const int row = static_cast<int>(random() % 25) + 1;
                const int column = static_cast<int>(random() % 80) + 1;
                // Keeps the run inside the row, since the cells are read back from this one row:
                // from column 70 at most 11 cells are left, 70 to 80.
                const int length = std::min(static_cast<int>(random() % 30) + 1, 81 - column);
                std::string same;
                for (int at = column; at < column + length; ++at) {
                    same.push_back(static_cast<char>(screen.cell(row, at).character));
                }
                screen.moveCursor(row, column);
                // Adds 1 to 15 and wraps at 16, so the new colour always differs from the one the
                // model was set to: from 14, adding 15 gives 29 % 16 = 13.
                screen.setForeground((screen.foreground() + 1 + static_cast<int>(random() % 15)) % 16);
                screen.writeText(same);
                break;
            }
            default: {
                // The length is 0 to 29, so an empty write is among the cases.
                std::string text(random() % 30, ' ');
                // Runs of the three block glyphs, as bars and frames are
                // drawn, among bytes of every value.
                const char block = "\xDB\xDC\xDF"[random() % 3];
                const bool blocks = random() % 3 == 0;
                for (char& byte : text) byte = blocks ? block : static_cast<char>(random() % 256);
                screen.writeText(text);
                break;
            }
            }
        }
        if (random() % 4 == 0) cursor = static_cast<CursorShape>(random() % 3);
        // Now and then the renderer starts over while the terminal still holds the right picture;
        // painting everything on top of it must give the same result as a difference would.
        if (random() % 50 == 0) {
            renderer.forget();
        }
        const std::string out = show(screen, cursor);
        ASSERT_TRUE(onlySequencesAndGlyphs(out)) << "frame " << frame;
        ASSERT_TRUE(showsFrame(terminal, screen)) << "frame " << frame;
        ASSERT_EQ(terminal.cursorVisible(), cursor != CursorShape::Hidden) << "frame " << frame;
        if (cursor != CursorShape::Hidden) {
            // The model's cursor can stand past column 80 after a full row, while the terminal's
            // is then expected on column 80.
            ASSERT_TRUE(testing::cursorAt(terminal, screen.cursorRow(), std::min(screen.cursorColumn(), 80)))
                << "frame " << frame;
            ASSERT_EQ(terminal.cursorShape(),
                      cursor == CursorShape::Underline ? VtermCursorShape::Underline : VtermCursorShape::Block);
        }
    }
    EXPECT_TRUE(terminal.unrecognised().empty());
}

// Text running off the bottom as a long story or a scrolled dialogue does,
// with an edit here and there: the terminal scrolls along and stays right.
TEST_F(RendererTest, ScrollingTranscriptKeepsTheTerminalInStep) {
    std::mt19937 random(7407);
    Screen screen = filledScreen();
    screen.moveCursor(24, 1);
    int scrolledFrames = 0;
    for (int frame = 0; frame < 200; ++frame) {
        // About one frame in four adds no line, so frames without scrolling are mixed with shifts
        // of one to three lines and more.
        const int lines = static_cast<int>(random() % 4);
        for (int line = 0; line < lines; ++line) {
            screen.setForeground(static_cast<int>(random() % 16));
            // Up to 89 letters, so some texts are longer than the 80 columns of a row and run on
            // before their line end; a frame can then scroll further than its number of lines.
            std::string text(random() % 90, ' ');
            for (char& byte : text) byte = static_cast<char>('a' + random() % 26);
            screen.writeText(text);
            screen.lineEnd();
        }
        if (random() % 5 == 0) {
            screen.moveCursor(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1);
            screen.writeText("█▀"_cp);
            // Goes back to row 24, so that the next lines again push text off the bottom instead
            // of filling rows higher up.
            screen.moveCursor(24, 1);
        }
        const std::string out = show(screen, frame % 2 ? CursorShape::Underline : CursorShape::Hidden);
        // Setting the margins to rows 1 to 24 is the sign that the renderer scrolled instead of
        // repainting.
        if (out.find("\x1b[1;24r") != std::string::npos) ++scrolledFrames;
        ASSERT_TRUE(onlySequencesAndGlyphs(out)) << "frame " << frame;
        ASSERT_TRUE(showsFrame(terminal, screen)) << "frame " << frame;
    }
    // A renderer that repainted everything would pass all the checks in the loop. This count makes
    // sure that scrolling was really tried in more than a quarter of the 200 frames.
    EXPECT_GT(scrolledFrames, 50);
}

// The kinds of terminal the capabilities tell apart.
struct TerminalKind {
    const char* name;
    TerminalCapabilities capabilities;
    // Final bytes (with intermediates) of sequences it has no capability for.
    std::vector<std::string> forbidden;
};

// The list is built at the first call and then shared, so the reference stays valid for the whole
// run.
const std::vector<TerminalKind>& terminalKinds() {
    // Each capability switched off matches entries in the list of forbidden endings: G for the
    // column address, d for the row address, E and F for the line moves, S for scrolling up, and
    // space with q for cursor shapes.
    static const TerminalCapabilities vt100 {.columnAddress = false,
                                             .rowAddress = false,
                                             .lineMoves = false,
                                             .scrollUp = false,
                                             .cursorVisibility = false,
                                             .backgroundErase = false,
                                             .colors = ColorSupport::None,
                                             .cursorShapes = CursorShapes::None};
    // Static, like vt100 above, so that the lambdas below can copy it without capturing it.
    static const TerminalCapabilities linux {
        .scrollUp = false, .colors = ColorSupport::Bold, .cursorShapes = CursorShapes::LinuxConsole};
    // clang-format off
    static const std::vector<TerminalKind> kinds = {
        {"xterm", {}, {}},
        {"linux", linux, {" q", "S"}},
        {"vt100", vt100, {" q", "G", "d", "E", "F", "S", "?25h", "?25l"}},
        {"Latin-1 xterm", {.charset = Charset::Latin1}, {}},
        {"Latin-9 without erase in colour", {.backgroundErase = false, .charset = Charset::Latin9}, {}},
        {"ASCII Linux console", [] {
             // The copy changes nothing but the charset, so any later change to the console's
             // capabilities reaches this kind too.
             TerminalCapabilities ascii = linux;
             ascii.charset = Charset::Ascii;
             return ascii;
         }(), {" q", "S"}},
        {"ASCII vt100", [] {
             TerminalCapabilities ascii = vt100;
             ascii.charset = Charset::Ascii;
             return ascii;
         }(), {" q", "G", "d", "E", "F", "S"}},
    };
    // clang-format on
    return kinds;
}

// What an 8-bit terminal shows for the bytes, as UTF-8 for the emulator.
std::string asTerminalReadsIt(std::string_view out, Charset charset) {
    // The emulator reads UTF-8. Output for the other sets is converted byte by byte: 0xE4 in
    // Latin-1 is ä and becomes C3 A4, while bytes below 0x80, escape sequences among them, pass
    // through unchanged.
    if (charset == Charset::Utf8) return std::string(out);
    std::string utf8;
    for (char byte : out) {
        const auto value = static_cast<unsigned char>(byte);
        appendUtf8(utf8, value < 0x80 ? value : unicodeOfLatinByte(value, charset));
    }
    return utf8;
}

// No byte from 0x80 to 0x9F in an 8-bit set, none from 0x80 up in ASCII,
// and no sequence the terminal lacks.
::testing::AssertionResult onlyWhatTheTerminalHas(std::string_view out, const TerminalKind& kind) {
    const Charset charset = kind.capabilities.charset;
    for (std::size_t at = 0; at < out.size(); ++at) {
        const auto value = static_cast<unsigned char>(out[at]);
        // UTF-8 is left out because its continuation bytes fall in this very range. In the Latin
        // sets 0x80 to 0x9F are controls and 0xA0 upwards are glyphs; in ASCII there is nothing
        // from 0x80 up.
        if (charset != Charset::Utf8 && value >= 0x80 && (value < 0xA0 || charset == Charset::Ascii)) {
            return ::testing::AssertionFailure() << "byte " << int(value) << " at " << at;
        }
    }
    for (std::size_t at = out.find("\x1b["); at != std::string_view::npos; at = out.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7E)) ++end;
        // Holds what follows the bracket, final byte included: for ESC [ 1 ; 24 r, with ESC at 0
        // and r at 6, the length is 6 - 0 - 1 = 5, which gives 1;24r.
        const std::string sequence(out.substr(at + 2, end - at - 1));
        for (const std::string& final : kind.forbidden) {
            // A sequence starting with ? is of another family even when it ends in the same
            // letter, so it is matched only against entries that start with ? themselves, such as
            // ?25h.
            const bool privateMode = sequence.starts_with("?") && !final.starts_with("?");
            if (sequence.ends_with(final) && !privateMode) {
                return ::testing::AssertionFailure() << "ESC [ " << sequence;
            }
        }
        // In monochrome the reset 0m is the only SGR sequence allowed; anything else is taken for
        // a colour.
        if (kind.capabilities.colors == ColorSupport::None && sequence.ends_with("m") && sequence != "0m") {
            return ::testing::AssertionFailure() << "a colour: ESC [ " << sequence;
        }
    }
    return ::testing::AssertionSuccess();
}

// The same as far as the eye goes: glyph, background, bold, and the
// foreground where there is ink.
::testing::AssertionResult sameLook(const VtermScreen& shown, const VtermScreen& reference) {
    // Compares two emulators rather than the model, because a terminal with fewer glyphs or
    // colours cannot match the model's own cells.
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const testing::VtermCell a = shown.cell(row, column);
            const testing::VtermCell b = reference.cell(row, column);
            // Whether a cell has ink is decided by the reference: a space, an erased cell or a
            // no-break space, 0xA0, has none, so its foreground and bold are left out.
            const bool blank = b.glyph == U' ' || b.glyph == 0 || b.glyph == 0xA0;
            // An erased cell and a written space look alike, and a difference and a fresh paint
            // may reach the same blank in either way.
            const auto glyph = [](char32_t g) { return g == 0 ? U' ' : g; };
            if (glyph(a.glyph) != glyph(b.glyph) || a.background != b.background ||
                (!blank && (a.foreground != b.foreground || a.bold != b.bold))) {
                return ::testing::AssertionFailure()
                       << "row " << row << ", column " << column << " shows U+" << std::hex << unsigned(a.glyph)
                       << ", a fresh paint U+" << unsigned(b.glyph) << "\n"
                       << shown.dump();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// On every kind of terminal, changes frame after frame (scrolling among
// them) keep the terminal showing what one fresh paint of the frame shows,
// with nothing the terminal lacks.
TEST(RendererCapabilitiesTest, EveryKindOfTerminalKeepsInStep) {
    for (const TerminalKind& kind : terminalKinds()) {
        SCOPED_TRACE(kind.name);
        std::mt19937 random(3695);
        // This renderer lives through all 150 frames and sends differences; a new one per frame
        // below provides the picture to compare with.
        Renderer renderer(kind.capabilities);
        VtermScreen terminal(25, 80);
        Screen screen = filledScreen();
        for (int frame = 0; frame < 150; ++frame) {
            switch (random() % 4) {
            case 0: screen.setForeground(static_cast<int>(random() % 16)); break;
            case 1: screen.moveCursor(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1); break;
            case 2:
                // A line end on row 24 scrolls the model, so about one frame in four makes the
                // renderer find a way to scroll with what the terminal has.
                screen.moveCursor(24, 1);
                screen.lineEnd();
                break;
            default: break;
            }
            std::string text(random() % 20, ' ');
            for (char& byte : text) byte = static_cast<char>(random() % 256);
            screen.writeText(text);
            // Goes through the three cursor shapes in turn, so the shape changes with every frame.
            const CursorShape cursor = static_cast<CursorShape>(frame % 3);
            const std::string out = renderer.render(screen, cursor);
            ASSERT_TRUE(onlyWhatTheTerminalHas(out, kind)) << "frame " << frame;
            terminal.feed(asTerminalReadsIt(out, kind.capabilities.charset));

            // Having sent nothing yet, this renderer must paint the whole frame on an empty
            // emulator. If the two pictures differ, the difference sent to the long-lived terminal
            // was wrong, or it left something old behind.
            Renderer fresh(kind.capabilities);
            VtermScreen reference(25, 80);
            reference.feed(asTerminalReadsIt(fresh.render(screen, cursor), kind.capabilities.charset));
            ASSERT_TRUE(sameLook(terminal, reference)) << "frame " << frame;
            if (cursor != CursorShape::Hidden) {
                ASSERT_TRUE(testing::cursorAt(terminal, screen.cursorRow(), std::min(screen.cursorColumn(), 80)));
            }
        }
        // The bytes sent on leaving are bound by the same limits as the frames.
        const std::string out = renderer.leave(screen);
        EXPECT_TRUE(onlyWhatTheTerminalHas(out, kind));
    }
}

// The colours as each kind shows them: sixteen as they are, eight with
// bold for the bright ones, and none at all in monochrome.
TEST(RendererCapabilitiesTest, ColoursAsTheTerminalShowsThem) {
    Screen screen;
    for (int color = 0; color < 16; ++color) {
        screen.setForeground(color);
        screen.writeCharacter('x');
    }
    for (const TerminalKind& kind : terminalKinds()) {
        SCOPED_TRACE(kind.name);
        Renderer renderer(kind.capabilities);
        VtermScreen terminal;
        terminal.feed(asTerminalReadsIt(renderer.render(screen, CursorShape::Hidden), kind.capabilities.charset));
        for (int color = 0; color < 16; ++color) {
            // Colour 0 was written in column 1, so colour n is found in column n + 1.
            const testing::VtermCell cell = terminal.cell(1, color + 1);
            switch (kind.capabilities.colors) {
            case ColorSupport::Sixteen:
                EXPECT_EQ(cell.foreground, color);
                EXPECT_FALSE(cell.bold);
                break;
            case ColorSupport::Bold:
                // Only eight colours can be set, and bold stands for the upper half: 12 shows as 4
                // in bold, and 4 as 4 without it.
                EXPECT_EQ(cell.foreground, color % 8);
                EXPECT_EQ(cell.bold, color >= 8);
                break;
            case ColorSupport::None:
                // Empty means that no colour was set at all, which also holds for the background:
                // the black of the game is not sent here.
                EXPECT_EQ(cell.foreground, std::nullopt);
                EXPECT_EQ(cell.background, std::nullopt);
                break;
            }
        }
    }
}

// The glyphs of the game in each set: the letters where the set has them,
// a full block as a blank on its ink, the half blocks as the nearest glyph.
TEST(RendererCapabilitiesTest, TheGamesGlyphsInEachCharset) {
    // The expected text lists the first six glyphs in column order. Latin-9 has no ½, so a 2 takes
    // its place there, as in ASCII.
    struct GlyphCase {
        Charset charset;
        std::u32string shown;  // ä ö Ä ▀ ▄ ½
    };
    // clang-format off
    const GlyphCase cases[] = {
        {Charset::Utf8, U"äöÄ▀▄½"},
        {Charset::Latin1, U"äöÄ¯_½"},
        {Charset::Latin9, U"äöÄ¯_2"},
        {Charset::Ascii, U"aoA\"_2"},
    };
    // clang-format on
    Screen screen;
    screen.setForeground(9);
    screen.writeText("äöÄ▀▄½█"_cp);
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.charset));
        // A new renderer and emulator for each set, so that every case is a first frame and
        // nothing carries over from the set before.
        Renderer renderer(TerminalCapabilities {.charset = c.charset});
        VtermScreen terminal;
        terminal.feed(asTerminalReadsIt(renderer.render(screen, CursorShape::Hidden), c.charset));
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(terminal.glyph(1, static_cast<int>(i) + 1), c.shown[i]) << "column " << i + 1;
            EXPECT_EQ(terminal.foreground(1, static_cast<int>(i) + 1), 9);
        }
        // The full block is the seventh character written, just after the six listed glyphs.
        const int block = static_cast<int>(c.shown.size()) + 1;
        if (c.charset == Charset::Utf8) {
            EXPECT_EQ(terminal.glyph(1, block), U'█');
            EXPECT_EQ(terminal.background(1, block), 0);
        } else {
            // Where the set has no full block, a space on background 9 fills the cell with the
            // same ink.
            EXPECT_EQ(terminal.glyph(1, block), U' ');
            EXPECT_EQ(terminal.background(1, block), 9);
        }
    }
}

// A terminal larger than the game gets black outside it: by the clear where
// an erase paints in the current colour, by blanks written where not.
TEST(RendererCapabilitiesTest, PaintsBlackOutsideTheGame) {
    for (bool backgroundErase : {true, false}) {
        SCOPED_TRACE(backgroundErase ? "erase in colour" : "erase in the default colour");
        Renderer renderer(TerminalCapabilities {.backgroundErase = backgroundErase});
        // The size has to be known before the first frame, since that is the one which paints the
        // area outside the game.
        renderer.setTerminalSize(30, 90);
        VtermScreen terminal(30, 90);
        terminal.feed(renderer.render(filledScreen(), CursorShape::Hidden));
        EXPECT_TRUE(showsFrame(terminal, filledScreen()));
        for (int row = 1; row <= 30; ++row) {
            // Beside the game, on rows 1 to 25, the outside starts at column 81; below it the
            // whole row is outside.
            for (int column = row <= 25 ? 81 : 1; column <= 90; ++column) {
                // Background 0 is black that was really set. A cell left in the terminal's own
                // default reads as empty and fails, whatever colour that default is.
                ASSERT_EQ(terminal.background(row, column), 0) << "row " << row << ", column " << column;
            }
        }
    }
}

}  // namespace
}  // namespace torvo
