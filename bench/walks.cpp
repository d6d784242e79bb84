/*
 * Builds key scripts for the game and replays them in process on a virtual clock. Every walk
 * starts with the same keys up to the main menu, then adds its own, one byte per key. The replay
 * queues the whole script before the game runs, one key per fixed spacing, so dividing a time by
 * that spacing tells which key a frame or tone belongs to.
 */
#include "walks.hpp"

#include <random>

#include "console/console.hpp"
#include "game/scenes/frontend/title.hpp"
#include "game/game.hpp"

namespace torvo::bench {

namespace {

// Longer than any pause or run of tones in the game.
constexpr Duration kKeySpacing = std::chrono::seconds(60);

void addLine(Walk& walk, std::string_view line) {
    // Splits by byte: "7041\r" becomes five keys, the carriage return included.
    for (char character : line) walk.keys.emplace_back(1, character);
}

// The title's key, the name and the greeting's key: the main menu is next.
Walk startedWalk(std::string name) {
    Walk walk {std::move(name), {}};
    addLine(walk, " Ville\r ");
    return walk;
}

}  // namespace

Walk menuWalk() {
    Walk walk = startedWalk("menus");
    for (std::string_view line : {"1\r", "6\r", "1\r", " ", "0\r", "5\r", "0\r", "T\r", " ", "O\r", " ", "4\r", " ",
                                  "72 nwosqc\r", "0\r", "1\r", "\x03"}) {
        addLine(walk, line);
    }
    return walk;
}

Walk bankWalk() {
    Walk walk = startedWalk("online bank");
    for (std::string_view line :
         {"1\r", "3\r", "2\r", "Eeva Saarikangas\r", "7041\r", " ", "0\r", "0\r", "0\r", "0\r"}) {
        addLine(walk, line);
    }
    return walk;
}

Walk victoryWalk() {
    Walk walk = startedWalk("victory");
    addLine(walk, "1\r");
    for (int i = 0; i < 40; ++i) addLine(walk, "72 nwosqc\r");
    // The store asks for the name (a line it throws away), then whether to
    // play again; blanks around an answer are dropped, so " 0" is "0" if no
    // key is awaited between the two.
    addLine(walk, "8\rVille\r 0\r");
    return walk;
}

std::vector<Walk> randomWalks(int count, unsigned seed) {
    // clang-format off
    static constexpr std::string_view kLines[] = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "T", "O", "P", "p", "A", "B", "C", "K", "M", "x", "",
        "Eeva Saarikangas", "7041", "Jukka Harjunen", "8053", "2608", "7407", "9605", "3695", "100", "0.5", "-5",
        "72 nwosqc", "kiitos", "Ossian",
    };
    // clang-format on
    std::mt19937 random(seed);
    // Both bounds are inclusive, hence the minus one. The standard leaves the distributions'
    // algorithm to the library, so the same seed can give other walks under another standard
    // library.
    std::uniform_int_distribution<std::size_t> pickLine(0, std::size(kLines) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Walk> walks;
    for (int game = 0; game < count; ++game) {
        Walk walk = startedWalk("random " + std::to_string(game));
        for (int line = 0; line < 80; ++line) {
            if (percent(random) < 10) {
                addLine(walk, " ");  // a key for a screen that waits for one
            } else {
                // The empty entry in the list becomes a lone carriage return.
                addLine(walk, std::string(kLines[pickLine(random)]) + "\r");
            }
        }
        walks.push_back(std::move(walk));
    }
    return walks;
}

Replay replay(const Walk& walk) {
    ScriptedHost host;
    Console console(host);
    Game game {console};
    // Key k, counted from zero, arrives at (k + 1) × 60 s, which leaves the first 60 s to the
    // start alone.
    for (const std::string& key : walk.keys) {
        host.advanceScript(kKeySpacing);
        host.type(key);
    }

    Replay result;
    try {
        result.exitStatus = run(game, titleScene);
        // Stays false when the script runs out first; a break or closed input counts as an exit
        // with status 0.
        result.exited = true;
    } catch (const testing::ScriptExhausted&) {
    } catch (const BreakRequested&) {
        result.exited = true;
    } catch (const InputClosed&) {
        result.exited = true;
    }
    if (result.exited) {
        // As the program's entry does on every way out.
        console.present();
        result.exitAfterLastKey = host.elapsed() - static_cast<long>(walk.keys.size()) * kKeySpacing;
    }
    // Taken after the final present, so that a frame it adds is included.
    result.frames = host.frames();

    result.steps.resize(walk.keys.size() + 1);
    result.tonesUntil.resize(walk.keys.size() + 1);
    for (const ScriptedHost::Tone& tone : host.tones()) {
        const auto step = static_cast<std::size_t>(tone.start / kKeySpacing);
        if (step >= result.tonesUntil.size()) continue;
        // Made relative to the step's key: a tone at 125 s lasting 2 s falls in step 2 and ends at
        // 127 - 120 = 7 s. The latest end in a step wins.
        const Duration end = tone.start + tone.length - static_cast<long>(step) * kKeySpacing;
        result.tonesUntil[step] = std::max(result.tonesUntil[step], end);
    }
    const ScriptedHost::Frame* previous = nullptr;
    for (const ScriptedHost::Frame& frame : result.frames) {
        const bool unchanged =
            previous != nullptr && previous->screen == frame.screen && previous->cursor == frame.cursor;
        // Moves on even when the frame is skipped, so each frame is compared with its direct
        // predecessor. The pointer stays valid because result.frames doesn't change in this loop.
        previous = &frame;
        if (unchanged) continue;
        const auto step = static_cast<std::size_t>(frame.time / kKeySpacing);
        if (step >= result.steps.size()) continue;
        auto& frames = result.steps[step];
        const Duration offset = frame.time - static_cast<long>(step) * kKeySpacing;
        // Frames at the same virtual moment collapse into the last one.
        if (!frames.empty() && frames.back().offset == offset) {
            frames.back() = ExpectedFrame {offset, frame.screen, frame.cursor};
        } else {
            frames.push_back(ExpectedFrame {offset, frame.screen, frame.cursor});
        }
    }
    return result;
}

}  // namespace torvo::bench
