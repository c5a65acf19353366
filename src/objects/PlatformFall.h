// A girder that crumbles when the player stands on it too long: it shakes while occupied, recovers
// at once if the player steps off in time, otherwise cracks, drops away and is put back by its
// animation.
#pragma once

#include <vector>

#include "foundation/FarRest.h"
#include "foundation/RestingLook.h"
#include "host/core/Math.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class Animator;
}

namespace objects {

class PlatformFall final : public host::Component {
  public:
    /// The platform's animation controller, found at start.
    host::Ref<host::Animator> theAnimator;
    /// Seconds the player has stood on the platform.
    float time = 0.0f;
    /// Standing time after which the platform falls, seconds.
    float timeFall = 1.0f;
    /// True once the platform has started to fall.
    bool isCheck = false;
    /// Probe origins on the platform's top; each casts 0.5 units straight up for the player.
    std::vector<host::Ref<host::GameObject>> positionColliderPlays;
    /// Downward acceleration of the drop once the animation cracks the platform, units per second squared.
    float dropGravity = 30.0f;

    static void Describe(host::Describer<PlatformFall>& d);

    void OnStart() override;
    void OnPhysicsStep() override;

    /// A probe sees the player standing on the platform.
    bool CheckIsPlayer() const;
    /// Back to rest: called by the animation once the fall has played out.
    void GetDefaultPlatform();
    /// Called by the animation at the frame the girder breaks: it stops holding anything and drops.
    void Crumble();

  private:
    void SetCollidersEnabled(bool enabled);
    host::Vec3 rest_;
    bool dropping_ = false;
    /// Far from the screen no rider can come: it stops looking for one, and one standing whole
    /// (not shaking, cracking or dropping) leaves the step walk with its picture stopped.
    foundation::FarRest farRest_;
    foundation::RestingLook look_;
    bool lookStopped_ = false;
    float dropSpeed_ = 0.0f;
};

}  // namespace objects
