/*
 * Judges each screen dimension on its own, wraps the notice greedily to the width before cutting
 * it to the height, and hands over queued keys only while no notice stands.
 */
#include "console/too_small_notice.hpp"

#include <algorithm>
#include <string_view>

#include "console/messages.hpp"
#include "console/screen.hpp"

namespace torvo {

namespace {

// The length of a UTF-8 text in characters, not bytes.
std::size_t characterCount(std::string_view utf8) {
    // Continuation bytes (10xxxxxx) are not counted, so "vähintään" measures 9, not its 12 bytes.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineLength = 0;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        // After the last word blank is npos, and npos + 1 wraps to 0: substr would return the same
        // text and the loop would never end.
        text = blank == std::string_view::npos ? std::string_view {} : text.substr(blank + 1);
        const std::size_t wordLength = characterCount(word);
        // The 1 is the joining blank: "Torvo tarvitsee" needs 5 + 1 + 9 = 15 columns. A word wider
        // than the width stays uncut on its own line.
        if (lineLength > 0 && lineLength + 1 + wordLength > width) {
            lines.push_back(line);
            line.clear();
            lineLength = 0;
        }
        if (lineLength > 0) {
            line += ' ';
            ++lineLength;
        }
        line += word;
        lineLength += wordLength;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

bool screenFitsGame(int rows, int columns) {
    return (rows == 0 || rows >= Screen::kRows) && (columns == 0 || columns >= Screen::kColumns);
}

std::vector<std::string> tooSmallNoticeLines(int rows, int columns, NoticeScreen screen) {
    const std::string notice = screen == NoticeScreen::ConsoleWindow
                                   ? M_("Torvo tarvitsee vähintään 80×25 merkin konsoli-ikkunan.")
                                   : M_("Torvo tarvitsee vähintään 80×25 merkin päätteen.");
    std::vector<std::string> lines = wrapWords(notice, columns > 0 ? static_cast<std::size_t>(columns) : 80);
    // Without the size comparison, resize would pad a short notice with empty lines.
    if (rows > 0 && lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
    return lines;
}

std::optional<KeyEvent> KeysBehindNotice::takeForGame() {
    // This also keeps front() and pop_front() off an empty queue.
    if (!readyForGame()) return std::nullopt;
    const KeyEvent event = events_.front();
    events_.pop_front();
    return event;
}

}  // namespace torvo
