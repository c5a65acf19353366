// The marker is data only: the player reads it and spends it.
#include "weapons/SpawItemGun.h"

#include <string>

namespace weapons {

void SpawItemGun::Describe(host::Describer<SpawItemGun>& d) {
    d.Field("isSpaw", &SpawItemGun::isSpaw);
    d.Field("gunItem", &SpawItemGun::gunItem);
    d.Check(&SpawItemGun::CheckData);
}

void SpawItemGun::CheckData(host::DataCheck& check) const {
    if (gunItem.size() > kMaxPets)
        check.Fail("gunItem", "a marker sends at most " + std::to_string(kMaxPets) + " pets, not " +
                                  std::to_string(gunItem.size()));
}

RIVET_COMPONENT(SpawItemGun)

}  // namespace weapons
