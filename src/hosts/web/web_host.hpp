#pragma once

// The browser host: the VGA picture on the page's canvas, the keyboard's
// keydown events and the hidden text field, WebAudio tones. It waits with
// Asyncify on a promise that a key or a timer resolves, so that the game's
// blocking calls stay as they are and nothing runs while the player thinks.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "console/host.hpp"
#include "hosts/audio/beep.hpp"
#include "hosts/posix/local_time.hpp"
#include "hosts/vga/vga_picture.hpp"
#include "hosts/web/web_keys.hpp"

namespace torvo {

class WebHost final : public Host {
public:
    void present(const Screen& screen, CursorShape cursor) override;
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override;
    TimePoint now() const override { return SteadyClock::now(); }
    TimeOfDay timeOfDay() const override { return localTimeOfDay(); }
    void startTone(int frequencyHz, Duration length) override;
    void beep() override;

    // From the page's event handlers, which run while the game waits: a
    // keydown, which gives whether the browser's own action for the key is
    // to be prevented, and text from the hidden field.
    bool keyDown(std::string_view key, BrowserModifiers modifiers);
    void typed(std::string_view utf8);

    // The game is over: the page shows its exit status and stops listening.
    void finish(int exitStatus);

private:
    void paint();
    void mirror();

    VgaPicture picture_;
    // The picture as the canvas takes it: one RGBA word a pixel.
    std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(VgaPicture::kWidth * VgaPicture::kHeight);
    Screen screen_;
    CursorShape cursor_ = CursorShape::Hidden;
    // The blink counts from the moment the cursor last appeared or moved.
    TimePoint cursorSince_ {};
    bool cursorShown_ = false;
    // The text of each row as the mirror shows it, in code page 437.
    std::array<std::string, Screen::kRows> mirrorRows_ {};
    std::deque<KeyEvent> events_;
    bool finished_ = false;
    BeepLimiter beeps_;
};

}  // namespace torvo
