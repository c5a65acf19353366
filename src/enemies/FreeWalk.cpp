#include "enemies/FreeWalk.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace enemies {

void FreeWalk::Observe(host::Vec2 at) {
    const bool free = expecting_ && std::fabs(at.x - expected_.x) <= kHair && std::fabs(at.y - expected_.y) <= kHair;
    expecting_ = false;
    if (!free || steps_ == 0) {
        left_ = at.x;
        right_ = at.x;
    }
    left_ = std::min(left_, at.x);
    right_ = std::max(right_, at.x);
    steps_ = free ? (steps_ < INT_MAX ? steps_ + 1 : steps_) : 0;
}

int FreeWalk::RoundSteps(float speed, float maxDistance, float dt) {
    const float perStep = std::fabs(2.0f * dt * speed);
    if (!(perStep > 0.0f)) return INT_MAX;
    // A leg ends at the first step whose count reaches maxDistance; a leg so long that it is never
    // walked round in a level is as good as one that never ends.
    const double leg = std::ceil(static_cast<double>(maxDistance > 0.0f ? maxDistance : 0.0f) / perStep) + 1.0;
    const double round = 2.0 * leg + 2.0;
    return round < 1.0e6 ? static_cast<int>(round) : INT_MAX;
}

}  // namespace enemies
