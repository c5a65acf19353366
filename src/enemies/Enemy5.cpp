// Each bullet's line is fixed by where its muzzle sits on the gun; nothing aims.
#include "enemies/Enemy5.h"

#include "enemies/BulletEnemy5.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace enemies {

void Enemy5::Describe(host::Describer<Enemy5>& d) {
    DescribeBase(d);
    d.Field("radar", &Enemy5::radar);
    d.Field("bulletPoints", &Enemy5::bulletPoints);
    d.Field("gunEnemy", &Enemy5::gunEnemy).Required();
    d.Operation("Firing", &Enemy5::Firing);
}

void Enemy5::OnStart() {
    BindHealth();
    // Its base's turning picture, stopped while it rests far from the screen.
    theAnimator = gameObject->GetComponent<host::Animator>();
}

void Enemy5::OnPhysicsStep() {
    EnemyManager::OnPhysicsStep();
    if (Resting()) return;
    if (!(DistanceToPlayer() < radar)) return;
    if (MayAttack() && FiringDue()) Firing();
}

void Enemy5::Firing() {
    foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    if (!pools || !gunEnemy) return;
    const host::Vec3 centre = gunEnemy->Position();
    for (const host::Ref<host::GameObject>& muzzle : bulletPoints) {
        if (!muzzle) continue;
        host::GameObject* o = pools->GetPooledObject(foundation::kSlotTurret5Bullet, muzzle->Position(), 0.0f);
        if (auto* bullet = o ? o->GetComponent<BulletEnemy5>() : nullptr)
            bullet->direction = muzzle->Position() - centre;
    }
    if (!bulletPoints.empty()) PlayShot();
}

RIVET_COMPONENT(Enemy5)

}  // namespace enemies
