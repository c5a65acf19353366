// Occupancy probes, the fall timer and the animation states that show and carry out the crumble.
#include "objects/PlatformFall.h"

#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace objects {

// Turns standing time into a fall. OnPhysicsStep counts time while the probes see the player and
// picks the animation; the animation calls Crumble, and from then on the same step moves the
// platform down until GetDefaultPlatform resets it. Both calls come in through the operations
// registered here. The phase is held by time, isCheck and dropping_ together, so a reset has to
// clear all three.
void PlatformFall::Describe(host::Describer<PlatformFall>& d) {
    d.Field("timeFall", &PlatformFall::timeFall);
    d.Field("positionColliderPlays", &PlatformFall::positionColliderPlays);
    d.Field("dropGravity", &PlatformFall::dropGravity);
    d.Operation("GetDefaultPlatform", &PlatformFall::GetDefaultPlatform);
    d.Operation("Crumble", &PlatformFall::Crumble);
}

void PlatformFall::OnStart() {
    theAnimator = gameObject->GetComponent<host::Animator>();
    rest_ = gameObject->Position();
}

bool PlatformFall::CheckIsPlayer() const {
    static const host::LayerMask player = host::Physics::Mask("Player");
    return host::Physics::RaycastFromAny(positionColliderPlays, {0.0f, 1.0f}, 0.5f, player);
}

void PlatformFall::OnPhysicsStep() {
    const host::Vec2 here = gameObject->Position2();
    if (farRest_.Update(here) && !dropping_) {
        // Its body stays in Box2D (still, it sleeps there): coins and walkers far off stand on it.
        if (time == 0.0f && !isCheck) {
            if (!lookStopped_) look_.Stop(theAnimator.Get());
            lookStopped_ = true;
            foundation::FarRest::LeaveWalks(*this, here, here);
        }
        // A platform caught shaking or cracked far away keeps its timer frozen; one already
        // dropping does not enter this branch, so its fall goes on.
        return;
    }
    if (lookStopped_) {
        lookStopped_ = false;
        look_.Start(theAnimator.Get());
    }
    const float dt = host::Time::FixedDeltaTime();
    host::Animator* animator = theAnimator.Get();
    const bool occupied = CheckIsPlayer();
    if (occupied && !isCheck) {
        if (animator) animator->Play("Platform_fall2");
        time += dt;
    }
    if (time > timeFall) {
        isCheck = true;
        if (animator) animator->Play("Platform_fall3");
    }
    // Stepping off at 0.9 with timeFall 1.0 clears the count. Past timeFall this branch is closed,
    // since time stays above it until GetDefaultPlatform.
    if (time > 0.0f && time < timeFall && !occupied) {
        if (animator) animator->Play("Platform_Fall");
        time = 0.0f;
        isCheck = false;
    }
    if (dropping_) {
        // Speed grows before the move: with dropGravity 30 and a step of 0.02, the first two moves
        // are 0.012 and 0.024 units.
        dropSpeed_ += dropGravity * dt;
        host::Vec3 at = gameObject->Position();
        at.y -= dropSpeed_ * dt;
        gameObject->SetPosition(at);
    }
}

void PlatformFall::Crumble() {
    SetCollidersEnabled(false);
    dropping_ = true;
    dropSpeed_ = 0.0f;
}

void PlatformFall::GetDefaultPlatform() {
    if (host::Animator* animator = theAnimator.Get()) animator->Play("Platform_Fall");
    time = 0.0f;
    isCheck = false;
    dropping_ = false;
    dropSpeed_ = 0.0f;
    gameObject->SetPosition(rest_);
    // Colliders come back only after the position does, so the platform is not solid at the bottom
    // of its drop.
    SetCollidersEnabled(true);
}

void PlatformFall::SetCollidersEnabled(bool enabled) {
    for (const auto& c : gameObject->Components()) {
        if (auto* collider = dynamic_cast<host::Collider*>(c.get())) collider->SetEnabled(enabled);
    }
}

RIVET_COMPONENT(PlatformFall)

}  // namespace objects
