// The bullet of every boss (pool slot 11) and the third boss's rocket (slot 22): straight, falling
// under its own gravity, or straight and turned nose first along its flight.
#pragma once

#include "host/core/Math.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class Body;
}

namespace bosses {

class BulletBoss final : public host::Component {
  public:
    /// Added to `direction` per second by skill 3. Scene data.
    host::Vec2 gravity{0.0f, -5.0f};
    /// Movement skill 1 to 4, set by the firing code.
    int skill = 0;
    /// Flight vector, set by the firing code; its length counts.
    host::Vec2 direction;
    /// Seconds of physics time lived in this flight.
    float timeDeactivate = 0.0f;
    /// Life of one flight, seconds. Scene data.
    float timeDefaulDeactivate = 4.0f;
    /// Multiplier of `direction` giving the velocity.
    float speed = 10.0f;
    /// What `speed` starts from on every shot. Scene data.
    float speedDefault = 10.0f;
    /// Damage dealt to the player. Scene data.
    float damage = 35.0f;
    host::Ref<host::Body> theBody2D;

    static void Describe(host::Describer<BulletBoss>& d);

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(const host::Contact& contact) override;

    void Skill1();
    void Skill2() {}
    void Skill3();
    void Skill4();

    /// Takes a bullet from `slot` at `at` and sets it off: depth −5 unless `keepDepth`, the
    /// speed back at `speedDefault` (a shot's speed never depends on what the bullet did before),
    /// the life from 0. nullptr without a pool or a bullet.
    static BulletBoss* Fire(int slot, host::Vec3 at, int skill, host::Vec2 direction, bool keepDepth = false);

  private:
    void Deactivate();
};

}  // namespace bosses
