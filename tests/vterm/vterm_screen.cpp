/*
 * Wraps libvterm so that bytes written by a program become a screen that can be queried. Fed bytes
 * go through libvterm's parser, which updates its own cell grid and calls back for what the grid
 * does not hold: cursor look, bells, scrolled rows, answers and unknown sequences. Those callbacks
 * fill the object's members, while glyphs, colours and the cursor position are fetched from
 * libvterm at each query. Rows and columns are 1-based outside and 0-based inside libvterm, and
 * the conversion happens in the cell and cursor queries.
 */
#include "vterm/vterm_screen.hpp"

#include <vterm.h>

#include <cassert>

#include "console/cp437.hpp"

namespace torvo::testing {

namespace {

// The terminal numbers its colours red first (SGR 31 is red, 34 blue); the
// game numbers them blue first, as the old text screens did. Cells are read
// back in the game's numbers so that tests can name colours as the game does.
constexpr int kGameColorOfTerminalColor[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Default colours carry a flag besides their type, so they are ruled out before the index is used.
// Terminal index 4 (blue) gives 1 and 12 gives 9; indices from 16 up have no counterpart in the
// table and pass unchanged.
std::optional<int> indexOf(const VTermColor& color) {
    if (!VTERM_COLOR_IS_INDEXED(&color)) return std::nullopt;
    if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return std::nullopt;
    if (color.indexed.idx >= 16) return color.indexed.idx;
    return kGameColorOfTerminalColor[color.indexed.idx];
}

}  // namespace

// Static functions, since libvterm takes plain C function pointers. Each finds its object through
// the user pointer registered in the constructor; being nested, they may write private members.
struct VtermScreen::Callbacks {
    static VtermScreen& self(void* user) { return *static_cast<VtermScreen*>(user); }

    // Which member of the value union is valid depends on the property: boolean for the switches,
    // number for the shape.
    static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
        VtermScreen& screen = self(user);
        switch (prop) {
        case VTERM_PROP_CURSORVISIBLE: screen.cursorVisible_ = value->boolean != 0; break;
        case VTERM_PROP_CURSORBLINK: screen.cursorBlinking_ = value->boolean != 0; break;
        case VTERM_PROP_ALTSCREEN: screen.altScreen_ = value->boolean != 0; break;
        case VTERM_PROP_CURSORSHAPE:
            switch (value->number) {
            case VTERM_PROP_CURSORSHAPE_UNDERLINE: screen.cursorShape_ = VtermCursorShape::Underline; break;
            case VTERM_PROP_CURSORSHAPE_BAR_LEFT: screen.cursorShape_ = VtermCursorShape::Bar; break;
            default: screen.cursorShape_ = VtermCursorShape::Block; break;
            }
            break;
        default: break;
        }
        return 1;
    }

    static int bell(void* user) {
        ++self(user).bells_;
        return 1;
    }

    // The row's cells are dropped and only the count is kept, so scrolled text cannot be read
    // back.
    static int pushLine(int, const VTermScreenCell*, void* user) {
        ++self(user).scrolledOffRows_;
        return 1;
    }

    // Appends, because answers pile up until takeOutput collects them.
    static void output(const char* bytes, std::size_t length, void* user) { self(user).output_.append(bytes, length); }

    static int csi(const char* leader, const long args[], int argCount, const char* intermediates, char command,
                   void* user) {
        VtermScreen& screen = self(user);
        const std::string leaderText = leader ? leader : "";
        // All four conditions matter: a plain ESC [ c, without the question mark, is a different
        // request. ESC [ ? 2 c stores 2, and a missing parameter stores 0.
        if (leaderText == "?" && command == 'c' && argCount >= 1 && !intermediates) {
            screen.linuxCursorType_ = CSI_ARG_IS_MISSING(args[0]) ? 0 : static_cast<int>(CSI_ARG(args[0]));
            return 1;
        }
        std::string description = "CSI";
        if (!leaderText.empty()) description += " " + leaderText;
        // A missing parameter keeps its separator, so the positions of the others stay readable:
        // parameters 1, missing, 5 give "1;;5".
        for (int i = 0; i < argCount; ++i) {
            description += i == 0 ? " " : ";";
            if (!CSI_ARG_IS_MISSING(args[i])) description += std::to_string(CSI_ARG(args[i]));
        }
        if (intermediates) description += std::string(" ") + intermediates;
        description += std::string(" ") + command;
        screen.unrecognised_.push_back(description);
        return 1;
    }

    static int escape(const char* bytes, std::size_t length, void* user) {
        self(user).unrecognised_.push_back("ESC " + std::string(bytes, length));
        return 1;
    }

    static int osc(const char* bytes, std::size_t length, void* user) {
        self(user).unrecognised_.push_back("OSC " + std::string(bytes, length));
        return 1;
    }

    static int dcs(const char* bytes, std::size_t length, void* user) {
        self(user).unrecognised_.push_back("DCS " + std::string(bytes, length));
        return 1;
    }

    // The byte is written in decimal, so 0x85 appears as "C0/C1 133".
    static int control(unsigned char byte, void* user) {
        self(user).unrecognised_.push_back("C0/C1 " + std::to_string(byte));
        return 1;
    }
};

// The callback tables are static because libvterm keeps pointers to them, and it keeps this
// object's address too, which must therefore not change. The reset comes last: it makes the new
// screen usable, and the properties it reports reach the members only once the callbacks are set.
VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
    // clang-format off
    static const VTermScreenCallbacks screenCallbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = &Callbacks::setTermProp,
        .bell = &Callbacks::bell,
        .resize = nullptr,
        .sb_pushline = &Callbacks::pushLine,
        .sb_popline = nullptr,
    };
    // clang-format on

    // clang-format off
    static const VTermParserCallbacks fallbacks = {
        .text = nullptr,
        .control = &Callbacks::control,
        .escape = &Callbacks::escape,
        .csi = &Callbacks::csi,
        .osc = &Callbacks::osc,
        .dcs = &Callbacks::dcs,
        .resize = nullptr,
    };
    // clang-format on

    vterm_ = vterm_new(rows, columns);
    assert(vterm_);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &Callbacks::output, this);
    state_ = vterm_obtain_state(vterm_);
    // Bright colours must stay their own indices, never bold.
    vterm_state_set_bold_highbright(state_, 0);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_callbacks(screen_, &screenCallbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks, this);
    vterm_screen_reset(screen_, 1);
}

// Frees the state and screen as well, which belong to the VTerm.
VtermScreen::~VtermScreen() { vterm_free(vterm_); }

// A sequence may be split between two calls, as the parser keeps its state.
void VtermScreen::feed(std::string_view bytes) {
    if (bytes.empty()) return;
    vterm_input_write(vterm_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

// The members mirror libvterm's size, because cell and rowText take their bounds from them.
void VtermScreen::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vterm_, rows, columns);
    vterm_screen_flush_damage(screen_);
}

VtermCell VtermScreen::cell(int row, int column) const {
    assert(row >= 1 && row <= rows_ && column >= 1 && column <= columns_);
    VTermScreenCell raw {};
    vterm_screen_get_cell(screen_, VTermPos {row - 1, column - 1}, &raw);
    VtermCell cell;
    // libvterm marks the right half of a double-width character with -1; it reads as 0 here, like
    // an empty cell. Only the first code point is taken, so combining marks are left out.
    cell.glyph = raw.chars[0] == static_cast<std::uint32_t>(-1) ? 0 : raw.chars[0];
    cell.width = raw.width;
    cell.foreground = indexOf(raw.fg);
    cell.background = indexOf(raw.bg);
    // Foreground and background are replaced separately, so a cell with only its background set
    // still gets the default foreground.
    if (defaultColors_) {
        if (VTERM_COLOR_IS_DEFAULT_FG(&raw.fg)) cell.foreground = defaultColors_->foreground;
        if (VTERM_COLOR_IS_DEFAULT_BG(&raw.bg)) cell.background = defaultColors_->background;
    }
    cell.bold = raw.attrs.bold != 0;
    cell.underline = raw.attrs.underline != 0;
    cell.blink = raw.attrs.blink != 0;
    // Reverse is only reported; the two colours above are not swapped for it.
    cell.reverse = raw.attrs.reverse != 0;
    return cell;
}

int VtermScreen::cursorRow() const {
    VTermPos position {};
    vterm_state_get_cursorpos(state_, &position);
    return position.row + 1;
}

int VtermScreen::cursorColumn() const {
    VTermPos position {};
    vterm_state_get_cursorpos(state_, &position);
    return position.col + 1;
}

std::string VtermScreen::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
        // The local variable hides the method of the same name, hence this->.
        const char32_t glyph = this->glyph(row, column);
        appendUtf8(text, glyph == 0 ? U' ' : glyph);
    }
    return text;
}

std::string VtermScreen::dump() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        // Pads one-digit numbers so that the bars line up with rows 10 to 99.
        if (row < 10) text += ' ';
        text += std::to_string(row) + " |" + rowText(row) + "|\n";
    }
    return text;
}

std::string VtermScreen::takeOutput() {
    std::string taken;
    // Swapping with an empty string leaves the buffer empty, so no answer is handed out twice.
    taken.swap(output_);
    return taken;
}

}  // namespace torvo::testing
