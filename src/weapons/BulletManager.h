// The base of every player bullet: gun-table start-up, the common contact rule, the damage number, the return to the
// pool.
#pragma once

#include <string>

#include "foundation/ObjectPools.h"
#include "host/physics/Body.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "weapons/BulletPlayStyle.h"
#include "weapons/ListParamGun.h"

namespace weapons {

class ShotTarget;

class BulletManager : public host::Component {
  public:
    /// Seconds of physics time lived in the current flight.
    float timeDeactivate = 0.0f;
    /// Lifetime limit, seconds; loaded from the gun table at start-up.
    float timeDefaulDeactivate = 0.0f;
    /// The bullet's own body, found at start-up.
    host::Ref<host::Body> theBody2D;
    /// Flight direction, written by the gun; used normalised.
    host::Vec3 direction;
    /// Current speed, units per second; recomputed every physics step.
    float speed = 0.0f;
    /// Base speed of this bullet kind, units per second. Scene data.
    float speedDefault = 0.0f;
    /// Damage of one hit; scene data, replaced from the gun table at start-up.
    float damage = 0.0f;
    /// Scene data.
    BulletPlayStyle bulletPlayStyle = BulletPlayStyle::StraightBullet;
    /// Settings key of the owned level of this bullet's gun ("LevelGun1" … "LevelGun5"). Scene data.
    std::string nameLevelGun;
    /// Index of this bullet's gun in the gun table (0 … 4). Scene data.
    int indextGun = 0;

    template <class T>
    static void DescribeBase(host::Describer<T>& d) {
        d.template NeedsInScene<foundation::ObjectPools>();  // spent bullets go back, hits take effects
        d.Field("speedDefault", &T::speedDefault);
        d.Field("damage", &T::damage);
        d.Field("bulletPlayStyle", &T::bulletPlayStyle);
        d.Field("nameLevelGun", &T::nameLevelGun);
        d.Field("indextGun", &T::indextGun);
        d.Operation("Deactivate", &T::Deactivate);
    }

    /// Runs once per bullet object, at its first activation by the pool.
    void OnStart() override;
    /// The common reaction to enemies, boxes, bosses, walls and item boxes.
    void OnTriggerBegin(const host::Contact& contact) override;
    /// Back to the pool; the flight's state starts afresh next time.
    virtual void Deactivate();
    /// Shows the damage number above the bullet.
    void Init();

  protected:
    /// What a hit on `other` hurts: the target on it or above it (an enemy, a boss, a boss's gun), or nullptr.
    static ShotTarget* TargetOf(const host::GameObject& other);
    /// The hit on an enemy: `damage` off its health and the number shows, unless spawn armour absorbs it.
    void DamageEnemy(ShotTarget* enemy);
    /// Breaks a box not struck before, with its sound; false when it was struck already (or is none).
    bool BreakBox(host::GameObject& other);
    /// The hit effect, `damage` off the boss's health (when it has one), and the number.
    void HitBoss(ShotTarget* boss);
    /// An item box goes with its effect and lets its cargo out.
    void OpenItemBox(host::GameObject& other);
    /// Loads body, damage and lifetime; returns the gun-table row for kinds that need more of it.
    ParamGun StartUp();
    /// speedDefault, plus the player's run speed while the player moves sideways.
    void UpdateSpeed();
    /// Moves by a velocity for one physics step and turns the picture along it.
    void Move(host::Vec2 velocity);
    /// Adds this step's length to the flight time; true once the limit is reached.
    bool Aged(float limit);
    /// +1 when the bullet's own horizontal scale is zero or positive, else −1.
    float Facing() const;
    /// `direction` normalised (a zero direction stays zero), in the plane.
    host::Vec2 Heading() const;
};

}  // namespace weapons
