// The log's parser on arbitrary text: a log it takes is written back the
// same way and reads again as the same events, and the game plays it at
// once on the scripted host without a fault, however far it gets.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/scenes/frontend/title.hpp"
#include "console/utf8.hpp"
#include "game/game.hpp"
#include "replay/key_log.hpp"
#include "replay/replaying_host.hpp"
#include "support/scripted_host.hpp"
#include "version.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const torvo::LogParse parse = torvo::parseLog(text);
    if (!parse.log) {
        if (parse.error.line < 1 || parse.error.message.empty()) std::abort();
        // The reason is a message in the game's language: UTF-8 with no
        // control character, whatever bytes the log held.
        for (std::string_view rest = parse.error.message; !rest.empty();) {
            const torvo::Utf8Character character = torvo::firstCharacter(rest);
            if (character.status != torvo::Utf8Character::Status::Valid || character.codePoint < ' ' ||
                (character.codePoint >= 0x7F && character.codePoint < 0xA0)) {
                std::abort();
            }
            rest.remove_prefix(character.length);
        }
        return 0;
    }
    std::string written = torvo::formatLogHeader(parse.log->header);
    for (const auto& event : parse.log->events) written += torvo::formatLogEvent(event);
    const torvo::LogParse again = torvo::parseLog(written);
    if (!again.log || again.log->events != parse.log->events) std::abort();

    torvo::testing::ScriptedHost live;
    torvo::ReplayingHost replaying(live, *parse.log, torvo::ReplayPace::AtOnce);
    torvo::Console console(replaying);
    torvo::Game game {console};
    try {
        torvo::run(game, torvo::titleScene);
    } catch (const torvo::testing::ScriptExhausted&) {
    } catch (const torvo::BreakRequested&) {}
    return 0;
}
