// Breaking a crate: a random handful of coins, the burst effect, and the crate gone.
#include "objects/BoxController.h"

#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/core/Random.h"
#include "host/scene/World.h"
#include "objects/Coin.h"

namespace objects {

namespace {}  // namespace

void BoxController::Describe(host::Describer<BoxController>& d) {
    d.NeedsInScene<foundation::ObjectPools>();
    d.Field("checkVo", &BoxController::checkVo);
    d.Field("amountCointDefault", &BoxController::amountCointDefault).Range(0, 100);  // coins burst out at once
}

void BoxController::TriggerPlayerAttackBox() {
    checkVo = true;
    amountCoint = host::Random::Range(0, amountCointDefault + 1);
    const host::Vec3 position = gameObject->Position();
    // Even an empty draw pays out one coin: breaking a box is always worth the shot.
    for (int i = 0; i < amountCoint + 1; ++i) Coin::Spawn(position);
    foundation::ObjectPools::Instance()->GetPooledObject(foundation::kSlotBoxBreak, position, 0.0f);
    host::World::Current().Destroy(gameObject);
}

RIVET_COMPONENT(BoxController)

}  // namespace objects
