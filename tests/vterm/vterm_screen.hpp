#pragma once

// A real terminal emulator (libvterm) of a given size that is fed bytes
// and read back cell by cell: glyph, colour index, cursor. It stands where
// the player's terminal would, so tests see what the player would see.
//
// Rows and columns are 1-based throughout, as on the game's screen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/colors.hpp"

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace torvo::testing {

enum class VtermCursorShape : std::uint8_t { Block, Underline, Bar };

struct VtermCell {
    // Zero where nothing was ever written or the cell was erased; a
    // written blank is U+0020.
    char32_t glyph = 0;
    int width = 1;
    // The colour in the game's numbers (0 black, 1 blue, 4 red, 9 light
    // blue, 14 yellow...) when the cell has one of the sixteen indexed
    // colours; nothing for the terminal's default colour or RGB.
    std::optional<int> foreground;
    std::optional<int> background;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
};

class VtermScreen {
public:
    // The colours the terminal shows where a program leaves a cell in its
    // default colours, in the game's numbers.
    struct DefaultColors {
        int foreground = color::kLightGrey;
        int background = color::kBlack;
    };

    explicit VtermScreen(int rows = 25, int columns = 80);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    // Bytes as a program writes them to its terminal.
    void feed(std::string_view bytes);
    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Unset (as at the start), a cell in the default colours reads as
    // having none; set, as having these. A program that leaves its usual
    // colours to the terminal (Wine's console does so with light grey on
    // black) is read as a terminal with those defaults shows it.
    void setDefaultColors(std::optional<DefaultColors> colors) { defaultColors_ = colors; }

    VtermCell cell(int row, int column) const;
    char32_t glyph(int row, int column) const { return cell(row, column).glyph; }
    std::optional<int> foreground(int row, int column) const { return cell(row, column).foreground; }
    std::optional<int> background(int row, int column) const { return cell(row, column).background; }

    int cursorRow() const;
    int cursorColumn() const;
    bool cursorVisible() const { return cursorVisible_; }
    bool cursorBlinking() const { return cursorBlinking_; }
    VtermCursorShape cursorShape() const { return cursorShape_; }
    bool altScreen() const { return altScreen_; }
    // The Linux console's cursor type from the last ESC [ ? n c, which
    // libvterm itself does not know.
    std::optional<int> linuxCursorType() const { return linuxCursorType_; }

    // One row as UTF-8, every column of it; empty cells read as blanks.
    std::string rowText(int row) const;
    // The whole screen as numbered rows, for failure messages.
    std::string dump() const;

    // What the emulator wrote back (answers to DA, DSR and the like), taken
    // so that a caller can relay it to the program; the buffer is emptied.
    std::string takeOutput();
    // Rows pushed off the top of the screen by scrolling, which libvterm
    // (like xterm) counts also for a scrolling region that starts at row 1.
    int scrolledOffRows() const { return scrolledOffRows_; }
    int bells() const { return bells_; }
    // Control sequences libvterm did not recognise, as a short description
    // each ("CSI ? 2 c"), for tests that a program sends only what it means.
    const std::vector<std::string>& unrecognised() const { return unrecognised_; }
    void clearUnrecognised() { unrecognised_.clear(); }

private:
    // libvterm's callbacks, which write into the members below.
    struct Callbacks;
    friend struct Callbacks;

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermState* state_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
    std::optional<DefaultColors> defaultColors_;
    bool cursorVisible_ = true;
    bool cursorBlinking_ = true;
    VtermCursorShape cursorShape_ = VtermCursorShape::Block;
    bool altScreen_ = false;
    std::optional<int> linuxCursorType_;
    std::string output_;
    int scrolledOffRows_ = 0;
    int bells_ = 0;
    std::vector<std::string> unrecognised_;
};

}  // namespace torvo::testing
