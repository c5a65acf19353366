// The gun keeps its last rotation while the player is outside the radar; inside it, it turns in every
// physics step and fires when the clock allows. A player at exactly `radar` units is outside.
#include "enemies/Enemy4.h"

#include "enemies/BulletEnemy4.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace enemies {

void Enemy4::Describe(host::Describer<Enemy4>& d) {
    DescribeBase(d);
    d.Field("radar", &Enemy4::radar);
    d.Field("bulletPoint", &Enemy4::bulletPoint).Required();
    d.Field("gunEnemy", &Enemy4::gunEnemy);
    d.Operation("Firing", &Enemy4::Firing);
}

void Enemy4::OnStart() {
    BindHealth();
    // Its base's turning picture, stopped while it rests far from the screen.
    theAnimator = gameObject->GetComponent<host::Animator>();
}

void Enemy4::OnPhysicsStep() {
    EnemyManager::OnPhysicsStep();
    if (Resting()) return;
    if (!(DistanceToPlayer() < radar)) return;
    rotateEnemy();
    if (MayAttack() && FiringDue()) Firing();
}

void Enemy4::rotateEnemy() {
    const player::Player* p = player::Player::Instance();
    if (!p || gameObject->ChildCount() == 0) return;
    const host::Vec2 d = p->gameObject->Position2() - gameObject->Position2();
    const float a = host::Angle(d, {-1.0f, 0.0f});
    gameObject->Child(0)->SetLocalRotation(d.y > 0.0f ? 360.0f - a : a);
}

void Enemy4::Firing() {
    foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    const player::Player* p = player::Player::Instance();
    if (!pools || !p || !bulletPoint) return;
    host::GameObject* o = pools->GetPooledObject(foundation::kSlotTurret4Bullet, bulletPoint->Position(), 0.0f);
    if (auto* bullet = o ? o->GetComponent<BulletEnemy4>() : nullptr)
        bullet->direction = p->gameObject->Position() - o->Position();
    PlayShot();
}

RIVET_COMPONENT(Enemy4)

}  // namespace enemies
