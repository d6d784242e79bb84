#pragma once

// Turns frames of the screen model into the bytes that bring the terminal
// from the last frame it showed to the next one: only the cells that
// changed, colours set only where they change (bright as SGR 90-97, normal
// as 30-37, always on an explicit black background), glyphs as UTF-8, the
// cursor moved only where it must. A pure function of the two frames.

#include <optional>
#include <string>

#include "console/host.hpp"
#include "console/screen.hpp"

namespace torvo {

struct TerminalTraits {
    // The Linux console has no DECSCUSR; its cursor shapes use ESC [ ? n c.
    bool linuxConsole = false;
};

class Renderer {
public:
    explicit Renderer(TerminalTraits traits = {}) : traits_(traits) {}

    // The bytes that show this frame with this cursor.
    std::string render(const Screen& screen, CursorShape cursor);
    // The terminal's content is unknown (start, resume, resize): the next
    // render repaints everything.
    void forget();

private:
    TerminalTraits traits_;
    std::optional<Screen> shown_;
    // FIXME: the renderer's own state (shown cursor, colour, shape) goes here.
};

}  // namespace torvo
