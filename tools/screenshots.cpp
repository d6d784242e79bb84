// Writes PNG pictures of a few screens of the game as the VGA picture
// paints them: each a scripted walk played on the scripted host up to the
// screen it shows, whose last frame, the one the game waits on, becomes a
// 720×400 image of 16 palette colours. `make screenshots` writes them into
// doc/ for the README.
//
//   torvo_screenshots DIRECTORY

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/vga/vga_picture.hpp"
#include "png_write.hpp"
#include "walks.hpp"

namespace torvo {
namespace {

struct Shot {
    const char* file;
    bench::Walk walk;
};

// The walk cut short just after the first place where its keys read `upTo`:
// the game then waits for the next key on the screen to be shown.
bench::Walk walkUpTo(bench::Walk walk, std::string_view upTo) {
    std::string typed;
    for (const std::string& key : walk.keys) typed += key;
    const std::size_t at = typed.find(upTo);
    if (at == std::string::npos) {
        std::fprintf(stderr, "torvo_screenshots: the walk '%s' never types '%.*s'\n", walk.name.c_str(),
                     static_cast<int>(upTo.size()), upTo.data());
        std::exit(1);
    }
    walk.keys.resize(at + upTo.size());  // every key of a walk is one byte
    return walk;
}

bench::Walk typed(std::string name, std::string_view keys) {
    bench::Walk walk {std::move(name), {}};
    for (char key : keys) walk.keys.emplace_back(1, key);
    return walk;
}

std::vector<Shot> shots() {
    return {
        {"title.png", walkUpTo(bench::menuWalk(), "")},
        {"home.png", walkUpTo(bench::menuWalk(), "Ville\r 1\r")},
        {"online-bank.png", walkUpTo(bench::bankWalk(), "7041\r")},
        // The bank hall, the cash machine, the card and the PIN of the
        // hero's own account, as the notes on the home computer give it.
        {"cash-machine.png", typed("cash machine", " Ville\r 1\r5\r1\r 2608\r")},
        {"victory.png", walkUpTo(bench::victoryWalk(), "8\rVille\r")},
    };
}

bool writePng(const std::string& path, const VgaPicture& picture) {
    std::string error;
    if (!writePalettePng(path, VgaPicture::kWidth, VgaPicture::kHeight, picture.pixels(), VgaPicture::kPalette,
                         error)) {
        std::fprintf(stderr, "torvo_screenshots: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace
}  // namespace torvo

int main(int argc, char** argv) {
    using namespace torvo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvo_screenshots DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    for (const Shot& shot : shots()) {
        const bench::Replay replay = bench::replay(shot.walk);
        if (replay.frames.empty() || replay.exited) {
            std::fprintf(stderr, "torvo_screenshots: the walk for %s does not end waiting on a screen\n", shot.file);
            return 1;
        }
        const testing::ScriptedHost::Frame& frame = replay.frames.back();
        VgaPicture picture;
        // The cursor in the shown half of its blink, where a line is edited.
        picture.update(frame.screen, frame.cursor, true);
        const std::string path = directory + "/" + shot.file;
        if (!writePng(path, picture)) return 1;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
