// The Run shooter's shot cycle: the countdown starts at 0, so a first sighting only loads it and the
// shot is due the step after; the trigger turns into the shot state at the next animation update, and
// while that state (tagged "Shot") is current the patrol leaves the velocity alone.
#include "enemies/EnemyShoot.h"

#include <cmath>

#include "enemies/BulletEnemy.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/physics/Body.h"
#include "host/physics/Physics.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace enemies {

// Each physics step runs the base enemy's step, stops there if the enemy rests, and then takes one
// of two paths by enemyShootType. The Idle path makes its bullets within the step, while the Run
// path only sets an animator trigger and leaves the bullet to FiringEnemyShootRun, exposed here by
// name. Both kinds of shot end in Shoot, which fills in a pooled bullet.
void EnemyShoot::Describe(host::Describer<EnemyShoot>& d) {
    DescribeBase(d);
    d.Needs<host::Animator>();  // its shot is timed by the animation's event
    d.Field("positionCheckLook", &EnemyShoot::positionCheckLook);
    d.Field("distanceLook", &EnemyShoot::distanceLook);
    d.Field("gunEnemy", &EnemyShoot::gunEnemy).Required();
    d.Field("bulletPoint", &EnemyShoot::bulletPoint).Required();
    d.Field("bulletPoint1", &EnemyShoot::bulletPoint1);
    d.Field("bulletPoint2", &EnemyShoot::bulletPoint2);
    d.Field("timeDefaultBulletDeactivate", &EnemyShoot::timeDefaultBulletDeactivate);
    d.Field("timeFiringDefault", &EnemyShoot::timeFiringDefault);
    d.Field("enemyShootType", &EnemyShoot::enemyShootType);
    d.Operation("Firing", &EnemyShoot::Firing);
    d.Operation("FiringEnemyShootRun", &EnemyShoot::FiringEnemyShootRun);
}

void EnemyShoot::OnEmptyHealth() {
    if (Die()) SpawnDeathEffect(foundation::kSlotShooterDeath);
}

void EnemyShoot::OnPhysicsStep() {
    EnemyManager::OnPhysicsStep();
    if (Resting()) return;
    if (enemyShootType == EnemyShootType::Idle) {
        StepIdle();
    } else {
        StepRun();
    }
}

void EnemyShoot::StepIdle() {
    const player::Player* p = player::Player::Instance();
    if (!p) return;
    const host::Vec3 me = gameObject->Position();
    const host::Vec3 target = p->gameObject->Position();
    gameObject->SetLocalScale({target.x >= me.x ? 1.0f : -1.0f, gameObject->LocalScale().y});
    // FiringDue comes last, so it is not asked while the player is out of range or MayAttack
    // refuses.
    if (DistanceToPlayer() > kIdleRange || !MayAttack() || !FiringDue()) return;
    Firing();
    if (theAnimator) theAnimator->SetTrigger("TriggerShot");
}

void EnemyShoot::StepRun() {
    const float step = host::Time::FixedDeltaTime();
    if (ChecklookPlay() && timeArmor <= 0.0f && MayAttack()) {
        // Exact equality works because the reload below copies this same value. With a period of 1
        // and a step of 0.25, a shot falls at 1, the count runs through 0.75, 0.5 and 0.25, and 0
        // reloads to 1, so the next shot comes four steps later. Losing sight pauses the count
        // without resetting it.
        if (timeFiring == timeFiringDefault) isFiring = true;
        timeFiring -= step;
        if (timeFiring <= 0.0f) timeFiring = timeFiringDefault;
    }
    host::Body* body = theBody2D.Get();
    if (isFiring) {
        isFiring = false;
        speed = 0.0f;
        // The vertical velocity is kept, so a falling shooter goes on falling.
        if (body) body->SetVelocity({0.0f, body->Velocity().y});
        if (theAnimator) theAnimator->SetTrigger("TriggerShot");
    }
    if (theAnimator && theAnimator->IsTag("Shot")) return;
    // A shot leaves speed at 0; the walk resumes the way the enemy faces, so a scale of -1 and a
    // currentSpeed of 3 give -3.
    if (speed == 0.0f) speed = (gameObject->LocalScale().x < 0.0f ? -1.0f : 1.0f) * std::fabs(currentSpeed);
    Patrol();
}

bool EnemyShoot::ChecklookPlay() {
    // Without a look point the player is never seen, so StepRun starts no shot.
    if (!positionCheckLook) return false;
    static const host::LayerMask playerLayer = host::Physics::Mask("Player");
    const host::Vec2 ahead{gameObject->LocalScale().x >= 0.0f ? 1.0f : -1.0f, 0.0f};
    host::GameObject* const from[] = {positionCheckLook.Get()};
    return host::Physics::RaycastFromAny(from, lookProbe_, ahead, distanceLook, playerLayer);
}

void EnemyShoot::Shoot(const host::Ref<host::GameObject>& aim, float bulletSpeed) {
    foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    if (!pools || !gunEnemy) return;
    const host::Vec3 muzzle = gunEnemy->Position();
    host::GameObject* o = pools->GetPooledObject(foundation::kSlotEnemyBullet, muzzle, 0.0f);
    BulletEnemy* bullet = o ? o->GetComponent<BulletEnemy>() : nullptr;
    if (!bullet) return;
    // A pooled bullet may still hold the values of its last flight, so all three are written for
    // each shot.
    bullet->speed = bulletSpeed;
    // The offset is not normalised here: muzzle (2, 1) and aim (5, 1) give (3, 0). An unset aim
    // gives a zero direction.
    bullet->direction = aim ? aim->Position() - muzzle : host::Vec3{};
    bullet->timeDefaulDeactivate = timeDefaultBulletDeactivate;
}

void EnemyShoot::Firing() {
    if (enemyShootType != EnemyShootType::Idle) return;
    Shoot(bulletPoint, kFanSpeed);
    Shoot(bulletPoint1, kFanSpeed);
    Shoot(bulletPoint2, kFanSpeed);
    PlayShot();
}

void EnemyShoot::FiringEnemyShootRun() {
    Shoot(bulletPoint, kRunShotSpeed);
    PlayShot();
}

RIVET_COMPONENT(EnemyShoot)

}  // namespace enemies
