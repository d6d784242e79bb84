/*
 * Drives the scene loop on a fresh console and turns Break or closed input into status 0, while
 * any other exception skips the last present.
 */
#include "game/game.hpp"

#include "game/scenes/frontend/title.hpp"
#include "game/translation.hpp"

namespace torvo {

int playGame(Host& host, Language language) {
    setLanguage(language);
    Console console(host);
    Game game {console};
    int status = 0;
    try {
        status = run(game, titleScene);
    } catch (const BreakRequested&) {
        status = 0;
    } catch (const InputClosed&) {
        status = 0;
    }
    console.present();
    return status;
}

}  // namespace torvo
