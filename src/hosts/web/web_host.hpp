#pragma once

// The browser host: the VGA picture on the page's canvas with the cursor
// in a layer over it, the keyboard's keydown events and the hidden text
// field, WebAudio tones. It waits with Asyncify on a promise that a key or
// a timer resolves, so that the game's blocking calls stay as they are and
// nothing runs while the player thinks.

#include <deque>
#include <string>
#include <vector>

#include "console/host.hpp"
#include "hosts/common/audio/beep.hpp"
#include "hosts/common/posix/local_time.hpp"
#include "hosts/common/vga/cursor_blink.hpp"
#include "hosts/common/vga/vga_picture.hpp"
#include "hosts/web/text_mirror.hpp"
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

    // How long ago the browser's event came that the next calls above
    // deliver: the page handles an event only while the game waits, so a
    // key typed while the game was busy (drawing the screen before a
    // pause, say) keeps the moment it was typed.
    void setEventAge(double milliseconds);

    // A tap or click on the picture: where the game waits for a key it is
    // one (and ends a pause); while a line is edited it is none, and the
    // page brings up the keyboard instead. Gives whether it was taken.
    bool tap();

    // A word that a phone keyboard or an input method is composing, as it
    // grows: the line shows it as it stands, and the text committed at the
    // end replaces it. Outside a line only the committed text counts.
    void composing(std::string_view utf8);
    void composed(std::string_view utf8);

    // The game is to end now, with what was queued for it untaken.
    void leave();

    // After a frame that showed a new screen: the text mirror follows it.
    void mirror();

    // The game is over: the page shows its exit status and stops listening.
    void finish(int exitStatus);

private:
    void paint();
    void showCursor();
    void queue(KeyEvent event);
    bool editingLine() const { return cursor_ != CursorShape::Hidden; }

    VgaPicture picture_;
    // The picture as the canvas takes it: one RGBA word a pixel.
    std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(VgaPicture::kWidth * VgaPicture::kHeight);
    Screen screen_;
    CursorShape cursor_ = CursorShape::Hidden;
    // The cursor is no part of the canvas's picture: the page shows it in a
    // layer over its cell that the browser blinks, so that a blinking line
    // costs the page's thread nothing. The blink's rule is the window's.
    CursorBlink blink_;
    struct CursorLayer {
        CursorShape shape = CursorShape::Hidden;
        int row = 0;
        int column = 0;
        std::uint8_t color = 0;

        friend bool operator==(const CursorLayer&, const CursorLayer&) = default;
    };
    CursorLayer cursorLayer_;
    TextMirror mirror_;
    std::deque<KeyEvent> events_;
    TimePoint eventArrival_ = KeyEvent::kOnDelivery;
    // The wait the game is in now ends only with a key: waitKey, not a
    // pause or the end of a tone.
    bool waitingForKey_ = false;
    // The keys typed into the line for the word being composed, so that
    // the next state of the word replaces them.
    std::vector<KeyEvent> composedKeys_;
    bool finished_ = false;
    BeepLimiter beeps_;
};

}  // namespace torvo
