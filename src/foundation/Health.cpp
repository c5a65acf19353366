// Health bookkeeping. An owner that survives its emptying (the player losing one
// life) starts again at full health because damage resets after OnEmpty returns.
#include "foundation/Health.h"

namespace foundation {

void Health::Describe(host::Describer<Health>& d) {
    d.Field("maxHealth", &Health::maxHealth);
    d.Operation("Decrease", &Health::Decrease);
}

void Health::Decrease(float dec) {
    if (damage >= maxHealth) return;
    damage += dec;
    if (damage >= maxHealth) {
        if (OnEmpty) {
            OnEmpty();
            damage = 0.0f;
        }
        return;
    }
    if (OnDecreased) OnDecreased();
}

RIVET_COMPONENT(Health)

}  // namespace foundation
