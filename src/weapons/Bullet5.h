// Gun 5's flame segment: flies on its body along its facing and stops only at walls.
#pragma once

#include "weapons/BulletManager.h"

namespace weapons {

class Bullet5 final : public BulletManager {
  public:
    static void Describe(host::Describer<Bullet5>& d);
    void OnPhysicsStep() override;
    /// Only "Platform5" walls end the flame; it breaks and hurts nothing by itself.
    void OnTriggerBegin(const host::Contact& contact) override;
    /// Touching an enemy does nothing on purpose: how the flame should harm is still open.
    void OnTriggerStay(const host::Contact& contact) override;
};

}  // namespace weapons
