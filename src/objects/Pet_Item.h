// A small flying carrier: it crosses the screen on a sine wave, bursts when a shot touches it and
// drops its pick-up; once out of every view it is gone.
#pragma once

#include "host/core/Math.h"
#include "host/scene/Reflection.h"

namespace host {
struct SoundAsset;
class Template;
}  // namespace host

namespace objects {

class Pet_Item final : public host::Component {
  public:
    /// Shot already: a second bullet in the same step drops nothing more.
    bool isDead = false;
    /// What it drops; handed over by the player that releases it.
    const host::Template* theCarriedItem = nullptr;
    /// Sideways travel per physics step, units (negative flies left).
    float horizontalSpeed = -0.06f;
    /// Angular rate of the wave, radians per second.
    float verticalSpeed = 2.0f;
    /// Half-height of the wave, units.
    float amplitude = 1.0f;
    /// The height the wave swings about, units; 0 keeps it around the world's zero line.
    float waveHeight = 0.0f;
    /// Where the pet is moved to on every step.
    host::Vec3 tempPosition;

    /// The pop of a pet shot down, played on the hero's sound source. Scene data.
    const host::SoundAsset* audioPop = nullptr;

    static void Describe(host::Describer<Pet_Item>& d);

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(const host::Contact& contact) override;
    void OnLeftView() override;
};

}  // namespace objects
