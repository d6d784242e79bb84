// A whole game driven by arbitrary key bytes on the scripted host with a
// virtual clock. After every scene and at every wait the state must hold
// (see GameDriver), and the program must always be back at an input or at
// a clean end.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/game_driver.hpp"

namespace {

constexpr auto kLastExtended = static_cast<int>(torvo::ExtendedKey::Other);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    torvo::testing::GameDriver driver;
    auto& host = driver.host();
    // The first bytes set the time of day, which the chance events draw from.
    host.setClock(data[0] % 24, data[1] % 60, data[2] % 60, 0);
    for (std::size_t i = 3; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == 0xFF && i + 1 < size) {
            host.press(torvo::Key::of(static_cast<torvo::ExtendedKey>(1 + data[++i] % kLastExtended)));
        } else if (byte == 0xFE && i + 1 < size) {
            // Time passes: later keys arrive during pauses, or later clocks.
            host.advanceScript(std::chrono::milliseconds(data[++i]) * 40);
        } else if (byte == 0xFD) {
            host.pressModifier();
        } else {
            host.type(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        }
    }
    const std::string problems = driver.play();
    if (!problems.empty()) {
        std::fprintf(stderr, "broken: %s\n", problems.c_str());
        std::abort();
    }
    if (driver.ending() == torvo::testing::GameDriver::Ending::Exited && driver.exitStatus() != 0) std::abort();
    return 0;
}
