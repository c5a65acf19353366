// The melee enemy's harm is the player's own contact handling; here only the patrol and the wreck.
#include "enemies/EnemyMelee.h"

#include "foundation/PoolSlot.h"

namespace enemies {

void EnemyMelee::Describe(host::Describer<EnemyMelee>& d) {
    DescribeBase(d);
}

void EnemyMelee::OnEmptyHealth() {
    if (Die()) SpawnDeathEffect(foundation::kSlotMeleeDeath);
}

void EnemyMelee::OnPhysicsStep() {
    EnemyManager::OnPhysicsStep();
    if (Resting()) return;
    Patrol();
}

RIVET_COMPONENT(EnemyMelee)

}  // namespace enemies
