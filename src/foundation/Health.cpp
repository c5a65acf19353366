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
    RegisterHit(damage, maxHealth, dec, OnDecreased, OnEmpty);
}

void Health::RegisterHit(float& damage, float max, float dec, const OnHealthDelegate& onDecreased,
                         const OnHealthDelegate& onEmpty) {
    damage += dec;
    if (damage >= max) {
        if (onEmpty) {
            onEmpty();
            damage = 0.0f;
        }
        return;
    }
    if (onDecreased) onDecreased();
}

RIVET_COMPONENT(Health)

}  // namespace foundation
