// The damage counter of a boss and of each boss gun, with the health bar it keeps in step.
#pragma once

#include "foundation/Health.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "weapons/ShotTarget.h"

namespace bosses {

class HealthBoss final : public weapons::ShotTarget {
  public:
    /// Damage that empties the component; above 0 (the bar divides by it). Scene data.
    float maxHealth = 100.0f;
    /// Damage taken since the component was last full.
    float damage = 0.0f;
    /// Called after a hit that leaves damage below maxHealth.
    foundation::OnHealthDelegate OnDecreased;
    /// Called after a hit that brings damage to maxHealth or beyond; damage starts again from 0 after it.
    foundation::OnHealthDelegate OnEmpty;
    /// The bar's fill, may be empty; its horizontal scale is the health left. Scene data.
    host::Ref<host::GameObject> valueHealth;

    static void Describe(host::Describer<HealthBoss>& d);
    /// A full health of 0 or less is refused at load.
    void CheckData(host::DataCheck& check) const;

    /// Registers a hit. The owner guards its own death: this counter keeps counting after it empties.
    void Decrease(float dec);
    /// A player shot's hit: the same as Decrease (a boss has no spawn armour).
    void TakeShot(float amount) override { Decrease(amount); }
    float Maxhealth() const { return maxHealth; }
    void Maxhealth(float value) { maxHealth = value; }
    /// The share of health left, 0 to 1.
    float Fraction() const;

    void OnFrame() override;
};

}  // namespace bosses
