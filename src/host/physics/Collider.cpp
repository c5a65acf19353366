// What every collider shares: joining and leaving the simulation, point tests and rebuilding.
#include "host/physics/Collider.h"

#include <box2d/box2d.h>

#include "host/physics/PhysicsWorld.h"

namespace host {

Body* Collider::AttachedBody() const {
    return attachedBody_;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
    }
    return false;
}

void Collider::Refresh() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->RebuildCollider(this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    // A rebuild ends the old contacts and reports the new kind from the next step.
    Refresh();
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->RemoveCollider(this);
}

}  // namespace host
