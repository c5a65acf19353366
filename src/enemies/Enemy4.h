// The aiming turret: while the player is inside its radar it turns its gun to the player and fires
// one aimed bullet (pool slot 17) on its clock.
#pragma once

#include "enemies/EnemyManager.h"

namespace enemies {

class Enemy4 final : public EnemyManager {
  public:
    /// The turret acts while the player is closer than this, units. Scene data.
    float radar = 0.0f;
    /// The muzzle, on the turning gun: bullets appear here. Scene data.
    host::Ref<host::GameObject> bulletPoint;
    /// Kept for the scene format; the aiming turret's code does not use it. Scene data.
    host::Ref<host::GameObject> gunEnemy;

    static void Describe(host::Describer<Enemy4>& d);

    /// Only the Health hook-up: a turret has no animator, body or patrol speed to take.
    void OnStart() override;
    void OnPhysicsStep() override;

    /// Turns the first child (the gun, pointing along -x unturned) towards the player.
    void rotateEnemy();
    /// One bullet from the muzzle towards where the player is now.
    void Firing();
};

}  // namespace enemies
