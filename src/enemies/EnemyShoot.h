// The shooting enemy: an Idle shooter turns to the player and fires a fan of three on a clock;
// a Run shooter patrols, looks ahead, and fires one faster bullet from its shot animation.
#pragma once

#include <array>

#include "enemies/EnemyManager.h"
#include "host/physics/PhysicsWorld.h"

namespace enemies {

enum class EnemyShootType { Idle = 0, Run = 1 };

class EnemyShoot final : public EnemyManager {
  public:
    /// Run kind: a shot is due in this physics step.
    bool isFiring = false;
    /// Run kind: where the look ray starts. Scene data.
    host::Ref<host::GameObject> positionCheckLook;
    /// Run kind: length of the look ray, units. Scene data.
    float distanceLook = 0.0f;
    /// The muzzle: bullets appear here. Scene data.
    host::Ref<host::GameObject> gunEnemy;
    /// Aim points of the single bullet (and the fan's first), the fan's second and third. Scene data.
    host::Ref<host::GameObject> bulletPoint;
    host::Ref<host::GameObject> bulletPoint1;
    host::Ref<host::GameObject> bulletPoint2;
    /// Life of every bullet this enemy fires, seconds. Scene data.
    float timeDefaultBulletDeactivate = 1.0f;
    /// Run kind: countdown to the next shot, seconds.
    float timeFiring = 0.0f;
    /// Run kind: shot period while the player is seen, seconds. Scene data.
    float timeFiringDefault = 1.0f;
    /// Scene data.
    EnemyShootType enemyShootType = EnemyShootType::Idle;

    /// The Idle fan's speed and the Run shot's, units per second.
    static constexpr float kFanSpeed = 2.0f;
    static constexpr float kRunShotSpeed = 4.0f;
    /// An Idle shooter fires only while the player is at most this far, units.
    static constexpr float kIdleRange = 20.0f;

    static void Describe(host::Describer<EnemyShoot>& d);

    void OnEmptyHealth() override;
    void OnPhysicsStep() override;

  protected:
    bool Patrols() const override { return enemyShootType != EnemyShootType::Idle; }

  public:
    /// True when the look ray, ahead along the facing, meets a collider on the "Player" layer.
    bool ChecklookPlay();
    /// The Idle kind's fan of three; nothing for the Run kind.
    void Firing();
    /// The Run kind's single bullet; its shot animation calls it at the moment of the shot.
    void FiringEnemyShootRun();

  private:
    void Shoot(const host::Ref<host::GameObject>& aim, float bulletSpeed);
    void StepIdle();
    void StepRun();

    std::array<host::RayMemo, 1> lookProbe_;  ///< mostly looking at nothing: answered without a cast
};

}  // namespace enemies

template <>
struct host::EnumNames<enemies::EnemyShootType> {
    static constexpr bool kHas = true;
    static constexpr const char* names[] = {"Idle", "Run"};
};
