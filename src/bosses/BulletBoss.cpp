// Boss bullets move by their body's velocity, set anew in every physics step, and live a number of
// physics step lengths. They pass through platforms, boxes and enemies: only the player stops them.
#include "bosses/BulletBoss.h"

#include "enemies/BulletEnemy.h"
#include "foundation/ObjectPools.h"
#include "host/physics/Body.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace bosses {

namespace {
/// Depth at which boss shots fly, in front of the bosses and the level.
constexpr float kShotDepth = -5.0f;
}  // namespace

void BulletBoss::Describe(host::Describer<BulletBoss>& d) {
    d.Field("gravity", &BulletBoss::gravity);
    d.Field("timeDefaulDeactivate", &BulletBoss::timeDefaulDeactivate);
    d.Field("speed", &BulletBoss::speed);
    d.Field("speedDefault", &BulletBoss::speedDefault);
    d.Field("damage", &BulletBoss::damage);
}

void BulletBoss::OnStart() {
    theBody2D = gameObject->GetComponent<host::Body>();
}

void BulletBoss::Skill1() {
    if (theBody2D) theBody2D->SetVelocity(direction * speed);
}

void BulletBoss::Skill3() {
    direction = direction + gravity * host::Time::FixedDeltaTime();
    if (theBody2D) theBody2D->SetVelocity(direction * speed);
}

void BulletBoss::Skill4() {
    if (theBody2D) theBody2D->SetVelocity(direction * speed);
    // The picture points along −x unturned (the rocket's template flips its art so it does).
    const float a = host::Angle(direction, {-1.0f, 0.0f});
    gameObject->SetRotation(direction.y > 0.0f ? 360.0f - a : a);
}

void BulletBoss::OnPhysicsStep() {
    switch (skill) {
        case 1:
            Skill1();
            break;
        case 2:
            Skill2();
            break;
        case 3:
            Skill3();
            break;
        case 4:
            Skill4();
            break;
        default:
            if (theBody2D) theBody2D->SetVelocity({0.0f, 0.0f});
            return;
    }
    timeDeactivate += host::Time::FixedDeltaTime();
    if (timeDeactivate >= timeDefaulDeactivate) {
        speed = speedDefault;
        Deactivate();
    }
}

void BulletBoss::OnTriggerBegin(const host::Contact& contact) {
    if (enemies::BulletEnemy::StrikesPlayer(contact, damage, *gameObject)) Deactivate();
}

void BulletBoss::Deactivate() {
    gameObject->SetActive(false);
    timeDeactivate = 0.0f;
}

BulletBoss* BulletBoss::Fire(int slot, host::Vec3 at, int skill, host::Vec2 direction, bool keepDepth) {
    foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    host::GameObject* o = pools ? pools->GetPooledObject(slot, at, 0.0f) : nullptr;
    BulletBoss* bullet = o ? o->GetComponent<BulletBoss>() : nullptr;
    if (!bullet) return nullptr;
    if (!keepDepth) o->SetPosition(host::Vec3{at.x, at.y, kShotDepth});
    bullet->skill = skill;
    bullet->direction = direction;
    bullet->speed = bullet->speedDefault;
    bullet->timeDeactivate = 0.0f;
    return bullet;
}

RIVET_COMPONENT(BulletBoss)

}  // namespace bosses
