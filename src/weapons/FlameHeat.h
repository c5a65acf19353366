// How often the flame may burn each thing it licks: gun 5 sends a segment every physics step and
// the segments overlap, so the damage is paced per target, not per segment.
#pragma once

#include <array>
#include <cstdint>

#include "host/scene/Ref.h"

namespace weapons {

class FlameHeat {
  public:
    /// Seconds of physics time between two burns of one target, however many segments touch it.
    static constexpr float kBurnSeconds = 0.25f;
    /// Targets remembered at once; past that the one burnt longest ago is forgotten first.
    static constexpr int kTargets = 16;

    /// True, and the burn noted, when `target` was not burnt in the last kBurnSeconds of steps
    /// (`step` counts physics steps of `stepLength` seconds).
    bool Burn(const host::GameObject* target, uint64_t step, float stepLength);
    /// Forgets every target (a new level, or the gun put away).
    void Clear();

  private:
    struct Entry {
        host::Ref<host::GameObject> target;
        uint64_t step = 0;
    };
    std::array<Entry, kTargets> entries_{};
};

}  // namespace weapons
