// The static physics facade over the current simulation; without one, rays hit nothing.
#include "host/physics/Physics.h"

#include <algorithm>
#include <limits>

#include "host/scene/GameObject.h"

namespace host {

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Raycast(origin, direction, distance, mask, hitTriggers) : RaycastHit{};
}

namespace {
/// Probes over nothing of their mask (feet in the air, a platform's look up for a rider that is
/// elsewhere): one look at the broad phase around all the rays tells that every cast would miss.
/// `origin(i)`: the i-th probe's object or nullptr.
template <class Origin>
bool NoneNear(PhysicsWorld& w, size_t count, Origin origin, Vec2 direction, float distance, LayerMask mask) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Vec2 lower{kFar, kFar};
    Vec2 upper{-kFar, -kFar};
    bool bounded = false;
    for (size_t i = 0; i < count; ++i) {
        const GameObject* o = origin(i);
        if (!o) continue;
        bounded = w.ReachOf(o->Position2(), direction, distance, lower, upper);
        if (!bounded) return false;
    }
    return bounded && w.NothingIn(lower, upper, mask);
}

template <class Origin>
bool AnyHits(size_t count, Origin origin, RayMemo* memos, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return false;
    // Any probe whose remembered hit still stands answers for all: a coin half over an edge then
    // casts nothing, though its first foot, over the drop, finds nothing every frame.
    for (size_t i = 0; i < count; ++i) {
        if (const GameObject* o = origin(i); o && w->Remembers(memos[i], o->Position2(), direction, distance, mask))
            return true;
    }
    if (NoneNear(*w, count, origin, direction, distance, mask)) {  // each memo as its cast would write it
        for (size_t i = 0; i < count; ++i) {
            if (const GameObject* o = origin(i))
                PhysicsWorld::RememberMiss(memos[i], o->Position2(), direction, distance, mask);
        }
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (const GameObject* o = origin(i); o && w->Hits(memos[i], o->Position2(), direction, distance, mask))
            return true;
    }
    return false;
}
}  // namespace

bool Physics::RaycastFromAny(const std::vector<Ref<GameObject>>& origins, Vec2 direction, float distance,
                             LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w && NoneNear(
                 *w, origins.size(), [&](size_t i) { return origins[i].Get(); }, direction, distance, mask))
        return false;
    for (const Ref<GameObject>& point : origins) {
        if (point && Raycast(point->Position2(), direction, distance, mask)) return true;
    }
    return false;
}

bool Physics::RaycastFromAny(const std::vector<Ref<GameObject>>& origins, std::vector<RayMemo>& memos, Vec2 direction,
                             float distance, LayerMask mask) {
    if (!PhysicsWorld::Current()) return false;
    if (memos.size() != origins.size()) memos.resize(origins.size());
    return AnyHits(
        origins.size(), [&](size_t i) { return origins[i].Get(); }, memos.data(), direction, distance, mask);
}

bool Physics::RaycastFromAny(std::span<GameObject* const> origins, std::span<RayMemo> memos, Vec2 direction,
                             float distance, LayerMask mask) {
    return AnyHits(
        std::min(origins.size(), memos.size()), [&](size_t i) { return origins[i]; }, memos.data(), direction, distance,
        mask);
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
