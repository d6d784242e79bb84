// Torvo: gather 2000 marks again and take them to the computer store.

#include <cstdio>

#include "console/console.hpp"
#include "console/terminal/terminal_host.hpp"
#include "frontend/title.hpp"
#include "game.hpp"

int main() {
    std::string error;
    const auto host = torvo::TerminalHost::open(error);
    if (!host) {
        std::fprintf(stderr, "torvo: %s\n", error.c_str());
        return 1;
    }

    torvo::Console console(*host);
    torvo::Game game {console};
    int status = 0;
    try {
        status = torvo::run(game, torvo::titleScene);
    } catch (const torvo::BreakRequested&) {
        status = 0;
    } catch (const torvo::InputClosed&) {
        status = 0;
    } catch (...) {
        // Nothing else is expected to end the game; if it does, the player
        // gets the terminal back before the program dies of it.
        host->restore();
        throw;
    }
    console.present();
    host->restore();
    return status;
}
