#include "hosts/window/window_host.hpp"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "console/messages.hpp"
#include "hosts/common/audio/beep.hpp"
#include "hosts/common/audio/tone_output.hpp"
#include "hosts/common/posix/local_time.hpp"
#include "hosts/common/vga/cursor_blink.hpp"
#include "hosts/common/vga/vga_picture.hpp"
#include "hosts/window/key_map.hpp"
#include "hosts/window/picture_layout.hpp"
#include "hosts/window/tone_sdl.hpp"
#include "hosts/window/window_icon.hpp"
#include "hosts/window/window_settings.hpp"
#include "hosts/window/x11_window.hpp"

namespace torvo {

namespace {

using namespace std::chrono_literals;

constexpr const char* kTitle = "Torvo";

// SDL's waits count whole milliseconds; the longest is cut into pieces so
// that the count never overflows.
constexpr Duration kLongestWait = 60s;

class SdlWindowHost final : public WindowHost {
public:
    ~SdlWindowHost() override;

    bool start(std::string& error);

    void present(const Screen& screen, CursorShape cursor) override;
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override;
    TimePoint now() const override { return SteadyClock::now(); }
    TimeOfDay timeOfDay() const override { return localTimeOfDay(); }
    void startTone(int frequencyHz, Duration length) override;
    void beep() override;

private:
    void handle(const SDL_Event& event);
    void handleKeyDown(const SDL_KeyboardEvent& event);
    void setFullScreen(bool fullScreen);
    // Writes what the window remembers, if the player chose to have it
    // remembered: in this game or in one before, whose file says so.
    void saveSettings();
    // Brings the picture up to date with the last frame and the cursor's
    // blink, and shows it if anything changed since it was last shown.
    void paint(TimePoint now);
    // Draws a rectangle of the picture, at the picture's place and scale,
    // into the window's surface and gives the window's pixels it covered.
    SDL_Rect draw(const PixelRect& rect);
    // The whole window anew: after a resize, a change of aspect or
    // scaling, or when the window system lost what it showed.
    void repaintWindow();
    // When the audio device, silent since, is to close; kNoDeadline while
    // it is closed.
    TimePoint audioRestAt() const;

    SDL_Window* window_ = nullptr;
    // The window's own pixels. A change shows by copying only the rectangle
    // it covers to the screen, so the cursor's blink costs one cell, not
    // the whole window as a renderer's present would.
    SDL_Surface* surface_ = nullptr;
    // The palette in the surface's format where its pixels are 32 bits,
    // which the picture is drawn into directly; as 0xAARRGGBB for the
    // displays of 15, 16 and 24 bits, whose pixels SDL converts from a
    // rectangle drawn at 32 bits in converted_.
    std::array<std::uint32_t, 16> colors_ {};
    std::vector<std::uint32_t> converted_;
    PixelRect place_ {};  // the picture in the surface
    int shownWidth_ = 0;  // the window's size, which the surface may exceed
    int shownHeight_ = 0;
    bool repaint_ = true;  // the window needs drawing whole
    std::unique_ptr<ToneOutput> tone_;
    bool audioTried_ = false;  // SDL's audio was started, or failed to
    TimePoint soundEnds_ {};   // when the last tone given the device ends
    BeepLimiter beeps_;

    VgaPicture picture_;
    std::optional<Screen> frame_;
    CursorShape cursor_ = CursorShape::Hidden;
    CursorBlink blink_;

    PictureAspect aspect_ = PictureAspect::SquarePixels;
    PictureScaling scaling_ = PictureScaling::WholeScale;
    bool fullScreen_ = false;
    int windowedWidth_ = 0;  // the window's size before it went full screen
    int windowedHeight_ = 0;
    bool windowedMaximised_ = false;    // and whether it was maximised
    std::pair<int, int> startSize_ {};  // the window's size as it opened

    std::optional<std::filesystem::path> settingsPath_;
    bool settingsChosen_ = false;   // the settings' file was there as the game began
    bool settingsChanged_ = false;  // the player pressed one of the window's keys

    std::deque<KeyEvent> events_;
    bool takeText_ = false;      // the text of the key just pressed was taken with the key
    bool leftAltAlone_ = false;  // the left Alt is down, so far with no other key
    bool closed_ = false;
};

SdlWindowHost::~SdlWindowHost() {
    tone_.reset();
    saveSettings();
    // The game is over: a SIGTERM from here on ends the process at once,
    // rather than asking a loop that no longer runs to quit.
    std::signal(SIGTERM, SIG_DFL);
    // A window that another client destroyed is gone from the X server
    // already, and SDL, hiding it before it destroys it, would wait for ever
    // for the server to say it was unmapped. The display closes with the
    // process.
    if (xWindowLost()) return;
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The desktop's display servers, as SDL_VIDEODRIVER names them. Left to
// itself, SDL would go on to drivers that draw on no desktop (the console's
// framebuffer, an offscreen one) where there is none; and the Wayland
// library, asked for a server the environment does not name, complains on
// standard error.
std::string desktopVideoDrivers() {
    std::string drivers;
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (named("DISPLAY")) drivers = "x11";
    if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// The displays where a window would open, for the line that says it did
// not: the X display or the Wayland one, or the video driver that the
// player named in SDL_VIDEODRIVER.
std::string openingPlaces(const std::string& drivers, bool named) {
    std::string places;
    std::size_t from = 0;
    while (from <= drivers.size()) {
        const std::size_t comma = std::min(drivers.find(',', from), drivers.size());
        const std::string driver = drivers.substr(from, comma - from);
        from = comma + 1;
        if (driver.empty()) continue;
        if (!places.empty()) places += M_(" tai ");
        if (driver == "x11") {
            const char* display = std::getenv("DISPLAY");
            places += display ? M_("X-näyttö %1$s", display) : M_("X (DISPLAY puuttuu)");
        } else if (driver == "wayland") {
            const char* display = std::getenv("WAYLAND_DISPLAY");
            // The Wayland library's own default where none is named.
            places += M_("Wayland-näyttö %1$s", display && *display ? display : "wayland-0");
        } else {
            places += M_("SDL:n näyttöajuri %1$s", driver);
        }
    }
    return named ? places + " (SDL_VIDEODRIVER=" + drivers + ")" : places;
}

// The window's icons as 0xAARRGGBB, their black made transparent.
std::vector<WindowIconImage> iconImages() {
    std::vector<WindowIconImage> images;
    for (std::size_t which = 0; which < kWindowIconCount; ++which) {
        const WindowIcon& icon = kWindowIcons[which];
        WindowIconImage& image = images.emplace_back();
        image.side = icon.side;
        image.pixels.reserve(static_cast<std::size_t>(icon.side) * static_cast<std::size_t>(icon.side));
        for (std::size_t run = 0; run < icon.runCount; ++run) {
            const std::uint8_t index = icon.runs[2 * run + 1];
            const std::uint32_t argb = index == 0 ? 0u : 0xFF000000u | VgaPicture::kPalette[index];
            image.pixels.insert(image.pixels.end(), icon.runs[2 * run], argb);
        }
        image.pixels.resize(static_cast<std::size_t>(icon.side) * static_cast<std::size_t>(icon.side), 0u);
    }
    return images;
}

// Every size on X11, where the window manager picks the one it draws; SDL
// gives the window one, the largest, elsewhere.
void setIcon(SDL_Window* window) {
    const std::vector<WindowIconImage> images = iconImages();
    if (images.empty() || setXWindowIcons(images)) return;
    WindowIconImage largest = images.back();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(largest.pixels.data(), largest.side, largest.side, 32,
                                                           largest.side * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

bool SdlWindowHost::start(std::string& error) {
    // SDL_VIDEODRIVER, where the user sets it, has the last word.
    const char* namedDrivers = SDL_getenv("SDL_VIDEODRIVER");
    const std::string drivers = namedDrivers ? namedDrivers : desktopVideoDrivers();
    if (!namedDrivers) {
        if (drivers.empty()) {
            error = M_("ikkunaa ei voi avata: ei näyttöä (DISPLAY ja WAYLAND_DISPLAY puuttuvat)");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // A game that waits for the player must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A desktop compositor would otherwise be switched off for the window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    takeXErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = M_("ikkunaa ei voi avata näytölle %1$s: %2$s", openingPlaces(drivers, namedDrivers != nullptr),
                   SDL_GetError());
        return false;
    }
    // On X11 the window's surface is the window system's own image, whose
    // changed rectangles alone go to the screen; SDL would otherwise put it
    // on a texture of its renderer and present the whole window for each
    // change. Wayland has no such image: there SDL's texture it is. The
    // hint overrides SDL_FRAMEBUFFER_ACCELERATION, which players set for
    // other games: SDL would make a renderer for the surface, and destroy
    // the window to make it anew for OpenGL.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        chooseXVisual();
    }
    SDL_Rect usable {0, 0, VgaPicture::kWidth, VgaPicture::kHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // The window as the player left it last, where the player chose to
    // have it remembered; at first as large as the desktop comfortably
    // holds.
    settingsPath_ = windowSettingsPath(std::getenv);
    const std::optional<WindowSettings> saved = settingsPath_ ? readWindowSettings(*settingsPath_) : std::nullopt;
    settingsChosen_ = saved.has_value();
    if (saved) {
        aspect_ = saved->aspect;
        scaling_ = saved->scaling;
    }
    const int scale = firstScale(usable.w, usable.h);
    startSize_ = {VgaPicture::kWidth * scale, VgaPicture::kHeight * scale};
    if (saved && saved->size) {
        // On the screen as it is now, which may be smaller than then.
        startSize_ = {
            std::clamp(saved->size->first, pictureWidth(aspect_), std::max(usable.w, pictureWidth(aspect_))),
            std::clamp(saved->size->second, pictureHeight(aspect_), std::max(usable.h, pictureHeight(aspect_)))};
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, startSize_.first,
                               startSize_.second, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error = M_("ikkunaa ei voi avata: %1$s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, pictureWidth(aspect_), pictureHeight(aspect_));
    surface_ = SDL_GetWindowSurface(window_);
    // Watched once the surface stands: SDL may make the window anew for
    // it, and the old one's end is no close.
    watchXWindow(window_);
    setIcon(window_);
    // A display of 256 colours or fewer holds its colours in a table that
    // other programs share, with no promise of the picture's sixteen; SDL
    // draws on none.
    const int depth = surface_ ? surface_->format->BitsPerPixel : xDisplayDepth();
    if ((surface_ && SDL_ISPIXELFORMAT_INDEXED(surface_->format->format)) || (depth > 0 && depth < 15)) {
        error =
            M_("ikkunaan ei voi piirtää: näytön värit ovat %1$s-bittisiä; kuva tarvitsee vähintään 15 "
               "bitin näytön",
               std::to_string(depth));
        return false;
    }
    if (!surface_ && depth > 24) {
        error =
            M_("ikkunaan ei voi piirtää: näytön värit ovat %1$s-bittisiä, eikä sillä ole kuvan tarvitsemaa "
               "visuaalia, jossa on 8 bittiä väriä kohden",
               std::to_string(depth));
        return false;
    }
    if (!surface_) {
        error = M_("ikkunaan ei voi piirtää: %1$s", SDL_GetError());
        return false;
    }
    SDL_StartTextInput();
    // The game has no use for the mouse: moving it over the window wakes
    // nothing.
    for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL}) {
        SDL_EventState(type, SDL_IGNORE);
    }
    // Black until the game's first frame, rather than whatever the window
    // system leaves in a new window.
    SDL_FillRect(surface_, nullptr, 0);
    SDL_UpdateWindowSurface(window_);
    SDL_ShowWindow(window_);
    if (saved && saved->fullScreen) setFullScreen(true);
    return true;
}

void SdlWindowHost::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    if (fullScreen_) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        windowedMaximised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen_) {
        // A window manager gives the window back the size it had, but it
        // drops the maximised state for full screen, and SDL, which follows
        // it, asks for an unmaximised window as it leaves: a window that
        // was maximised is maximised again.
        if (windowedMaximised_) SDL_MaximizeWindow(window_);
        // With no window manager, SDL takes a full screen that nobody
        // granted for the screen's size, and would give the window that
        // size when it leaves; the window gets back the size it had.
        if (!windowManaged()) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
    repaint_ = true;
}

void SdlWindowHost::saveSettings() {
    if (!window_ || !settingsPath_ || !(settingsChosen_ || settingsChanged_)) return;
    // The size out of full screen and unmaximised: a maximised window's is
    // the desktop's, and the one from before is kept.
    WindowSettings settings {.size = startSize_, .aspect = aspect_, .scaling = scaling_, .fullScreen = fullScreen_};
    if (fullScreen_) {
        if (!windowedMaximised_) settings.size = std::pair {windowedWidth_, windowedHeight_};
    } else if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0) {
        std::pair<int, int> size;
        SDL_GetWindowSize(window_, &size.first, &size.second);
        settings.size = size;
    }
    // Settings that could not be written cost the player nothing but
    // choosing again: the game has ended, and says nothing.
    writeWindowSettings(*settingsPath_, settings);
}

void SdlWindowHost::startTone(int frequencyHz, Duration length) {
    if (closed_) return;
    // The audio device opens with the first tone: most runs never reach
    // the online bank, and a sound server is slow to answer.
    if (!tone_) {
        // SDL's audio starts once, on this thread, SDL's main one; only the
        // device closes in the rests.
        if (!audioTried_) {
            audioTried_ = true;
            startSdlAudio();
        }
        tone_ = openSdlToneOutput();
    }
    tone_->start(frequencyHz, length);
    // The next tone of a tune is asked for as this one ends, so the rest
    // counts from here; the device's few milliseconds of lead-in do not
    // matter against it.
    soundEnds_ = SteadyClock::now() + length;
}

TimePoint SdlWindowHost::audioRestAt() const { return tone_ ? soundEnds_ + kToneDeviceRest : kNoDeadline; }

void SdlWindowHost::beep() {
    if (beeps_.allow(SteadyClock::now())) startTone(kBeepHz, kBeepLength);
}

void SdlWindowHost::present(const Screen& screen, CursorShape cursor) {
    if (closed_) return;
    beeps_.frameShown();
    const TimePoint now = SteadyClock::now();
    blink_.follow(screen, cursor, now);
    frame_ = screen;
    cursor_ = cursor;
    paint(now);
}

void SdlWindowHost::paint(TimePoint now) {
    if (!frame_) return;
    const auto changed = picture_.update(*frame_, cursor_, blink_.shown(now));
    if (repaint_) {
        repaintWindow();
        return;
    }
    if (!changed) return;
    const SDL_Rect covered = draw(*changed);
    // A window resized since the surface was taken refuses the update (its
    // size change is still queued): it is then drawn whole.
    if (covered.w > 0 && covered.h > 0 && SDL_UpdateWindowSurfaceRects(window_, &covered, 1) != 0) repaint_ = true;
}

namespace {

// Where, along one side of the window, a picture row or column begins:
// the first window pixel whose picture pixel is that row or column, the
// picture being `original` pixels long there and drawn `scaled` long.
int scaledStart(int value, int scaled, int original) { return (value * scaled + original - 1) / original; }

}  // namespace

SDL_Rect SdlWindowHost::draw(const PixelRect& rect) {
    // Every window pixel takes the picture pixel it falls on: a whole
    // scale repeats each one, the CRT's 4:3 repeats some rows once more.
    // The surface may be larger than the window (SDL's size for a full
    // screen that was never granted); only the window's part shows.
    const int left = std::max(0, place_.x + scaledStart(rect.x, place_.width, VgaPicture::kWidth));
    const int right = std::min(
        {surface_->w, shownWidth_, place_.x + scaledStart(rect.x + rect.width, place_.width, VgaPicture::kWidth)});
    const int top = std::max(0, place_.y + scaledStart(rect.y, place_.height, VgaPicture::kHeight));
    const int bottom = std::min(
        {surface_->h, shownHeight_, place_.y + scaledStart(rect.y + rect.height, place_.height, VgaPicture::kHeight)});
    if (right <= left || bottom <= top) return SDL_Rect {};

    std::vector<int> sourceColumns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        sourceColumns[static_cast<std::size_t>(x - left)] = (x - place_.x) * VgaPicture::kWidth / place_.width;
    }
    const bool direct = surface_->format->BytesPerPixel == 4;
    const int width = right - left;
    if (!direct) converted_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom - top));
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = top; y < bottom; ++y) {
        const int sourceRow = (y - place_.y) * VgaPicture::kHeight / place_.height;
        const std::uint8_t* source = picture_.pixels() + sourceRow * VgaPicture::kWidth;
        std::uint32_t* row =
            direct ? reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch) + left
                   : converted_.data() + static_cast<std::ptrdiff_t>(y - top) * width;
        for (int x = 0; x < width; ++x) row[x] = colors_[source[sourceColumns[static_cast<std::size_t>(x)]]];
    }
    if (!direct) {
        const int bytes = surface_->format->BytesPerPixel;
        SDL_ConvertPixels(width, bottom - top, SDL_PIXELFORMAT_ARGB8888, converted_.data(),
                          width * static_cast<int>(sizeof(std::uint32_t)), surface_->format->format,
                          pixels + static_cast<std::ptrdiff_t>(top) * surface_->pitch + left * bytes, surface_->pitch);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return SDL_Rect {left, top, width, bottom - top};
}

void SdlWindowHost::repaintWindow() {
    // The surface goes with every change of the window's size.
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return;
    // The bits of a 32-bit pixel beside its colour are set: on a visual
    // 32 bits deep they are the alpha that a compositor reads.
    const SDL_PixelFormat& format = *surface_->format;
    const std::uint32_t opaque = format.BytesPerPixel == 4 ? ~(format.Rmask | format.Gmask | format.Bmask) : 0;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        const std::uint32_t rgb = VgaPicture::kPalette[i];
        colors_[i] = format.BytesPerPixel == 4
                         ? opaque | SDL_MapRGB(surface_->format, static_cast<Uint8>(rgb >> 16),
                                               static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb))
                         : 0xFF000000u | rgb;
    }
    // Laid out for the size the window has, which is not always the one
    // SDL gives it.
    std::tie(shownWidth_, shownHeight_) = realWindowSize(window_);
    place_ = placePicture(shownWidth_, shownHeight_, aspect_, scaling_);
    SDL_FillRect(surface_, nullptr, opaque | SDL_MapRGB(surface_->format, 0, 0, 0));
    draw(PixelRect {0, 0, VgaPicture::kWidth, VgaPicture::kHeight});
    SDL_UpdateWindowSurface(window_);
    repaint_ = false;
}

void SdlWindowHost::handleKeyDown(const SDL_KeyboardEvent& event) {
    const WindowKeyPress press = mapKeyDown(event.keysym.sym, event.keysym.mod);
    takeText_ = press.takesText;
    // Any other key while the left Alt is down makes a combination of it.
    if (event.keysym.sym != SDLK_LALT) leftAltAlone_ = false;
    switch (press.meaning) {
    case WindowKeyPress::Meaning::Nothing: return;
    case WindowKeyPress::Meaning::GameKey: events_.push_back(KeyEvent::press(press.key)); return;
    case WindowKeyPress::Meaning::ModifierOnly:
        // Held down, a modifier repeats; only its first press counts.
        if (event.repeat != 0) return;
        // The left Alt begins Alt+Enter, the window's own key, which must
        // not reach the game even as a modifier that ends a pause: it
        // counts as pressed alone only when it is let go with no other key.
        if (event.keysym.sym == SDLK_LALT) {
            leftAltAlone_ = true;
            return;
        }
        events_.push_back(KeyEvent::modifierOnly());
        return;
    case WindowKeyPress::Meaning::ToggleFullScreen:
        if (event.repeat != 0) return;
        settingsChanged_ = true;
        setFullScreen(!fullScreen_);
        return;
    case WindowKeyPress::Meaning::ToggleAspect:
        if (event.repeat != 0) return;
        settingsChanged_ = true;
        aspect_ = aspect_ == PictureAspect::SquarePixels ? PictureAspect::Crt : PictureAspect::SquarePixels;
        // The window may not be smaller than the picture in its aspect; one
        // that is grows to fit it (in full screen, the picture's middle
        // shows where the screen is too small).
        SDL_SetWindowMinimumSize(window_, pictureWidth(aspect_), pictureHeight(aspect_));
        repaint_ = true;
        return;
    case WindowKeyPress::Meaning::ToggleScaling:
        if (event.repeat != 0) return;
        settingsChanged_ = true;
        scaling_ = scaling_ == PictureScaling::WholeScale ? PictureScaling::FillWindow : PictureScaling::WholeScale;
        repaint_ = true;
        return;
    }
}

void SdlWindowHost::handle(const SDL_Event& event) {
    // Destroyed by another client, the window is gone as if closed.
    if (destroysXWindow(event)) closed_ = true;
    switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            repaint_ = true;
        }
        break;
    case SDL_KEYDOWN: handleKeyDown(event.key); break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_LALT && leftAltAlone_) {
            leftAltAlone_ = false;
            events_.push_back(KeyEvent::modifierOnly());
        }
        break;
    case SDL_TEXTINPUT: {
        if (takeText_) {
            takeText_ = false;
            break;
        }
        for (const KeyEvent& key : keysOfTypedText(event.text.text)) events_.push_back(key);
        break;
    }
    default: break;
    }
}

std::optional<KeyEvent> SdlWindowHost::nextKeyEvent(TimePoint deadline) {
    for (;;) {
        SDL_Event event;
        while (events_.empty() && !closed_ && SDL_PollEvent(&event) == 1) handle(event);
        if (xWindowLost()) closed_ = true;
        // Closing the window ends the game at once, whatever keys wait.
        if (closed_) return KeyEvent::inputClosed();
        if (!events_.empty()) {
            const KeyEvent next = events_.front();
            events_.pop_front();
            return next;
        }
        // The cursor's blink, and a window that was uncovered or resized.
        const TimePoint now = SteadyClock::now();
        paint(now);
        if (now >= audioRestAt()) tone_.reset();
        if (now >= deadline) return std::nullopt;

        const TimePoint wakeAt = std::min({deadline, blink_.nextToggle(now), audioRestAt()});
        int timeoutMs = -1;
        if (wakeAt != kNoDeadline) {
            // Rounded up: waking a little late is harmless, waking early
            // would only wait again.
            const auto remaining = std::min<Duration>(wakeAt - now, kLongestWait);
            timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(remaining).count());
        }
        if (SDL_WaitEventTimeout(&event, timeoutMs) == 1) handle(event);
    }
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::open(std::string& error) {
    SDL_SetMainReady();
    auto host = std::make_unique<SdlWindowHost>();
    if (!host->start(error)) return nullptr;
    return host;
}

}  // namespace torvo
