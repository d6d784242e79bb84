#include "hosts/web/web_host.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "console/cp437.hpp"
#include "hosts/common/audio/beep.hpp"
#include "hosts/common/audio/tone_output.hpp"
#include "hosts/common/audio/tone_synth.hpp"
#include "hosts/common/keys/key_policy.hpp"

// The page's side of the host, in the page script (torvoPage).
// clang-format off
EM_JS(void, torvoPaint, (const std::uint8_t* pixels, int x, int y, int width, int height), {
    torvoPage.paint(pixels, x, y, width, height);
});
// The cursor's rectangle in the picture's pixels (none, width 0, when no
// line is edited), its colour, and its blink: shown or not now, until the
// next toggle so many milliseconds on, and then every half period.
EM_JS(void, torvoCursor,
      (int x, int y, int width, int height, int rgb, int shown, double untilToggle, double halfPeriod), {
          torvoPage.cursor(x, y, width, height, rgb, shown !== 0, untilToggle, halfPeriod);
      });
EM_JS(void, torvoMirrorRow, (int row, const char* text, int said), {
    torvoPage.mirrorRow(row, UTF8ToString(text), said !== 0);
});
EM_JS(void, torvoMirrorScroll, (int rows), { torvoPage.mirrorScroll(rows); });
EM_JS(void, torvoMirrorLater, (), { torvoPage.mirrorLater(); });
EM_JS(double, torvoToneQueued, (), { return torvoPage.toneQueued(); });
EM_JS(void, torvoTone,
      (int frequencyHz, double seconds, int followOn, double leadInSeconds, double fadeSeconds, double level), {
          torvoPage.tone(frequencyHz, seconds, followOn !== 0, leadInSeconds, fadeSeconds, level);
      });
EM_JS(void, torvoFinish, (int exitStatus), { torvoPage.finish(exitStatus); });
// Resolves at the first key event, or after the time unless it is
// infinite: no polling, the browser sleeps in between.
EM_ASYNC_JS(void, torvoWait, (double milliseconds), { await torvoPage.wait(milliseconds); });
// clang-format on

namespace torvo {

namespace {

// The level of a tone on WebAudio's scale of -1 to 1, as loud as the
// shared synthesis makes it.
constexpr double kToneLevel = ToneSynth::kAmplitude / 32768.0;

// The palette as the canvas's pixels: ImageData's bytes are red, green,
// blue and alpha in memory order, a little-endian word each.
constexpr std::array<std::uint32_t, 16> kRgba = [] {
    std::array<std::uint32_t, 16> rgba {};
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        const std::uint32_t rgb = VgaPicture::kPalette[i];
        rgba[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    return rgba;
}();

// The most milliseconds that can pass between a browser's event and the
// page's handling it.
constexpr double kMostEventAge = 10000.0;

// The cursor covers the glyph's 8 columns of its cell's 9.
constexpr int kCursorWidth = 8;

// The key a tap gives where the game waits for one.
constexpr std::uint8_t kTapKey = ' ';

double secondsOf(Duration length) { return std::chrono::duration<double>(length).count(); }

}  // namespace

void WebHost::present(const Screen& screen, CursorShape cursor) {
    if (finished_) return;
    blink_.follow(screen, cursor, now());
    screen_ = screen;
    cursor_ = cursor;
    // A word still composed when its line has ended is not the next line's.
    if (!editingLine()) composedKeys_.clear();
    beeps_.frameShown();
    paint();
    showCursor();
    // The mirror follows in the next frame (page.js), with the picture.
    torvoMirrorLater();
}

void WebHost::paint() {
    const auto changed = picture_.update(screen_, cursor_, false);
    if (!changed) return;
    // Only the repainted cells are turned into colours (the rest of the
    // canvas's copy is still right), and only their rectangle is uploaded.
    for (const int cell : picture_.repaintedCells()) {
        const int x = cell % Screen::kColumns * VgaPicture::kCellWidth;
        const int top = cell / Screen::kColumns * VgaPicture::kCellHeight;
        for (int y = top; y < top + VgaPicture::kCellHeight; ++y) {
            const std::size_t start = static_cast<std::size_t>(y * VgaPicture::kWidth + x);
            const std::uint8_t* from = picture_.pixels() + start;
            std::uint32_t* to = rgba_.data() + start;
            for (int i = 0; i < VgaPicture::kCellWidth; ++i) to[i] = kRgba[from[i] & 0x0F];
        }
    }
    torvoPaint(reinterpret_cast<const std::uint8_t*>(rgba_.data()), changed->x, changed->y, changed->width,
               changed->height);
}

void WebHost::showCursor() {
    const int row = screen_.cursorRow();
    const int column = screen_.shownCursorColumn();
    const CursorLayer layer {
        .shape = cursor_,
        .row = cursor_ == CursorShape::Hidden ? 0 : row,
        .column = cursor_ == CursorShape::Hidden ? 0 : column,
        .color = cursor_ == CursorShape::Hidden
                     ? std::uint8_t {0}
                     : static_cast<std::uint8_t>(screen_.cell(row, column).foreground & 0x0F),
    };
    // The blink restarts only where the cursor appears, moves or changes
    // shape, so the layer the page has blinks on as it did otherwise.
    if (layer == cursorLayer_) return;
    cursorLayer_ = layer;
    const VgaPicture::CursorLines lines = VgaPicture::cursorLines(layer.shape);
    const TimePoint moment = now();
    const double untilToggle =
        layer.shape == CursorShape::Hidden
            ? 0.0
            : std::chrono::duration<double, std::milli>(blink_.nextToggle(moment) - moment).count();
    torvoCursor((layer.column - 1) * VgaPicture::kCellWidth, (layer.row - 1) * VgaPicture::kCellHeight + lines.first,
                layer.shape == CursorShape::Hidden ? 0 : kCursorWidth, lines.last - lines.first + 1,
                static_cast<int>(VgaPicture::kPalette[layer.color]), blink_.shown(moment) ? 1 : 0, untilToggle,
                std::chrono::duration<double, std::milli>(CursorBlink::kHalfPeriod).count());
}

void WebHost::mirror() {
    // The page's mirror (page.js) takes the changes as they come.
    struct PageMirror {
        void scrolled(int rows) { torvoMirrorScroll(rows); }
        void rowChanged(int row, std::string_view text, bool said) {
            torvoMirrorRow(row, utf8Of(text).c_str(), said ? 1 : 0);
        }
    };
    PageMirror page;
    mirror_.follow(screen_, editingLine(), page);
}

std::optional<KeyEvent> WebHost::nextKeyEvent(TimePoint deadline) {
    for (;;) {
        if (!events_.empty()) {
            const KeyEvent event = events_.front();
            events_.pop_front();
            return event;
        }
        const TimePoint start = now();
        if (start >= deadline) return std::nullopt;
        double milliseconds = INFINITY;
        if (deadline != kNoDeadline) {
            // Timers fire on whole milliseconds; rounding up keeps a wait
            // from ending just short of its deadline and waiting again.
            milliseconds = std::ceil(std::chrono::duration<double, std::milli>(deadline - start).count());
        }
        waitingForKey_ = deadline == kNoDeadline && !editingLine();
        torvoWait(milliseconds);
        waitingForKey_ = false;
    }
}

void WebHost::startTone(int frequencyHz, Duration length) {
    const auto queued = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(torvoToneQueued()));
    const ToneStart toneStart = toneStartAfter(queued);
    torvoTone(frequencyHz, secondsOf(length), toneStart.followOn ? 1 : 0, secondsOf(toneStart.leadIn),
              secondsOf(ToneSynth::kFadeLength), kToneLevel);
}

void WebHost::beep() {
    if (beeps_.allow(now())) startTone(kBeepHz, kBeepLength);
}

void WebHost::queue(KeyEvent event) {
    event.arrival = eventArrival_;
    events_.push_back(event);
}

bool WebHost::keyDown(std::string_view key, BrowserModifiers modifiers) {
    if (finished_) return false;
    const KeyDownTranslation translation = translateKeyDown(key, modifiers);
    if (translation.event) queue(*translation.event);
    return translation.preventDefault;
}

void WebHost::typed(std::string_view utf8) {
    if (finished_) return;
    for (const KeyEvent& event : keysOfTypedText(utf8)) queue(event);
}

void WebHost::setEventAge(double milliseconds) {
    // The game waits again within moments, so an event cannot be older than
    // a few seconds: a stamp in the future, a far older one (a browser
    // that stamps with the date, or not at all) or garbage is taken as now.
    const bool plausible = std::isfinite(milliseconds) && milliseconds >= 0.0 && milliseconds <= kMostEventAge;
    const double age = plausible ? milliseconds : 0.0;
    eventArrival_ = now() - std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::milli>(age));
}

bool WebHost::tap() {
    if (finished_ || editingLine()) return false;
    // A key the game waits for is read and dropped, so any one serves; in
    // a pause, or while a tone sounds, the tap only ends the wait, like
    // Shift alone, and leaves nothing for the next line to read.
    queue(waitingForKey_ ? KeyEvent::press(Key::of(kTapKey)) : KeyEvent::modifierOnly());
    return true;
}

void WebHost::composing(std::string_view utf8) {
    if (finished_ || !editingLine()) return;
    const std::vector<KeyEvent> keys = keysOfTypedText(utf8);
    // Only what changed is typed again: the keys from the first that
    // differs are rubbed out, and the rest of the word is typed.
    std::size_t same = 0;
    while (same < keys.size() && same < composedKeys_.size() && keys[same].key == composedKeys_[same].key) ++same;
    for (std::size_t i = same; i < composedKeys_.size(); ++i) queue(KeyEvent::press(Key::of(Key::kBackspace)));
    for (std::size_t i = same; i < keys.size(); ++i) queue(keys[i]);
    composedKeys_ = keys;
}

void WebHost::composed(std::string_view utf8) {
    if (editingLine()) {
        composing(utf8);
    } else {
        typed(utf8);
    }
    composedKeys_.clear();
}

void WebHost::leave() {
    events_.clear();
    events_.push_back(KeyEvent::inputClosed());
}

void WebHost::finish(int exitStatus) {
    // The last screen stays, and so does its text.
    mirror();
    finished_ = true;
    events_.clear();
    torvoFinish(exitStatus);
}

}  // namespace torvo
