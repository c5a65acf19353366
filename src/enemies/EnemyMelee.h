// The walking enemy that hurts by contact only: it patrols back and forth and leaves a wreck.
#pragma once

#include "enemies/EnemyManager.h"

namespace enemies {

class EnemyMelee final : public EnemyManager {
  public:
    static void Describe(host::Describer<EnemyMelee>& d);

    void OnEmptyHealth() override;
    void OnPhysicsStep() override;

  protected:
    bool Patrols() const override { return true; }
};

}  // namespace enemies
