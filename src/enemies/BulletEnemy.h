// The shooting enemies' bullet (pool slot 0): flies straight in the physics step for a set life.
#pragma once

#include "host/core/Math.h"
#include "host/scene/Reflection.h"

namespace enemies {

class BulletEnemy : public host::Component {
  public:
    /// Damage dealt to the player. Scene data.
    float dame = 10.0f;
    /// Seconds of physics time lived in this flight.
    float timeDeactivate = 0.0f;
    /// Life of one flight, seconds; set by the shooter on every shot.
    float timeDefaulDeactivate = 1.0f;
    /// Flight direction, any length; set by the shooter on every shot.
    host::Vec3 direction;
    /// Units per second; set by the shooter on every shot.
    float speed = 0.0f;

    static void Describe(host::Describer<BulletEnemy>& d);

    void OnPhysicsStep() override;
    void OnTriggerBegin(const host::Contact& contact) override;
    /// Back to the pool; the next flight's life starts from 0.
    virtual void Deactivate();

    /// The rule every enemy bullet follows when something starts overlapping it: an alive, unshielded
    /// player takes `dame` and learns the side it was hit from. True when the bullet's flight ends
    /// (the player, shielded or not, a solid wall or a box).
    static bool Strikes(const host::Contact& contact, float dame, const host::GameObject& bullet);
    /// The player's part of that rule, which boss bullets follow too (they pass walls and boxes):
    /// true when the other collider is the alive player, shielded or not.
    static bool StrikesPlayer(const host::Contact& contact, float dame, const host::GameObject& bullet);
};

}  // namespace enemies
