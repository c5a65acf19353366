// Gun 5 fires every physics step, so one segment is cheap: a velocity, a clock and a wall test.
#include "weapons/Bullet5.h"

#include "host/scene/GameObject.h"

namespace weapons {

void Bullet5::Describe(host::Describer<Bullet5>& d) {
    DescribeBase(d);
}

void Bullet5::OnPhysicsStep() {
    UpdateSpeed();
    if (theBody2D) theBody2D->SetVelocity({speed * Facing(), theBody2D->Velocity().y});
    if (Aged(timeDefaulDeactivate)) Deactivate();
}

void Bullet5::OnTriggerBegin(const host::Contact& contact) {
    if (contact.other->CompareTag("Platform5")) Deactivate();
}

void Bullet5::OnTriggerStay(const host::Contact&) {}

RIVET_COMPONENT(Bullet5)

}  // namespace weapons
