// The damage counter of the player and the ordinary enemies: it tells its owner
// whether a hit left it standing or emptied it.
#pragma once

#include <functional>

#include "host/scene/Reflection.h"

namespace foundation {

/// No arguments, no result; a slot holds one callback and assigning replaces it.
using OnHealthDelegate = std::function<void()>;

class Health final : public host::Component {
  public:
    float maxHealth = 100.0f;  ///< the damage that empties the component
    float damage = 0.0f;       ///< damage taken since the component was last full
    OnHealthDelegate OnDecreased;
    OnHealthDelegate OnEmpty;

    static void Describe(host::Describer<Health>& d);

    /// Registers a hit; a negative value heals. Ignored while already empty.
    void Decrease(float dec);
    float Maxhealth() const { return maxHealth; }

    /// The hit rule shared with the bosses' counter: add `dec`; at or past `max` call `onEmpty` and,
    /// when there is one, start again from 0; otherwise call `onDecreased`.
    static void RegisterHit(float& damage, float max, float dec, const OnHealthDelegate& onDecreased,
                            const OnHealthDelegate& onEmpty);
    void Maxhealth(float value) { maxHealth = value; }
};

}  // namespace foundation
