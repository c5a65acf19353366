// Gun 4's tesla bolt: homes on its target and jumps from a struck enemy to the next one in reach.
#pragma once

#include "host/scene/Ref.h"
#include "weapons/BulletManager.h"
#include "weapons/ShotTarget.h"

namespace weapons {

class Bullet4 final : public BulletManager {
  public:
    /// Jumps per flight, from the gun table at start-up.
    int indexBulletDeathDefault = 0;
    /// Jumps left in the current flight.
    int indexBulletDeath = 0;
    /// The enemy the bolt homes on, or none.
    host::Ref<ShotTarget> enemyTarget;

    /// How far a bolt looks for its next enemy, units.
    static constexpr float kChainReach = 5.0f;

    static void Describe(host::Describer<Bullet4>& d);
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(const host::Contact& contact) override;
    void Deactivate() override;

    /// The first enemy of the player's list, other than `theEnemy`, within reach of the bolt; nullptr if none.
    ShotTarget* FindEnemy(const ShotTarget* theEnemy) const;
};

}  // namespace weapons
