// The first boss: one turning gun that follows the player, and three skills chosen at random
// (a burst of four, a sweeping fan of six, a rain of ten falling shots), each after a charge.
#pragma once

#include "bosses/BossManager.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"

namespace bosses {

class Boss1 final : public BossManager {
  public:
    /// A skill was chosen and its routine has not ended: the gun holds still meanwhile.
    bool isFiring = false;
    bool isFiring1 = false;
    bool isFiring2 = false;
    bool isFiring3 = false;
    /// Aim frozen at the start of skill 1.
    host::Vec3 positionDefault;
    /// The muzzle, on the gun. Scene data.
    host::Ref<host::GameObject> positionBulletBoss;
    /// Charge counted so far, seconds; one counter for the three skills.
    float timeDelayFiring = 0.0f;
    /// Charge duration, seconds. Scene data.
    float timeDelayFiringDefault = 1.0f;
    /// Shown while a skill charges. Scene data.
    host::Ref<host::GameObject> effectFiring;
    /// The skill last chosen, 1 to 3.
    int indexSkill = 0;
    /// Gun rotation that would point at the player, degrees.
    float targetAngle = 0.0f;
    /// Gun rotation now, degrees, −20 to 340.
    float currentAngle = 0.0f;

    static void Describe(host::Describer<Boss1>& d);

    void OnPhysicsStep() override;
    void OnFrame() override;

    host::Routine Firing1();
    host::Routine Firing2();
    host::Routine Firing3();

    /// The gun rotation that points at a player `d` away from the gun (the picture points 20
    /// degrees below −x unturned).
    static float TargetAngle(host::Vec2 d);
    /// One frame's turn of at most 5 degrees from `current` towards `target`, the shorter way
    /// round through the −20/340 seam.
    static float Turn(float current, float target);

  private:
    host::GameObject* Gun() const;
    /// A straight shot from the muzzle at the bullet's own speed.
    void Shoot(host::Vec2 direction);
};

}  // namespace bosses
