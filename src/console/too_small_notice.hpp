#pragma once

// What a screen too small for the game shows in its place, on the hosts
// whose screen the player sizes (a terminal, a console window): when it is
// due, and its text broken into lines that fit.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/key.hpp"

namespace torvo {

// What the notice calls the screen: a terminal's, or a Windows console's
// window, which its users do not call a terminal.
enum class NoticeScreen : std::uint8_t { Terminal, ConsoleWindow };

// The game's 80×25 fits a screen of this many rows and columns. A size
// that is not known (0) is taken as fitting rather than locking the player
// out.
bool screenFitsGame(int rows, int columns);

// The notice as lines of UTF-8 text, its words wrapped to the columns
// (80 where they are not known) and no more lines than the rows (all where
// they are not known).
std::vector<std::string> tooSmallNoticeLines(int rows, int columns, NoticeScreen screen = NoticeScreen::Terminal);

// The key events a host has read and not yet handed to the game. While the
// notice stands in place of the game the player cannot see what a key
// would do there, so the keys wait, in the order they came, and reach the
// game once the screen is large enough again; the game's time runs on
// meanwhile, as a pause's deadline is the game's own. A key the host keeps
// for itself (a terminal's Ctrl+Z and Ctrl+L) is looked at first, and acts
// behind the notice too.
class KeysBehindNotice {
public:
    void add(const KeyEvent& event) { events_.push_back(event); }
    void setNoticeShown(bool shown) { noticeShown_ = shown; }
    bool noticeShown() const { return noticeShown_; }

    bool empty() const { return events_.empty(); }
    const KeyEvent& first() const { return events_.front(); }
    void dropFirst() { events_.pop_front(); }

    // Whether the game may have a key now: one has come and no notice
    // stands.
    bool readyForGame() const { return !events_.empty() && !noticeShown_; }
    // The first key, taken, where the game may have it.
    std::optional<KeyEvent> takeForGame();

private:
    std::deque<KeyEvent> events_;
    bool noticeShown_ = false;
};

}  // namespace torvo
