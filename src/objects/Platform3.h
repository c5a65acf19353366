// A platform that gives under the player: a moment after the landing it eases down by its
// sinking offset, then springs back and rises to where it rested.
#pragma once

#include "foundation/FarRest.h"
#include "host/core/Math.h"
#include "host/scene/Reflection.h"

namespace objects {

class Platform3 final : public host::Component {
  public:
    /// Seconds since the player landed, counted while the sinking is pending.
    float time = 0.0f;
    /// Rising speed, units per second.
    float speed = 1.0f;
    /// From the landing until the platform reaches its lowest point.
    bool isCollisionPlay = false;
    /// Where the platform rests, taken at start.
    host::Vec3 positionDefault;
    /// How far it sinks: the lowest position is positionDefault - v3.
    host::Vec3 v3;

    static void Describe(host::Describer<Platform3>& d);

    void OnStart() override;
    void OnCollisionBegin(const host::Contact& contact) override;
    void OnPhysicsStep() override;

  private:
    /// Far from the screen, at its height with nobody on it, nothing can happen to it: it leaves
    /// the step walk until the band comes back to it.
    foundation::FarRest farRest_;
};

}  // namespace objects
