// The chain walks the player's enemy list in order and takes the first enemy in reach,
// not the nearest: cheap, and it may well lead back to an enemy struck before. Every
// hit restarts the bolt's lifetime, so a long chain is not cut short mid-jump.
#include "weapons/Bullet4.h"

#include "host/scene/GameObject.h"
#include "weapons/GunHolder.h"
#include "weapons/ShotTarget.h"

namespace weapons {

void Bullet4::Describe(host::Describer<Bullet4>& d) {
    DescribeBase(d);
}

void Bullet4::OnStart() {
    ParamGun row = StartUp();
    indexBulletDeathDefault = row.indextBulletDead;
    indexBulletDeath = row.indextBulletDead;
}

void Bullet4::OnPhysicsStep() {
    UpdateSpeed();
    // A target that died keeps the bolt on its last heading.
    if (enemyTarget && !enemyTarget->gameObject->IsDestroyed())
        direction = enemyTarget->gameObject->Position() - gameObject->Position();
    Move(Heading() * speed);
    if (Aged(timeDefaulDeactivate)) Deactivate();
}

void Bullet4::OnTriggerBegin(const host::Contact& contact) {
    BulletManager::OnTriggerBegin(contact);
    host::GameObject& other = *contact.other;
    if (!other.CompareTag("Enemy")) return;
    ShotTarget* struck = TargetOf(other);
    // Looked up before the damage: a kill takes the struck enemy out of the player's list.
    ShotTarget* next = FindEnemy(struck);
    DamageEnemy(struck);
    timeDeactivate = 0.0f;
    if (indexBulletDeath > 0 && next) {
        --indexBulletDeath;
        enemyTarget = next;
        return;
    }
    Deactivate();
}

void Bullet4::Deactivate() {
    BulletManager::Deactivate();
    enemyTarget = nullptr;
    indexBulletDeath = indexBulletDeathDefault;
}

ShotTarget* Bullet4::FindEnemy(const ShotTarget* theEnemy) const {
    const GunHolder* p = GunHolder::Find();
    if (!p) return nullptr;
    const host::Vec3 at = gameObject->Position();
    for (const host::Ref<ShotTarget>& e : p->ListEnemy()) {
        // An enemy destroyed this frame may still sit in the list until it has removed itself.
        ShotTarget* enemy = e.Get();
        if (!enemy || enemy == theEnemy || enemy->gameObject->IsDestroyed()) continue;
        if (host::Vec3::Distance(enemy->gameObject->Position(), at) <= kChainReach) return enemy;
    }
    return nullptr;
}

RIVET_COMPONENT(Bullet4)

}  // namespace weapons
