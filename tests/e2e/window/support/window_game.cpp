/*
 * Runs the game as a child process on an X server, presses its keys through xdotool and reads its
 * window back as text. Each look goes one way: a screenshot is taken, its cells are matched
 * against the font's glyphs, and the result is written as terminal codes into an emulated screen,
 * which the tests query as they would a terminal's. A game is started by the constructor, and
 * awaitWindow must succeed before anything that needs the window, since it finds the window and
 * gives it the keyboard. All games share one X connection, while each has its own process, output
 * pipes and last picture.
 */
#include "e2e/window/support/window_game.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

#include "console/cp437.hpp"
#include "hosts/common/vga/vga_font.hpp"
#include "hosts/common/vga/vga_picture.hpp"

// Last: Xlib's macros (None, Status, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "e2e/window/support/x_window.hpp"

// POSIX leaves this declaration to the program. The constructor goes through the entries to build
// the game's own environment.
extern char** environ;

namespace torvo::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Between two screenshots while a state is awaited: short against the
// cursor's blink, long enough to leave the game the processor.
constexpr Milliseconds kPollInterval {20};

Display* xDisplay(void* display) { return static_cast<Display*>(display); }

// A request about a window that has just changed its size or gone away
// fails; the screenshot is then empty and the next one is taken.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// One connection for all the tests of the program, kept open to the end:
// an X server resets when its last client leaves, and for a moment then
// refuses the next one.
Display* testDisplay() {
    // Opened at the first call only. The error handler is set first, because Xlib's default one
    // ends the whole program at the first failed request. If the server cannot be reached, the
    // null pointer is kept and each WindowGame constructor throws.
    static Display* const display = [] {
        XSetErrorHandler(ignoreXError);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

// The glyphs of the font by their pixels. Where two bytes share a glyph
// (the blanks 0, 32 and 255) the printable one is read.
struct GlyphIndex {
    using Rows = std::array<std::uint8_t, 16>;
    std::map<Rows, std::uint8_t> whole;
    // Keyed with rows 13 and 14 blank: a glyph under the underline cursor,
    // which covers those two and leaves row 15 to the glyph.
    std::map<Rows, std::uint8_t> aboveUnderline;

    GlyphIndex() {
        // emplace keeps the entry that is already there, so the order decides which byte a shared
        // glyph reads as. With 32 to 255 entered before 0 to 31, a blank cell reads as 32.
        std::vector<int> order;
        for (int c = 32; c < 256; ++c) order.push_back(c);
        for (int c = 0; c < 32; ++c) order.push_back(c);
        for (int c : order) {
            const auto glyph = vgaGlyph(static_cast<std::uint8_t>(c));
            Rows rows {};
            std::copy(glyph.begin(), glyph.end(), rows.begin());
            whole.emplace(rows, static_cast<std::uint8_t>(c));
            // The whole glyph must be stored before these rows are cleared. Glyphs that differ
            // only in rows 13 and 14 become one entry here, and the first byte in the order stands
            // for them.
            rows[13] = rows[14] = 0;
            aboveUnderline.emplace(rows, static_cast<std::uint8_t>(c));
        }
    }
};

// Built at the first call and shared by every later picture, as the font does not change.
const GlyphIndex& glyphIndex() {
    static const GlyphIndex index;
    return index;
}

// Gives -1 for a colour outside the palette, which readPicture takes as a sign that the cell is no
// glyph.
int paletteIndex(std::uint32_t rgb) {
    for (std::size_t i = 0; i < VgaPicture::kPalette.size(); ++i) {
        if (VgaPicture::kPalette[i] == rgb) return static_cast<int>(i);
    }
    return -1;
}

// The game's colour numbers (the VGA's) as the ANSI colours that the
// emulator maps back to them.
constexpr std::array<int, 8> kAnsiOfVga {0, 4, 2, 6, 1, 5, 3, 7};

// Colours 8 to 15 are the bright ones and use the codes from 90. Light blue, 9, gives 9 % 8 = 1,
// ANSI colour 4, and so 94; blue, 1, gives 34. The background is always black, 40.
std::string sgrOf(int color) {
    const int ansi = kAnsiOfVga[static_cast<std::size_t>(color % 8)];
    return "\x1b[" + std::to_string(color >= 8 ? 90 + ansi : 30 + ansi) + ";40m";
}

}  // namespace

// DISPLAY alone is not enough, as any desktop session sets it: the tests press keys and take the
// keyboard focus, so the display has to be offered to them by a variable of its own.
bool windowTestDisplayGiven() {
    const char* given = std::getenv("TORVO_TEST_DISPLAY");
    return given != nullptr && *given != '\0' && std::getenv("DISPLAY") != nullptr;
}

// Finds the picture's scale and place from the window's size, then reads its 25 × 80 cells one by
// one. A cell that cannot be read is marked as not decoded and the reading goes on, so a single
// bad cell still leaves the others usable.
WindowPicture readPicture(const Screenshot& shot) {
    WindowPicture picture;
    if (shot.pixels.empty()) {
        picture.problem = "no screenshot";
        return picture;
    }
    // The largest whole scale that fits both ways: 1440×800 gives 2 for the 720×400 picture, and
    // 1000×700 gives 1, with 140 pixels free on the left and 150 above. A window smaller than the
    // picture would give 0; it gets 1 here and is turned away below.
    const int scale = std::max(1, std::min(shot.width / VgaPicture::kWidth, shot.height / VgaPicture::kHeight));
    picture.scale = scale;
    picture.left = std::max(0, (shot.width - VgaPicture::kWidth * scale) / 2);
    picture.top = std::max(0, (shot.height - VgaPicture::kHeight * scale) / 2);
    if (shot.width < VgaPicture::kWidth || shot.height < VgaPicture::kHeight) {
        picture.problem = "the window is smaller than the picture";
        return picture;
    }
    const GlyphIndex& index = glyphIndex();
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            std::array<std::array<int, 9>, 16> colors {};
            bool clean = true;
            for (int y = 0; y < 16 && clean; ++y) {
                for (int x = 0; x < 9; ++x) {
                    // Row and column count from 0 here. At scale 2 with no margin, the cell at row
                    // 11, column 25 begins at window pixel 24 × 9 × 2 = 432 across and 10 × 16 × 2
                    // = 320 down.
                    const int px = picture.left + (column * 9 + x) * scale;
                    const int py = picture.top + (row * 16 + y) * scale;
                    const std::uint32_t first = shot.at(px, py);
                    // Every picture pixel is a square of scale × scale.
                    if (shot.at(px + scale - 1, py + scale - 1) != first) {
                        clean = false;
                        picture.problem = "the pixel at " + std::to_string(px) + "," + std::to_string(py) +
                                          " is not a whole square of scale " + std::to_string(scale);
                        break;
                    }
                    colors[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = paletteIndex(first);
                }
            }
            WindowCell& cell = picture.cells[static_cast<std::size_t>(row * 80 + column)];
            // The glyph's colours; the game draws on black.
            int foreground = -1;
            // The first colour that is not black becomes the foreground; a second one, or one
            // outside the palette, means that the cell is no glyph. Only eight columns are looked
            // at, since a row of the font holds eight bits.
            for (const auto& line : colors) {
                for (int x = 0; x < 8; ++x) {
                    const int color = line[static_cast<std::size_t>(x)];
                    if (color < 0) clean = false;
                    if (color > 0 && foreground < 0) foreground = color;
                    if (color > 0 && color != foreground) clean = false;
                }
            }
            if (!clean) {
                cell.decoded = false;
                // A pixel that was no whole square has already left its own message, which is more
                // exact than this one.
                if (picture.problem.empty()) {
                    picture.problem = "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                                      " holds colours that no glyph on black gives";
                }
                continue;
            }
            GlyphIndex::Rows rows {};
            for (std::size_t y = 0; y < 16; ++y) {
                for (std::size_t x = 0; x < 8; ++x) {
                    // The leftmost column is the highest bit, as in the font: column 0 sets 0x80
                    // and column 7 sets 0x01.
                    if (colors[y][x] > 0) rows[y] = static_cast<std::uint8_t>(rows[y] | (0x80 >> x));
                }
            }
            // A cell without ink shows no colour of its own, so it is given 7, the light grey.
            cell.foreground = foreground < 0 ? 7 : foreground;
            // The plain glyph is tried before the cursor. A glyph whose own rows 13 and 14 are
            // full, such as the solid block, is therefore read as itself and not as a cursor over
            // something else.
            if (const auto found = index.whole.find(rows); found != index.whole.end()) {
                cell.character = found->second;
                continue;
            }
            // Two full rows are the underline cursor lying over a glyph. They are cleared before
            // the search, because aboveUnderline is keyed with them blank; over an empty cell this
            // leaves no ink at all, which reads as 32. The cursor's place is kept counting from 1,
            // as the terminal codes want it.
            if (rows[13] == 0xFF && rows[14] == 0xFF) {
                GlyphIndex::Rows above = rows;
                above[13] = above[14] = 0;
                if (const auto found = index.aboveUnderline.find(above); found != index.aboveUnderline.end()) {
                    cell.character = found->second;
                    picture.cursor = std::pair {row + 1, column + 1};
                    continue;
                }
            }
            cell.decoded = false;
            if (picture.problem.empty()) {
                picture.problem = "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                                  " matches no glyph of the font";
            }
        }
    }
    return picture;
}

// Starts the game but does not wait for its window. The environment is put together before the
// fork, so that the child has little left to do except connect its streams and become the game.
WindowGame::WindowGame(Options options) {
    display_ = testDisplay();
    if (!display_) throw std::runtime_error("no X display for the window tests");

    int output[2];
    int error[2];
    // With close-on-exec, neither the game nor the tools that runTool starts inherit these ends.
    // The game keeps only the copies that dup2 makes, on which the flag is not set.
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        // The language is the test's alone, as in the terminal's harness: a
        // developer's English locale would make it an English game.
        if (text.starts_with("SDL_AUDIODRIVER=") || text.starts_with("SDL_DISKAUDIOFILE=") ||
            (!options.display.empty() && text.starts_with("DISPLAY=")) || text.starts_with("LANG=") ||
            text.starts_with("LC_ALL=") || text.starts_with("LC_MESSAGES=") || text.starts_with("LANGUAGE=") ||
            text.starts_with("XDG_CONFIG_HOME=")) {
            continue;
        }
        // Compares up to and including the "=", so that a given LANG= does not also drop
        // LANGUAGE=. Every entry in options.environment must have the form NAME=value: without the
        // "=" the prefix would be empty and match everything inherited.
        const auto named = [&](const std::string& given) {
            return text.starts_with(std::string_view(given).substr(0, given.find('=') + 1));
        };
        if (std::any_of(options.environment.begin(), options.environment.end(), named)) continue;
        environment.emplace_back(text);
    }
    environment.push_back("LANG=C.UTF-8");
    environment.push_back("SDL_AUDIODRIVER=" + options.audioDriver);
    if (!options.audioFile.empty()) environment.push_back("SDL_DISKAUDIOFILE=" + options.audioFile);
    if (!options.display.empty()) environment.push_back("DISPLAY=" + options.display);
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    // By default the settings live in a folder that belongs to this game, so the developer's own
    // are neither read nor changed. A test that names a folder can let two games, one after the
    // other, use the same settings.
    environment.push_back("XDG_CONFIG_HOME=" +
                          (options.configHome.empty() ? configHome_.path : options.configHome).string());
    // These pointers lead into the strings of environment, which must not be changed from here
    // until execve has run. The null at the end is how execve finds the end of the list.
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    // An installed window, as the packaging's check runs it, or this build's.
    const char* installed = std::getenv("TORVO_TEST_WINDOW_BINARY");
    const std::string program = installed && *installed ? installed : TORVO_WINDOW_BINARY;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(error[1], STDERR_FILENO);
        // With an empty standard input the game cannot take keys from the terminal that runs the
        // tests.
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        std::vector<char*> argv {const_cast<char*>(program.c_str())};
        for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only when execve failed. _exit skips the exit handlers and buffered output that
        // the child copied from the test program; 127 is the shell's status for a command not
        // found.
        _exit(127);
    }
    // The writing ends now belong to the game alone. The reading ends are made non-blocking below,
    // as drain reads until nothing is left and would otherwise hang on a game that is still
    // running.
    close(output[1]);
    close(error[1]);
    outputPipe_ = output[0];
    errorPipe_ = error[0];
    fcntl(outputPipe_, F_SETFL, O_NONBLOCK);
    fcntl(errorPipe_, F_SETFL, O_NONBLOCK);
}

// ended_ means that the process has been waited for and its number may belong to another by now,
// so it gets no signal. Otherwise it is killed and waited for, which leaves no zombie behind.
WindowGame::~WindowGame() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (outputPipe_ >= 0) close(outputPipe_);
    if (errorPipe_ >= 0) close(errorPipe_);
    // The connection outlives this object, so the watch on the root window is taken back here.
    // XSync with True also throws away the events still queued, which the next game would
    // otherwise find.
    if (display_ && watching_) {
        XSelectInput(xDisplay(display_), DefaultRootWindow(xDisplay(display_)), NoEventMask);
        XSync(xDisplay(display_), True);
    }
}

void WindowGame::drain() {
    for (auto [fd, text] : {std::pair {outputPipe_, &output_}, std::pair {errorPipe_, &error_}}) {
        char bytes[4096];
        for (;;) {
            const ssize_t count = read(fd, bytes, sizeof bytes);
            // 0 means that the writing end is closed, and -1 most often that nothing is there at
            // the moment. Either way the text so far is kept, and a later call adds to it.
            if (count <= 0) break;
            text->append(bytes, static_cast<std::size_t>(count));
        }
    }
}

// The first call after the game's end collects its status, which waitpid hands out only once. From
// then on ended_ gives the answer and waitpid is not asked again.
bool WindowGame::running() {
    if (ended_) return false;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        ended_ = true;
        status_ = ProcessStatus {raw};
    }
    return !ended_;
}

// Gives false when the time is up or as soon as the game has ended. Without the focus set here the
// keys of xdotool would not reach the game.
bool WindowGame::awaitWindow(Milliseconds timeout) {
    Display* display = xDisplay(display_);
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline && running()) {
        window_ = mappedWindowOf(display, pid_);
        if (window_ != 0) {
            // No window manager runs on the test's server: the test gives
            // the window the keyboard as one would.
            XSetInputFocus(display, window_, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

// Waits for the tool to end, so the caller's next step comes after it. The list must hold at least
// the program's name. A tool that is not installed makes the child leave with 127, which gives
// false like any other failure.
bool runTool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t tool = fork();
    if (tool == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int raw = 0;
    // A signal that reaches the test program can interrupt the wait; it is then taken up again, or
    // raw would hold no status.
    while (waitpid(tool, &raw, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

// Each "\r" is sent as the key Return, and the text between goes to xdotool type: "0\r" types 0
// and then presses Return, while "\r" alone only presses it.
void WindowGame::type(std::string_view utf8) {
    while (!utf8.empty()) {
        const std::size_t enter = utf8.find('\r');
        const std::string_view text = utf8.substr(0, enter);
        // The "--" ends xdotool's options, so that a text beginning with a minus sign is typed and
        // not read as one.
        if (!text.empty()) runTool({"xdotool", "type", "--delay", "10", "--", std::string(text)});
        if (enter == std::string_view::npos) break;
        key("Return");
        utf8.remove_prefix(enter + 1);
    }
}

// Splits the names at blanks, skipping empty pieces, and passes them to a single run of xdotool:
// "BackSpace BackSpace" becomes two presses, 10 ms apart.
void WindowGame::key(std::string_view names) {
    std::vector<std::string> arguments {"xdotool", "key", "--delay", "10"};
    std::size_t from = 0;
    while (from < names.size()) {
        const std::size_t blank = names.find(' ', from);
        const std::size_t to = blank == std::string_view::npos ? names.size() : blank;
        if (to > from) arguments.emplace_back(names.substr(from, to - from));
        from = to + 1;
    }
    runTool(arguments);
}

std::string WindowGame::title() const {
    char* name = nullptr;
    // A window without a name gives an empty title. Xlib allocates the name, so it is copied
    // before it is freed.
    if (XFetchName(xDisplay(display_), window_, &name) == 0 || !name) return "";
    std::string text = name;
    XFree(name);
    return text;
}

std::vector<std::pair<int, std::vector<std::uint32_t>>> WindowGame::icons() const {
    Display* display = xDisplay(display_);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window_, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) != Success ||
        !data) {
        return {};
    }
    // Format 32 comes as longs: for each icon its width, its height, then
    // its pixels. One that is not square ends the reading.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    std::vector<std::pair<int, std::vector<std::uint32_t>>> icons;
    for (unsigned long at = 0; at + 2 <= items;) {
        const unsigned long side = values[at];
        // The loop's condition has made sure that two values are left, so the subtraction cannot
        // go below zero. An icon whose pixels are cut off ends the reading too.
        if (side == 0 || values[at + 1] != side || items - at - 2 < side * side) break;
        auto& icon = icons.emplace_back(static_cast<int>(side), std::vector<std::uint32_t> {});
        for (unsigned long i = 0; i < side * side; ++i) {
            icon.second.push_back(static_cast<std::uint32_t>(values[at + 2 + i]));
        }
        // An icon of side 16 takes 2 + 256 = 258 values, so the next one begins 258 further on.
        at += 2 + side * side;
    }
    XFree(data);
    return icons;
}

std::pair<int, int> WindowGame::windowSize() const {
    // Zeroed first: when the window is gone the request fails without a word, and the size then
    // comes out as 0×0.
    XWindowAttributes attributes {};
    XGetWindowAttributes(xDisplay(display_), window_, &attributes);
    return {attributes.width, attributes.height};
}

Screenshot WindowGame::screenshot() const {
    const auto [width, height] = windowSize();
    return screenshot(0, 0, width, height);
}

Screenshot WindowGame::screenshot(int left, int top, int width, int height) const {
    Screenshot shot;
    // The X server refuses a rectangle that reaches beyond the screen or a window that is not
    // shown. The image is then null and the caller gets an empty screenshot, which readPicture
    // reports as a problem.
    XImage* image = XGetImage(xDisplay(display_), window_, left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The common layout, 8 bits a channel in 32, is read straight from the image's memory; a call
    // of XGetPixel for each of the 1 152 000 pixels of a 1440×800 window would be slow at every
    // poll.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                        image->blue_mask == 0xFF;
    // A display of fewer bits (16: 5, 6 and 5 bits a channel) holds each
    // colour of the palette as its channels cut short: such a pixel is read
    // as the palette's colour it stands for, any other as it is.
    const auto reduced = [&](std::uint32_t rgb) {
        unsigned long value = 0;
        for (const auto& [mask, shift] :
             {std::pair {image->red_mask, 16}, std::pair {image->green_mask, 8}, std::pair {image->blue_mask, 0}}) {
            // Each mask must have between one and eight bits. For red 0xAA in a mask of 0xF800,
            // low is 11 and bits is 5: 170 >> 3 = 21, moved up by 11 gives 0xA800.
            const int low = __builtin_ctzl(mask);
            const int bits = __builtin_popcountl(mask);
            value |= (static_cast<unsigned long>((rgb >> shift) & 0xFF) >> (8 - bits)) << low;
        }
        return value;
    };
    std::map<unsigned long, std::uint32_t> paletteOf;
    if (!direct) {
        for (const std::uint32_t rgb : VgaPicture::kPalette) paletteOf.emplace(reduced(rgb), rgb);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long value =
                direct ? *reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line + x * 4)
                       : XGetPixel(image, x, y);
            if (!direct) {
                const auto known = paletteOf.find(value);
                value = known != paletteOf.end() ? known->second : value;
            }
            // The highest byte carries no colour, and the palette's entries are compared without
            // it.
            shot.pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint32_t>(value & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return shot;
}

// Takes a new picture and writes it into the emulator as terminal codes. All 2000 cells are
// written each time, so nothing of the picture before remains. Autowrap is switched off first, so
// that the last column cannot push the text on to the next row.
void WindowGame::refresh() {
    picture_ = readPicture(screenshot());
    std::string bytes = "\x1b[?7l\x1b[H";
    for (int row = 1; row <= 25; ++row) {
        bytes += "\x1b[" + std::to_string(row) + ";1H";
        for (int column = 1; column <= 80; ++column) {
            const WindowCell& cell = picture_.at(row, column);
            bytes += sgrOf(cell.foreground);
            if (!cell.decoded) {
                // The replacement character stands where a cell could not be read, so it cannot
                // pass for the text a test expects.
                appendUtf8(bytes, U'\uFFFD');
            } else {
                appendUtf8(bytes, cell.character == 0 ? U' ' : glyphOf(cell.character));
            }
        }
    }
    // The cursor blinks, so about half of the screenshots show none and the emulator's is then
    // hidden. A test that wants the cursor at a place has to poll until a screenshot falls in the
    // shown half.
    if (picture_.cursor) {
        bytes += "\x1b[" + std::to_string(picture_.cursor->first) + ";" + std::to_string(picture_.cursor->second) +
                 "H\x1b[?25h";
    } else {
        bytes += "\x1b[?25l";
    }
    screen_.feed(bytes);
}

// Looks at least once, even with no time given, as the deadline is checked after the look. A game
// that has ended gives false at once, whatever its last screen held, so a closing screen has to be
// awaited while the game still runs.
bool WindowGame::waitFor(const std::function<bool(const VtermScreen&)>& holds, Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const bool alive = running();
        if (alive) refresh();
        if (alive && holds(screen_)) return true;
        if (!alive || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Reads the screen as the last refresh left it and takes no new picture. Cells are gathered until
// they have as many bytes as the wanted text, so "äi" takes two cells for its three bytes. A text
// that runs past column 80 does not match, and a blank at its end checks that the next cell is
// empty.
bool WindowGame::hasText(int row, int column, std::string_view utf8) const {
    std::string text;
    for (int at = column; at <= 80 && text.size() < utf8.size(); ++at) {
        const char32_t glyph = screen_.glyph(row, at);
        appendUtf8(text, glyph == 0 ? U' ' : glyph);
    }
    return text == utf8;
}

void WindowGame::resizeWindow(int width, int height) {
    // At the screen's corner: a screenshot takes only what the screen shows.
    XMoveResizeWindow(xDisplay(display_), window_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Returns when the server has handled the request, which may be before the game has drawn at
    // the new size, so the tests await the picture afterwards.
    XSync(xDisplay(display_), False);
}

void WindowGame::closeWindow() {
    // What a window manager sends when the player clicks the close button.
    Display* display = xDisplay(display_);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the game.
    XSendEvent(display, window_, False, NoEventMask, &event);
    XSync(display, False);
}

// Only asks: it takes a window manager to act on the request, and without one the window stays as
// it is. Both directions go into a single message, so the window changes once.
void WindowGame::askToMaximise(bool maximised) {
    Display* display = xDisplay(display_);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    // _NET_WM_STATE_REMOVE 0, _NET_WM_STATE_ADD 1; the request comes from
    // an application (1) as a pager's would.
    event.xclient.data.l[0] = maximised ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;
    // Such a request goes to the root window, not to the game's, with the two masks by which a
    // window manager listens there.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

// Looks through the states listed on the window. A window without the property has none of them,
// which gives false.
bool WindowGame::hasState(const char* name) const {
    Display* display = xDisplay(display_);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window_, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                           &format, &items, &after, &data) != Success ||
        !data) {
        return false;
    }
    const Atom wanted = XInternAtom(display, name, False);
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    const bool found = std::find(atoms, atoms + items, wanted) != atoms + items;
    XFree(data);
    return found;
}

// To be called before the key that makes the game ask, since the server does not keep events for a
// client that was not yet listening. XSync makes sure that the watch is in place on return.
void WindowGame::watchRequests() {
    Display* display = xDisplay(display_);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    watching_ = true;
}

// Plays the window manager for one request: true when the game asked for the full screen, false
// when it asked to leave it, and nothing when no request came in time or watchRequests was not
// called.
std::optional<bool> WindowGame::awaitFullScreenRequest(Milliseconds timeout) {
    if (!watching_) return std::nullopt;
    Display* display = xDisplay(display_);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event {};
            XNextEvent(display, &event);
            // The watch also reports windows being created, moved or closed on the whole screen;
            // these are read and dropped.
            if (event.type != ClientMessage || event.xclient.window != window_ || event.xclient.message_type != state) {
                continue;
            }
            const auto& data = event.xclient.data.l;
            if (static_cast<Atom>(data[1]) != fullScreen && static_cast<Atom>(data[2]) != fullScreen) continue;
            // _NET_WM_STATE_REMOVE 0, _NET_WM_STATE_ADD 1. The request is
            // granted as a window manager would: the window covers the
            // screen, or gets its size back.
            const bool enter = data[0] == 1;
            if (enter) {
                // Kept before the window is made to cover the screen, as this is the size it gets
                // back when the game leaves the full screen.
                windowedSize_ = windowSize();
                XMoveResizeWindow(display, window_, 0, 0, static_cast<unsigned>(DisplayWidth(display, 0)),
                                  static_cast<unsigned>(DisplayHeight(display, 0)));
                const Atom states[] = {fullScreen};
                XChangeProperty(display, window_, state, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(states), 1);
            } else {
                XResizeWindow(display, window_, static_cast<unsigned>(windowedSize_.first),
                              static_cast<unsigned>(windowedSize_.second));
                XDeleteProperty(display, window_, state);
            }
            XSync(display, False);
            return enter;
        }
        // Sleeps until the server sends something, but at most 20 ms, so that the deadline is
        // looked at again. XPending has emptied Xlib's own queue by now, so no event waits there
        // unseen.
        pollfd connection {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(kPollInterval.count()));
    }
    return std::nullopt;
}

void WindowGame::sendSignal(int signal) {
    // running comes first: once a game has been waited for, its number may be given to another
    // process.
    if (pid_ > 0 && running()) kill(pid_, signal);
}

std::optional<ProcessStatus> WindowGame::waitForExit(Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (running() && Clock::now() < deadline) std::this_thread::sleep_for(Milliseconds {5});
    // Done after the wait, so that the last words the game wrote before its end are included. If
    // it is still running when the time is up, the returned status is empty.
    drain();
    return status_;
}

// Describes the last picture taken and does not take a new one, so a failed test shows the screen
// that its condition was judged by. The pipes are drained first, to include the game's latest
// errors.
std::string WindowGame::diagnostics() {
    drain();
    std::string text = screen_.dump();
    if (window_ != 0) {
        const auto [width, height] = windowSize();
        text += "window " + std::to_string(window_) + (running() ? "" : " (the game has ended)") + ": " +
                std::to_string(width) + "x" + std::to_string(height) + ", picture at scale " +
                std::to_string(picture_.scale) + "\n";
    }
    if (!picture_.problem.empty()) text += "picture: " + picture_.problem + "\n";
    text += "cursor: " +
            (picture_.cursor ? std::to_string(picture_.cursor->first) + "," + std::to_string(picture_.cursor->second)
                             : std::string("none seen")) +
            "\n";
    if (!error_.empty()) text += "stderr: " + error_ + "\n";
    return text;
}

}  // namespace torvo::testing
