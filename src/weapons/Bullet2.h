// Gun 2's spread pellet: a straight line along its direction.
#pragma once

#include "weapons/BulletManager.h"

namespace weapons {

class Bullet2 final : public BulletManager {
  public:
    static void Describe(host::Describer<Bullet2>& d);
    void OnPhysicsStep() override;
};

}  // namespace weapons
