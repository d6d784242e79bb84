#pragma once

// A game is a chain of scenes. Each scene draws through the console, reads
// a line or a key, changes the one GameState, and names the scene that runs
// next; the loop in run() calls them one after another, so no scene calls
// another and nothing nests, however long a game goes on.

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "console/host.hpp"
#include "console/language.hpp"
#include "console/messages.hpp"
#include "game/game_state.hpp"

namespace torvo {

struct Game {
    explicit Game(Console& gameConsole) : console(gameConsole) {}

    Console& console;
    GameState state {};
    std::string playerName;  // code-page-437 bytes, kept across games
};

struct Next;
using Scene = Next (*)(Game&);

// The scene that runs next, or the end of the program with its status.
struct Next {
    Scene scene = nullptr;
    int exitStatus = 0;

    static constexpr Next exit(int status) { return Next {nullptr, status}; }
};

inline int run(Game& game, Scene first) {
    for (Next next {first};;) {
        if (next.scene == nullptr) return next.exitStatus;
        next = next.scene(game);
    }
}

// One whole run of the program on a host: the title screen first, then
// scene after scene until the farewell, Break or the end of input. The last
// frame is presented before it returns the exit status; the host's entry
// only opens the host before and restores it after. The game speaks the
// language given, Finnish unless told otherwise.
int playGame(Host& host, Language language = Language::Finnish);

// The main of a host that opens with OpenedHost::open(error). One that
// cannot open says why on standard error, and the status is 1. One with
// restore(), which hands the player's own terminal or console back, is
// restored however the run ends: when something unexpected ends the game,
// the player gets the screen back before the program dies of it. Every
// host is closed before the program ends.
//
// The play function runs the game on the opened host (playGame, unless the
// entry wraps the host first) and gives the exit status.
template <typename OpenedHost, typename Play>
int openAndPlayGame(const char* programName, Play&& play) {
    std::string error;
    const auto host = OpenedHost::open(error);
    if (!host) {
        writeMessage(stderr, std::string(programName) + ": " + error + "\n");
        return 1;
    }
    if constexpr (requires(OpenedHost & opened) { opened.restore(); }) {
        int status = 0;
        try {
            status = play(*host);
        } catch (...) {
            host->restore();
            throw;
        }
        host->restore();
        return status;
    } else {
        return play(*host);
    }
}

}  // namespace torvo
