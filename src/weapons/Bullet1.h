// Gun 1's plain shot: the body's velocity carries it along its facing.
#pragma once

#include "weapons/BulletManager.h"

namespace weapons {

class Bullet1 final : public BulletManager {
  public:
    static void Describe(host::Describer<Bullet1>& d);
    void OnPhysicsStep() override;
};

}  // namespace weapons
