// The fan turret's bullet (pool slot 21): the kind-4 flight with a picture that points along +y.
#pragma once

#include "enemies/BulletEnemy4.h"

namespace enemies {

class BulletEnemy5 final : public BulletEnemy4 {
  public:
    static void Describe(host::Describer<BulletEnemy5>& d);

  protected:
    float Turn(host::Vec2 heading) const override;
};

}  // namespace enemies
