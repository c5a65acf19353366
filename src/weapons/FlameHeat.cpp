// A small fixed table: a flame rarely touches more than a handful of things, and a burn looked up
// every physics step must not allocate.
#include "weapons/FlameHeat.h"

#include <algorithm>
#include <cmath>

#include "host/scene/GameObject.h"

namespace weapons {

bool FlameHeat::Burn(const host::GameObject* target, uint64_t step, float stepLength) {
    if (!target) return false;
    const uint64_t gap = static_cast<uint64_t>(std::max(1L, std::lround(kBurnSeconds / std::max(stepLength, 1e-6f))));
    Entry* free = nullptr;
    Entry* oldest = &entries_[0];
    for (Entry& e : entries_) {
        const host::GameObject* held = e.target.Get();
        if (held == target) {
            if (step < e.step + gap) return false;
            e.step = step;
            return true;
        }
        if (!held && !free) free = &e;
        if (e.step < oldest->step) oldest = &e;
    }
    Entry& slot = free ? *free : *oldest;
    slot.target = const_cast<host::GameObject*>(target);
    slot.step = step;
    return true;
}

void FlameHeat::Clear() {
    entries_.fill(Entry{});
}

}  // namespace weapons
