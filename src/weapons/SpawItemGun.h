// A pet release marker: touching it makes the player send out one pet per listed pick-up.
#pragma once

#include <vector>

#include "host/scene/Reflection.h"

namespace host {
class Template;
}

namespace weapons {

class SpawItemGun final : public host::Component {
  public:
    /// Still to be used; the player clears it when it starts releasing, so a marker releases once.
    bool isSpaw = true;
    /// The most pets one marker sends.
    static constexpr size_t kMaxPets = 16;
    /// The pick-up templates the pets carry, in release order.
    std::vector<const host::Template*> gunItem;

    static void Describe(host::Describer<SpawItemGun>& d);
    void CheckData(host::DataCheck& check) const;
};

}  // namespace weapons
