/*
 * A linear congruential step: each draw advances the shared 24-bit state, which seeding only
 * partly replaces.
 */
#include "console/random.hpp"

#include <cstdint>

#include "console/portability.hpp"

namespace torvo {

namespace {
constexpr std::uint32_t kMask = 0xFFFFFF;
constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
}  // namespace

void Random::seed(double seed) {
    const auto bits = bitCast<std::uint64_t>(seed);
    const auto mixed = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    state_ = (state_ & 0xFF) | (mixed << 8);
}

float Random::next() {
    state_ = static_cast<std::uint32_t>((std::uint64_t {state_} * kMultiplier + kIncrement) & kMask);
    // A float holds 24 bits exactly, so the result stays below 1 without rounding up to it.
    return static_cast<float>(state_) / 16777216.0f;
}

}  // namespace torvo
