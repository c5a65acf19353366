// Only the turn differs from the kind-4 bullet: measured from +y, negative to the right.
#include "enemies/BulletEnemy5.h"

namespace enemies {

void BulletEnemy5::Describe(host::Describer<BulletEnemy5>& d) {
    DescribeBase(d);
}

float BulletEnemy5::Turn(host::Vec2 heading) const {
    const float a = host::Angle(heading, {0.0f, 1.0f});
    return heading.x > 0.0f ? -a : a;
}

RIVET_COMPONENT(BulletEnemy5)

}  // namespace enemies
