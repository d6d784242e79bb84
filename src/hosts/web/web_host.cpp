#include "hosts/web/web_host.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "console/cp437.hpp"
#include "hosts/audio/beep.hpp"
#include "hosts/audio/tone_output.hpp"
#include "hosts/audio/tone_synth.hpp"

// The page's side of the host, in the page script (torvoPage).
EM_JS(void, torvoPaint, (const std::uint8_t* pixels, int x, int y, int width, int height), {
    torvoPage.paint(pixels, x, y, width, height);
});
EM_JS(void, torvoMirrorRow, (int row, const char* text), { torvoPage.mirrorRow(row, UTF8ToString(text)); });
EM_JS(double, torvoToneQueued, (), { return torvoPage.toneQueued(); });
EM_JS(void, torvoTone,
      (int frequencyHz, double seconds, int followOn, double leadInSeconds, double fadeSeconds, double level), {
          torvoPage.tone(frequencyHz, seconds, followOn !== 0, leadInSeconds, fadeSeconds, level);
      });
EM_JS(void, torvoFinish, (int exitStatus), { torvoPage.finish(exitStatus); });
// Resolves at the first key event, or after the time unless it is
// infinite: no polling, the browser sleeps in between.
EM_ASYNC_JS(void, torvoWait, (double milliseconds), { await torvoPage.wait(milliseconds); });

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

double secondsOf(Duration length) { return std::chrono::duration<double>(length).count(); }

}  // namespace

void WebHost::present(const Screen& screen, CursorShape cursor) {
    if (finished_) return;
    const bool cursorMoved = cursor != cursor_ || screen.cursorRow() != screen_.cursorRow() ||
                             screen.cursorColumn() != screen_.cursorColumn();
    if (cursorMoved) cursorSince_ = now();
    screen_ = screen;
    cursor_ = cursor;
    beeps_.frameShown();
    paint();
    mirror();
}

void WebHost::paint() {
    cursorShown_ = cursor_ != CursorShape::Hidden && cursorBlinkShown(now() - cursorSince_);
    const auto changed = picture_.update(screen_, cursor_, cursorShown_);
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

void WebHost::mirror() {
    // Row by row, so that a screen reader reads out only the rows that
    // changed, and typing into a line rebuilds only its row.
    for (int row = 1; row <= Screen::kRows; ++row) {
        std::string& shown = mirrorRows_[static_cast<std::size_t>(row - 1)];
        std::string line = screen_.rowText(row);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (line == shown) continue;
        shown = std::move(line);
        torvoMirrorRow(row, utf8Of(shown).c_str());
    }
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
        TimePoint wakeAt = deadline;
        if (cursor_ != CursorShape::Hidden) {
            // The next change of the blink: the cursor is repainted then.
            wakeAt = std::min(wakeAt, cursorSince_ + nextCursorBlinkToggle(start - cursorSince_));
        }
        double milliseconds = INFINITY;
        if (wakeAt != kNoDeadline) {
            // Timers fire on whole milliseconds; rounding up keeps a wait
            // from ending just short of its deadline and waiting again.
            milliseconds = std::ceil(std::chrono::duration<double, std::milli>(wakeAt - start).count());
        }
        torvoWait(milliseconds);
        if (cursor_ != CursorShape::Hidden &&
            cursorBlinkShown(now() - cursorSince_) != cursorShown_) {
            paint();
        }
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

bool WebHost::keyDown(std::string_view key, BrowserModifiers modifiers) {
    if (finished_) return false;
    const KeyDownTranslation translation = translateKeyDown(key, modifiers);
    if (translation.event) events_.push_back(*translation.event);
    return translation.preventDefault;
}

void WebHost::typed(std::string_view utf8) {
    if (finished_) return;
    for (const KeyEvent& event : translateTypedText(utf8)) events_.push_back(event);
}

void WebHost::finish(int exitStatus) {
    finished_ = true;
    events_.clear();
    torvoFinish(exitStatus);
}

}  // namespace torvo
