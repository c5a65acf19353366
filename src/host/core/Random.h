// The game's one seedable random generator. It is our own xoshiro128** so that
// a seed gives the same draws on every compiler and standard library.
#pragma once

#include <cstdint>

#include "host/core/Math.h"

namespace host {

class Random {
  public:
    static void Seed(uint64_t seed);
    /// Uniform float in [minValue, maxValue].
    static float Range(float minValue, float maxValue);
    /// Uniform integer in the half-open range [minValue, maxValue); minValue when the range is empty.
    static int Range(int minValue, int maxValue);
    /// Uniform float in [0, 1).
    static float Value();
    /// A uniformly distributed point inside the circle of radius 1.
    static Vec2 InsideUnitCircle();
    static uint32_t NextBits();
};

}  // namespace host
