// The static physics facade over the current simulation; without one, rays hit nothing.
#include "host/physics/Physics.h"

#include "host/scene/GameObject.h"

namespace host {

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Raycast(origin, direction, distance, mask, hitTriggers) : RaycastHit{};
}

bool Physics::RaycastFromAny(const std::vector<Ref<GameObject>>& origins, Vec2 direction, float distance,
                             LayerMask mask) {
    for (const Ref<GameObject>& point : origins) {
        if (point && Raycast(point->Position2(), direction, distance, mask)) return true;
    }
    return false;
}

bool Physics::RaycastFromAny(const std::vector<Ref<GameObject>>& origins, std::vector<RayMemo>& memos, Vec2 direction,
                             float distance, LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return false;
    if (memos.size() != origins.size()) memos.resize(origins.size());
    for (size_t i = 0; i < origins.size(); ++i) {
        if (origins[i] && w->Hits(memos[i], origins[i]->Position2(), direction, distance, mask)) return true;
    }
    return false;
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
