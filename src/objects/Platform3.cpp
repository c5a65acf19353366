// Sink after a landing, snap back near the bottom, rise at a steady speed.
#include "objects/Platform3.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace objects {

void Platform3::Describe(host::Describer<Platform3>& d) {
    d.Field("speed", &Platform3::speed);
    d.Field("v3", &Platform3::v3);
}

void Platform3::OnStart() {
    positionDefault = gameObject->Position();
}

void Platform3::OnCollisionBegin(const host::Contact& contact) {
    if (contact.other && contact.other->CompareTag("Player")) isCollisionPlay = true;
}

void Platform3::OnPhysicsStep() {
    // Its body stays in Box2D (still, it sleeps there): coins and walkers far off stand on it.
    const host::Vec3 here = gameObject->Position();
    if (!isCollisionPlay && here.y >= positionDefault.y && farRest_.Update(here.XY())) {
        foundation::FarRest::LeaveWalks(*this, here.XY(), here.XY());
        return;
    }
    const float dt = host::Time::FixedDeltaTime();
    const host::Vec3 lowest{positionDefault.x - v3.x, positionDefault.y - v3.y, positionDefault.z - v3.z};
    if (isCollisionPlay) {
        time += dt;
        if (time > 0.2f) {
            const host::Vec3 at = gameObject->Position();
            const float f = std::clamp(2.0f * dt, 0.0f, 1.0f);
            gameObject->SetPosition(
                host::Vec3{at.x + (lowest.x - at.x) * f, at.y + (lowest.y - at.y) * f, at.z + (lowest.z - at.z) * f});
        }
    }
    if (gameObject->Position().y <= lowest.y + 0.2f) {
        isCollisionPlay = false;
        time = 0.0f;
    } else if (isCollisionPlay) {
        return;
    }
    host::Vec3 at = gameObject->Position();
    if (at.y < positionDefault.y) {
        at.y += speed * dt;
        // Snap only in the last 0.1 below the rest height; the signed difference alone is under 0.1
        // all the way up, and the platform would jump back instead of rising at its speed.
        if (positionDefault.y - at.y <= 0.1f) at = positionDefault;
        gameObject->SetPosition(at);
    }
}

RIVET_COMPONENT(Platform3)

}  // namespace objects
