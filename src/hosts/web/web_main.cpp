// Torvo in the browser: the page's script calls these while the game
// waits, and main runs the game once, kept in the browser's storage as it
// goes (web_keeping.hpp); the page offers the next one.

#include <emscripten.h>

#include <string_view>

#include "game/game.hpp"
#include "hosts/web/web_host.hpp"
#include "hosts/web/web_keeping.hpp"

namespace {

// The page's choice of language (page.js): its address, else the browser's
// preferred languages.
// clang-format off
EM_JS(int, pageSpeaksEnglish, (), { return torvoPage.language() === 'en' ? 1 : 0; });
// clang-format on

torvo::WebHost* liveHost = nullptr;

// The page writes the text of an event here before it calls in: a key's
// name is short, a phone keyboard's text may be a word or two, and a paste
// comes in pieces that fit.
char eventText[1024];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* torvoEventText() { return eventText; }

// One keydown: eventText holds KeyboardEvent.key, flags its modifiers (1
// Ctrl, 2 Alt, 4 Shift, 8 Meta, 16 a repeat). Gives 1 when the browser's
// default is to be prevented.
EMSCRIPTEN_KEEPALIVE int torvoKeyDown(int flags) {
    if (liveHost == nullptr) return 0;
    const torvo::BrowserModifiers modifiers {.ctrl = (flags & 1) != 0,
                                             .alt = (flags & 2) != 0,
                                             .shift = (flags & 4) != 0,
                                             .meta = (flags & 8) != 0,
                                             .repeat = (flags & 16) != 0};
    return liveHost->keyDown(std::string_view(eventText), modifiers) ? 1 : 0;
}

// Text from the hidden field, in eventText.
EMSCRIPTEN_KEEPALIVE void torvoTyped() {
    if (liveHost != nullptr) liveHost->typed(std::string_view(eventText));
}

// How many milliseconds ago the browser's event came that the calls after
// this one deliver.
EMSCRIPTEN_KEEPALIVE void torvoEventAge(double milliseconds) {
    if (liveHost != nullptr) liveHost->setEventAge(milliseconds);
}

// After a frame that showed a new screen: the text mirror follows it.
EMSCRIPTEN_KEEPALIVE void torvoMirror() {
    if (liveHost != nullptr) liveHost->mirror();
}

// A tap or click on the picture; gives 1 when it was a key for the game.
EMSCRIPTEN_KEEPALIVE int torvoTap() { return liveHost != nullptr && liveHost->tap() ? 1 : 0; }

// A word being composed (final 0) or committed (final 1), in eventText.
EMSCRIPTEN_KEEPALIVE void torvoComposing(int final) {
    if (liveHost == nullptr) return;
    if (final != 0) {
        liveHost->composed(std::string_view(eventText));
    } else {
        liveHost->composing(std::string_view(eventText));
    }
}

// The game went on in another tab: it ends here as it does when the
// keyboard goes away, and writes nothing more.
EMSCRIPTEN_KEEPALIVE void torvoLeave() {
    if (liveHost != nullptr) liveHost->leave();
}

}  // extern "C"

int main() {
    torvo::WebHost host;
    liveHost = &host;
    const torvo::Language language = pageSpeaksEnglish() != 0 ? torvo::Language::English : torvo::Language::Finnish;
    const int status = torvo::playKeptGame(host, language);
    host.finish(status);
    liveHost = nullptr;
    return status;
}
