// Gun 2's pellets are moved by code, so all five of a fan keep the same speed.
#include "weapons/Bullet2.h"

namespace weapons {

void Bullet2::Describe(host::Describer<Bullet2>& d) {
    DescribeBase(d);
}

void Bullet2::OnPhysicsStep() {
    UpdateSpeed();
    Move(Heading() * speed);
    if (Aged(timeDefaulDeactivate)) Deactivate();
}

RIVET_COMPONENT(Bullet2)

}  // namespace weapons
