// The fan turret: it does not turn; while the player is inside its radar it fires one bullet (pool
// slot 21) from every muzzle at once, each along the line from the gun's centre through that muzzle.
#pragma once

#include <vector>

#include "enemies/EnemyManager.h"

namespace enemies {

class Enemy5 final : public EnemyManager {
  public:
    /// The turret fires while the player is closer than this, units. Scene data.
    float radar = 0.0f;
    /// The muzzles, fired in this order. Scene data.
    std::vector<host::Ref<host::GameObject>> bulletPoints;
    /// Centre of the gun. Scene data.
    host::Ref<host::GameObject> gunEnemy;

    static void Describe(host::Describer<Enemy5>& d);

    /// Only the Health hook-up: a turret has no animator, body or patrol speed to take.
    void OnStart() override;
    void OnPhysicsStep() override;

    /// One bullet from each muzzle, in order, all in this step.
    void Firing();
};

}  // namespace enemies
