// Boss health. Unlike the enemies' counter it has no empty guard of its own: the boss and the gun
// that own it die once, whatever this counter does with later hits.
#include "bosses/HealthBoss.h"

#include <algorithm>

#include "host/scene/GameObject.h"

namespace bosses {

void HealthBoss::Describe(host::Describer<HealthBoss>& d) {
    d.Field("maxHealth", &HealthBoss::maxHealth);
    d.Field("valueHealth", &HealthBoss::valueHealth);
    d.Operation("Decrease", &HealthBoss::Decrease);
    d.Check(&HealthBoss::CheckData);
}

void HealthBoss::CheckData(host::DataCheck& check) const {
    if (!(maxHealth > 0.0f)) check.Fail("maxHealth", "maxHealth must be above 0 (the health bar divides by it)");
}

void HealthBoss::Decrease(float dec) {
    foundation::Health::RegisterHit(damage, maxHealth, dec, OnDecreased, OnEmpty);
}

float HealthBoss::Fraction() const {
    return maxHealth > 0.0f ? (maxHealth - damage) / maxHealth : 0.0f;
}

void HealthBoss::OnFrame() {
    // Past empty the counter may run beyond maxHealth for the rest of the frame: the bar stops at 0.
    if (valueHealth) valueHealth->SetLocalScale({std::max(0.0f, Fraction()), 1.0f});
}

RIVET_COMPONENT(HealthBoss)

}  // namespace bosses
