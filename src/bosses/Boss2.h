// The second boss: four guns under three keys, an attack chosen at random among the keys of the
// guns still alive.
#pragma once

#include "bosses/BossManager.h"

namespace bosses {

class GunBoss;

class Boss2 final : public BossManager {
  public:
    Boss2();

    /// The spread gun, the two halves of the lobbing pair, and the burst gun. Scene data.
    host::Ref<GunBoss> Gun2_1;
    host::Ref<GunBoss> Gun2_21;
    host::Ref<GunBoss> Gun2_22;
    host::Ref<GunBoss> Gun2_3;
    /// Position in listIndexGunBoss2 of the last choice.
    int indexGun = 0;
    /// Angle counter of the spread, degrees; −50 between spreads.
    float currentAngle = -50.0f;
    /// The spread gun charges.
    bool isGunBoss2_1 = false;

    static void Describe(host::Describer<Boss2>& d);

    void OnPhysicsStep() override;
};

}  // namespace bosses
