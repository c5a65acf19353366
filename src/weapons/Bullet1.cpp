// Gun 1's shot flies on its body so gravity, when the template gives it some, bends the flight.
#include "weapons/Bullet1.h"

namespace weapons {

void Bullet1::Describe(host::Describer<Bullet1>& d) {
    DescribeBase(d);
}

void Bullet1::OnPhysicsStep() {
    UpdateSpeed();
    if (theBody2D) theBody2D->SetVelocity({speed * Facing(), theBody2D->Velocity().y});
    if (Aged(timeDefaulDeactivate)) Deactivate();
}

RIVET_COMPONENT(Bullet1)

}  // namespace weapons
