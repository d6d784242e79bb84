#pragma once

// The game's 24-bit random generator. Seeding mixes the two top 16-bit
// words of a double into bits 8-23 and keeps bits 0-7, so two draws seeded
// with the same clock value still differ.

#include <cmath>
#include <cstdint>

namespace torvo {

class Random {
public:
    static constexpr std::uint32_t kStartState = 0x050000;

    void seed(double seed);
    float next();
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = kStartState;
};

// The largest whole number not above x.
inline float wholePart(float x) { return std::floor(x); }
inline double wholePart(double x) { return std::floor(x); }

}  // namespace torvo
