// The marker is data only: the player reads it and spends it.
#include "weapons/SpawItemGun.h"

namespace weapons {

void SpawItemGun::Describe(host::Describer<SpawItemGun>& d) {
    d.Field("isSpaw", &SpawItemGun::isSpaw);
    d.Field("gunItem", &SpawItemGun::gunItem);
}

RIVET_COMPONENT(SpawItemGun)

}  // namespace weapons
