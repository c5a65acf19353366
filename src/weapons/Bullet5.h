// Gun 5's flame segment: flies on its body along its facing, stops only at walls, and burns what it
// licks on the way.
#pragma once

#include "weapons/BulletManager.h"

namespace weapons {

class FlameHeat;

class Bullet5 final : public BulletManager {
  public:
    static void Describe(host::Describer<Bullet5>& d);
    void OnPhysicsStep() override;
    /// "Platform5" walls end the flame; anything else it touches it burns and flies on.
    void OnTriggerBegin(const host::Contact& contact) override;
    /// A flame held on a target keeps burning it, paced by the gun's heat.
    void OnTriggerStay(const host::Contact& contact) override;

  private:
    void Burn(host::GameObject& other);
    /// Whether `target` may burn in this step; without a gun to pace it, only a segment's first touch does.
    bool Due(const host::GameObject* target) const;
    /// Set while the begin of a contact is handled.
    bool firstTouch_ = false;
};

}  // namespace weapons
