// xoshiro128** seeded through splitmix64.
#include "host/core/Random.h"

#include <cmath>

namespace host {

namespace {
// Produces all draws from one shared 128-bit state, so results depend on the seed and the order of
// calls. Drawing before Seed works and starts from these constants.
uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x);
    uint64_t b = SplitMix(x);
    state[0] = static_cast<uint32_t>(a);
    state[1] = static_cast<uint32_t>(a >> 32);
    state[2] = static_cast<uint32_t>(b);
    state[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would yield zeros forever.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextBits() {
    uint32_t result = Rotl(state[1] * 5, 7) * 9;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float minValue, float maxValue) {
    // Inclusive at both ends, like the host engines designers know.
    float t = static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
    return minValue + (maxValue - minValue) * t;
}

int Random::Range(int minValue, int maxValue) {
    // Returns without drawing, so the sequence does not advance.
    if (maxValue <= minValue) return minValue;
    // Widened first, since the difference can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue);
    // Multiply-shift keeps the draw unbiased enough for game use without a loop.
    uint64_t pick = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    // For Range(1, 7), bits of 0x80000000 pick 3 and give 4.
    return static_cast<int>(minValue + static_cast<int64_t>(pick));
}

Vec2 Random::InsideUnitCircle() {
    float angle = Value() * 2.0f * kPi;
    // The square root evens out the density; a plain radius would crowd points at the centre.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace host
