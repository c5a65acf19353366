// The base every ordinary enemy extends: spawn armour, patrol and firing fields, and its Health.
#pragma once

#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace foundation {
class Health;
}

namespace enemies {

/// What the arena writes on every enemy it spawns and what the player's bullets read.
/// The walking, shooting and turret enemies derive from it and bring their own behaviour.
class EnemyManager : public host::Component {
  public:
    /// True when an arena spawned this enemy.
    bool checkEnemyArena = false;
    /// Seconds of spawn armour left; bullets do no damage while it is above 0.
    float timeArmor = 0.0f;
    /// Signed horizontal patrol speed, units per second; the sign is the walking direction. Scene data.
    float speed = 0.0f;
    /// Length of one patrol leg. Scene data.
    float maxDistance = 0.0f;
    /// Level time of the last shot, seconds; the scene value delays the first one.
    float timeCurrentFiring = 0.0f;
    /// The Health of the same object, taken at start.
    host::Ref<foundation::Health> health;

    template <class T>
    static void DescribeBase(host::Describer<T>& d) {
        d.Field("checkEnemyArena", &T::checkEnemyArena);
        d.Field("timeArmor", &T::timeArmor);
        d.Field("speed", &T::speed);
        d.Field("maxDistance", &T::maxDistance);
        d.Field("timeCurrentFiring", &T::timeCurrentFiring);
    }
    static void Describe(host::Describer<EnemyManager>& d);

    void OnStart() override;
};

}  // namespace enemies
