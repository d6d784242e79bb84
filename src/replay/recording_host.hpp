#pragma once

// A host around another that passes everything through and writes the log
// of the game: the header when it begins, then each key event the game
// takes, out before the game sees the key. The game runs on the log's clock
// (GameClock), so that what it does is what a replay of the log does.

#include <cstddef>

#include "console/host.hpp"
#include "console/language.hpp"
#include "replay/game_clock.hpp"
#include "replay/log_writer.hpp"

namespace torvo {

class RecordingHost : public Host {
public:
    // A new log of a game in the language given, its header written at
    // once.
    RecordingHost(Host& inner, LogWriter& writer, Language language = Language::Finnish);
    // A log that goes on: the first events the inner host hands over (a
    // replay of the log) are in it already.
    RecordingHost(Host& inner, LogWriter& writer, std::size_t eventsLogged);

    // Whether a line could not be written; the game goes on without it,
    // unless the writer stops it by throwing (as the desktop's does).
    bool writeFailed() const { return writeFailed_; }

    void present(const Screen& screen, CursorShape cursor) override { inner_.present(screen, cursor); }
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override;
    TimePoint now() const override { return clock_.now(); }
    TimeOfDay timeOfDay() const override { return clock_.timeOfDay(); }
    void startTone(int frequencyHz, Duration length) override { inner_.startTone(frequencyHz, length); }
    void beep() override { inner_.beep(); }

private:
    void append(std::string_view line);

    Host& inner_;
    LogWriter& writer_;
    GameClock clock_;
    std::size_t eventsToSkip_ = 0;
    bool writeFailed_ = false;
};

}  // namespace torvo
