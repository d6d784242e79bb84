// The window's figures, side by side with a minimal SDL2 program that opens
// the same window and echoes a key onto it (bench/echo_window.cpp), on the
// same X server and driver: start-up to the first complete frame, key to
// presented frame, peak RSS, and the CPU that each spends while it waits.
// Run under an X server of its own (`make bench` starts Xvfb); it appends
// its section to the file it is given.
//
//   window_figures [--append FILE]

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "e2e/window/support/x_window.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::duration<double, std::micro>;

constexpr int kRounds = 5;
constexpr int kKeysPerRound = 20;
constexpr auto kIdleSpell = std::chrono::seconds(5);
constexpr auto kGiveUp = std::chrono::seconds(20);
// The picture at scale 2: a cell is 18×32 window pixels.
constexpr int kScale = 2;
constexpr unsigned long kLightBlue = 0x5555FF;

int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct Program {
    const char* name;
    const char* path;
    bool game;  // the game starts at its title and needs a key for its name line
};

class Run {
public:
    Run(Display* display, const Program& program) : display_(display), program_(program) {
        started_ = Clock::now();
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(program.path, program.path, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Run() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // From the fork to the first frame: the light blue bar on top.
    std::optional<Microseconds> awaitFirstFrame() {
        while (Clock::now() - started_ < kGiveUp) {
            if (window_ == 0) window_ = torvo::testing::mappedWindowOf(display_, pid_);
            if (window_ != 0 && pixel(2, 2) == kLightBlue) return Clock::now() - started_;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return std::nullopt;
    }

    // A key as the X server delivers a typed one.
    void press(KeySym symbol) {
        XKeyEvent event {};
        event.display = display_;
        event.window = window_;
        event.root = DefaultRootWindow(display_);
        event.time = CurrentTime;
        event.same_screen = True;
        event.keycode = XKeysymToKeycode(display_, symbol);
        event.type = KeyPress;
        XSendEvent(display_, window_, True, KeyPressMask, reinterpret_cast<XEvent*>(&event));
        event.type = KeyRelease;
        XSendEvent(display_, window_, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&event));
        XFlush(display_);
    }

    // Whether the cell shows ink above its cursor rows (the cursor blinks
    // in rows 13 and 14 of the cell, a character stands above them).
    bool inkAt(int row, int column) {
        const int x = (column - 1) * 9 * kScale;
        const int y = (row - 1) * 16 * kScale;
        XImage* image = XGetImage(display_, window_, x, y, 9 * kScale, 13 * kScale, AllPlanes, ZPixmap);
        if (!image) return false;
        bool ink = false;
        for (int py = 0; py < 13 * kScale && !ink; ++py) {
            for (int px = 0; px < 9 * kScale && !ink; ++px) ink = (XGetPixel(image, px, py) & 0xFFFFFF) != 0;
        }
        XDestroyImage(image);
        return ink;
    }

    std::optional<Microseconds> keyToFrame(int row, int column) {
        const auto sent = Clock::now();
        press(XK_a);
        while (Clock::now() - sent < kGiveUp) {
            if (inkAt(row, column)) return Clock::now() - sent;
        }
        return std::nullopt;
    }

    bool awaitInk(int row, int column) {
        const auto from = Clock::now();
        while (Clock::now() - from < kGiveUp) {
            if (inkAt(row, column)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The share of one core that the program spends over a spell of waiting,
    // from the scheduler's count of nanoseconds on a processor.
    double idleCpuPercent() {
        const double before = cpuNanoseconds();
        const auto from = Clock::now();
        std::this_thread::sleep_for(kIdleSpell);
        const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
        return 100.0 * (cpuNanoseconds() - before) / 1e9 / seconds;
    }

    long peakRssKib() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        }
        return 0;
    }

    void focus() {
        XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }

private:
    double cpuNanoseconds() const {
        std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
        double nanoseconds = 0.0;
        schedstat >> nanoseconds;
        return nanoseconds;
    }

    unsigned long pixel(int x, int y) {
        XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return value;
    }

    Display* display_;
    Program program_;
    Clock::time_point started_;
    pid_t pid_ = -1;
    Window window_ = 0;
};

struct Figures {
    std::vector<double> startupUs;
    std::vector<double> keyUs;
    std::vector<double> rssKib;
    std::vector<double> idleTitle;  // the game's title; the echo program's only wait
    std::vector<double> idleLine;   // the game's line edit, its cursor blinking
};

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

bool measure(Display* display, const Program& program, Figures& figures) {
    Run run(display, program);
    const auto startup = run.awaitFirstFrame();
    if (!startup) return false;
    figures.startupUs.push_back(startup->count());
    run.focus();
    if (program.game) {
        figures.idleTitle.push_back(run.idleCpuPercent());
        run.press(XK_space);
        // The name prompt, "Mikä sinun nimesi on?" from row 10, column 25.
        if (!run.awaitInk(10, 25)) return false;
    } else {
        figures.idleTitle.push_back(run.idleCpuPercent());
    }
    for (int key = 0; key < kKeysPerRound; ++key) {
        const auto latency = run.keyToFrame(11, 25 + key);
        if (!latency) return false;
        figures.keyUs.push_back(latency->count());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (program.game) figures.idleLine.push_back(run.idleCpuPercent());
    figures.rssKib.push_back(static_cast<double>(run.peakRssKib()));
    return true;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string verdict(bool met) { return met ? "met" : "not met"; }

}  // namespace

int main(int argc, char** argv) {
    std::string appendTo;
    if (argc == 3 && std::string(argv[1]) == "--append") appendTo = argv[2];
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_figures: no X display\n");
        return 1;
    }
    const Program game {"torvo-window", TORVO_WINDOW_BINARY, true};
    const Program echo {"echo window", TORVO_ECHO_WINDOW, false};
    Figures gameFigures;
    Figures echoFigures;
    for (int round = 0; round < kRounds; ++round) {
        if (!measure(display, game, gameFigures) || !measure(display, echo, echoFigures)) {
            std::fprintf(stderr, "window_figures: round %d did not finish\n", round + 1);
            return 1;
        }
    }

    const double keyRatio = median(gameFigures.keyUs) / median(echoFigures.keyUs);
    const double startupRatio = median(gameFigures.startupUs) / median(echoFigures.startupUs);
    const double rssRatio = largest(gameFigures.rssKib) / largest(echoFigures.rssKib);
    const double idleTitle = largest(gameFigures.idleTitle);
    const double idleLine = largest(gameFigures.idleLine);
    std::ostringstream out;
    out << "\n## The window\n\n"
        << "Written by `make bench` (bench/window_figures.cpp), on Xvfb at 1920×1080 with no window manager and "
           "SDL's x11 driver, against bench/echo_window.cpp: the same window drawn the same way (its surface, "
           "the changed rectangle alone sent to the screen), a light blue bar as its first frame and a white cell "
           "for each typed character. The CPU is the scheduler's time on a processor (/proc/PID/schedstat) over "
        << kIdleSpell.count() << " s. " << kRounds << " runs of each, interleaved; " << kKeysPerRound
        << " keys a run, each an X key event sent to the window, timed until the screenshot of its cell shows "
           "ink.\n\n"
        << "| figure | torvo-window | echo window | ratio | goal | verdict |\n|---|---|---|---|---|---|\n"
        << "| key → presented frame, median | " << fixed(median(gameFigures.keyUs), 0) << " µs | "
        << fixed(median(echoFigures.keyUs), 0) << " µs | " << fixed(keyRatio, 2) << "× | ≤ 1.2× | "
        << verdict(keyRatio <= 1.2) << " |\n"
        << "| start-up to the first complete frame, median | " << fixed(median(gameFigures.startupUs) / 1000.0, 1)
        << " ms | " << fixed(median(echoFigures.startupUs) / 1000.0, 1) << " ms | " << fixed(startupRatio, 2)
        << "× | ≤ 1.5× | " << verdict(startupRatio <= 1.5) << " |\n"
        << "| peak RSS, largest | " << fixed(largest(gameFigures.rssKib) / 1024.0, 1) << " MiB | "
        << fixed(largest(echoFigures.rssKib) / 1024.0, 1) << " MiB | " << fixed(rssRatio, 2) << "× | ≤ 1.2× | "
        << verdict(rssRatio <= 1.2) << " |\n"
        << "| idle CPU at the title, largest | " << fixed(idleTitle, 3) << "% | "
        << fixed(largest(echoFigures.idleTitle), 3) << "% | | ≤ 0.1% of a core | " << verdict(idleTitle <= 0.1)
        << " |\n"
        << "| idle CPU at a line edit, largest | " << fixed(idleLine, 3) << "% | | | ≤ 0.1% of a core | "
        << verdict(idleLine <= 0.1) << " |\n";
    std::fputs(out.str().c_str(), stdout);
    if (!appendTo.empty()) {
        std::ofstream file(appendTo, std::ios::app);
        file << out.str();
    }
    XCloseDisplay(display);
    return 0;
}
