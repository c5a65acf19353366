// The third boss: its own aimed rocket, which it always keeps, and a pair of lobbing guns; two
// escorts come with it.
#pragma once

#include <vector>

#include "bosses/BossManager.h"

namespace host {
class Template;
}

namespace bosses {

class GunBoss;

class Boss3 final : public BossManager {
  public:
    /// The rocket charges.
    bool isFiring = false;
    /// Shown while the rocket charges. Scene data.
    host::Ref<host::GameObject> effectFiring;
    /// Rocket charge counted so far, seconds.
    float timeDelayFiring = 0.0f;
    /// Rocket charge duration, seconds. Scene data.
    float timeDelayFiringDefault = 1.0f;
    /// The two halves of the lobbing pair. Scene data.
    host::Ref<GunBoss> GunBos3_1;
    host::Ref<GunBoss> GunBos3_2;
    /// Where the two escorts appear (elements 0 and 1). Scene data.
    std::vector<host::Ref<host::GameObject>> positionEnemy;
    /// The escort enemy. Scene data.
    const host::Template* enemyIdle = nullptr;
    /// Position in listIndexGunBoss3 of the last choice.
    int indexGun = 0;

    static void Describe(host::Describer<Boss3>& d);
    /// The escorts it places at its start, so that a scene load can prepare them.
    void CountClones(host::CloneCount& count) const;

    void OnStart() override;
    void OnFrame() override;
    /// Fires the rocket at where the player is now.
    void Firing();
};

}  // namespace bosses
