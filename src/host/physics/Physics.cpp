// The static physics facade over the current simulation; without one, rays hit nothing.
#include "host/physics/Physics.h"

namespace host {

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Raycast(origin, direction, distance, mask, hitTriggers) : RaycastHit{};
}

bool Physics::Hits(RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Hits(memo, origin, direction, distance, mask);
}

Collider* Physics::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapPoint(point, mask, hitTriggers) : nullptr;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetLayerCollision(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && !w->LayersCollide(a, b);
}

LayerMask Physics::Mask(std::string_view layerName) {
    return LayerMask::Of(Layers::NameToLayer(layerName));
}

Vec2 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

}  // namespace host
