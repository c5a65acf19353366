// Gun 3's shell and its fragments share one template, so a pooled object is a shell in one
// flight and a fragment in another. The burst is laid out in world axes: it does not
// mirror with the player, and "backward" fragments fly against their listed direction.
#include "weapons/Bullet3.h"

#include <array>

#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/scene/GameObject.h"

namespace weapons {

namespace {

/// tan(57.31°): the slope of the slanted fragments.
constexpr float kSlope = 1.5582969f;

struct Fragment {
    host::Vec3 offset;
    bool backward;
};

constexpr std::array<Fragment, 6> kBurst{{
    {{1.0f, kSlope, 0.0f}, false},   // up and forward
    {{1.0f, -kSlope, 0.0f}, false},  // down and forward
    {{1.0f, 0.0f, 0.0f}, false},     // forward
    {{1.0f, -kSlope, 0.0f}, true},   // up and back
    {{1.0f, kSlope, 0.0f}, true},    // down and back
    {{1.0f, 0.0f, 0.0f}, true},      // back
}};

}  // namespace

void Bullet3::Describe(host::Describer<Bullet3>& d) {
    DescribeBase(d);
}

void Bullet3::OnPhysicsStep() {
    if (checkDeactivate) {
        speed = speedDefault;
        float signedSpeed = speed * Facing();
        Move(Heading() * (checkBackward ? -signedSpeed : signedSpeed));
        if (Aged(timeDefaulDeactivate / kFragmentLifeDivisor)) Deactivate();
        return;
    }
    UpdateSpeed();
    Move(Heading() * speed);
    if (Aged(timeDefaulDeactivate)) {
        Split();
        Deactivate();
    }
}

void Bullet3::Split() {
    foundation::ObjectPools* pool = foundation::ObjectPools::Instance();
    const host::Vec3 at = gameObject->Position();
    for (const Fragment& f : kBurst) {
        // This shell is still active, so the pool hands out six other objects.
        host::GameObject* o = pool->GetPooledObject(foundation::kSlotPlayerBullet3, at, 0.0f);
        Bullet3* fragment = o ? o->GetComponent<Bullet3>() : nullptr;
        if (!fragment) continue;
        fragment->checkDeactivate = true;
        fragment->direction = f.offset;
        fragment->checkBackward = f.backward;
    }
}

void Bullet3::Deactivate() {
    BulletManager::Deactivate();
    checkDeactivate = false;
    checkBackward = false;
}

RIVET_COMPONENT(Bullet3)

}  // namespace weapons
