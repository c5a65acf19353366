// What every player bullet shares. The contact rule tests the struck object's tag
// case by case in a fixed order (enemy, box, boss, wall, item box); a bullet that
// returns to the pool in one case gets no further contact reports from the host.
#include "weapons/BulletManager.h"

#include <cmath>

#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/audio/AudioSource.h"
#include "host/core/NumberText.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/UiText.h"
#include "host/view/TextRenderer.h"
#include "weapons/GunHolder.h"
#include "weapons/InterFacePlayTriggerAttack.h"
#include "weapons/ShotTarget.h"

namespace weapons {

namespace {

/// The damage number appears this far above the struck point, units.
constexpr host::Vec3 kDamageNumberOffset{0.0f, 0.7f, 0.0f};

}  // namespace

void BulletManager::OnStart() {
    StartUp();
}

ParamGun BulletManager::StartUp() {
    theBody2D = gameObject->GetComponent<host::Body>();
    ParamGun row = ListParamGun::Lookup(indextGun, nameLevelGun);
    damage = row.damage;
    timeDefaulDeactivate = row.timeDeactivate;
    return row;
}

void BulletManager::UpdateSpeed() {
    speed = speedDefault;
    const GunHolder* p = GunHolder::Find();
    if (std::optional<float> boost = p ? p->RunBoost() : std::nullopt) speed = speedDefault + *boost;
}

void BulletManager::Move(host::Vec2 velocity) {
    host::Vec2 step = velocity * host::Time::DeltaTime();
    gameObject->SetPosition(gameObject->Position2() + step);
    if (velocity.x != 0.0f || velocity.y != 0.0f)
        gameObject->SetRotation(std::atan2(velocity.y, velocity.x) * host::kRadToDeg);
}

bool BulletManager::Aged(float limit) {
    timeDeactivate += host::Time::DeltaTime();
    return timeDeactivate >= limit;
}

float BulletManager::Facing() const {
    return gameObject->LocalScale().x >= 0.0f ? 1.0f : -1.0f;
}

host::Vec2 BulletManager::Heading() const {
    float length = direction.Length();
    return length > 0.0f ? host::Vec2{direction.x / length, direction.y / length} : host::Vec2{};
}

void BulletManager::Deactivate() {
    foundation::ObjectPools::Instance()->Deactivate(gameObject);
    timeDeactivate = 0.0f;
}

void BulletManager::Init() {
    host::Vec3 at = gameObject->Position() + kDamageNumberOffset;
    host::GameObject* number =
        foundation::ObjectPools::Instance()->GetPooledObject(foundation::kSlotDamageNumber, at, 0.0f);
    if (!number) return;
    // Formatted in place: a hit every physics step must not build a string on the heap.
    char text[32];
    std::string_view shown = host::ShortestFixed(damage, text);
    if (auto* world = number->GetComponentInChildren<host::TextRenderer>()) {
        world->SetText(shown);
    } else if (auto* ui = number->GetComponentInChildren<host::UiText>()) {
        ui->SetText(shown);
    }
}

ShotTarget* BulletManager::TargetOf(const host::GameObject& other) {
    return other.GetComponentInParent<ShotTarget>();
}

void BulletManager::DamageEnemy(ShotTarget* enemy) {
    // Spawn armour absorbs the bullet: no damage and no number.
    if (!enemy || enemy->Armoured()) return;
    enemy->TakeShot(damage);
    Init();
    if (GunHolder* p = GunHolder::Find()) p->PlayHit();
}

bool BulletManager::BreakBox(host::GameObject& other) {
    auto* box = other.GetComponentInParent<InterFacePlayTriggerAttack>();
    // A box already struck lets later bullets pass while it breaks.
    if (!box || box->Struck()) return false;
    if (GunHolder* p = GunHolder::Find()) p->PlayBreakBox();
    box->TriggerPlayerAttackBox();
    return true;
}

void BulletManager::HitBoss(ShotTarget* boss) {
    foundation::ObjectPools::Instance()->GetPooledObject(foundation::kSlotHitEffect, gameObject->Position(), 0.0f);
    if (boss) boss->TakeShot(damage);
    Init();
    if (GunHolder* p = GunHolder::Find()) p->PlayHit();
}

void BulletManager::OpenItemBox(host::GameObject& other) {
    foundation::ObjectPools::Instance()->GetPooledObject(foundation::kSlotItemBoxEffect, other.Position(), 0.0f);
    if (auto* cargo = other.GetComponent<InterFacePlayTriggerAttack>()) cargo->TriggerPlayerAttackBox();
    host::World::Current().Destroy(&other);
}

void BulletManager::OnTriggerBegin(const host::Contact& contact) {
    host::GameObject& other = *contact.other;

    if (other.CompareTag("Enemy") && bulletPlayStyle == BulletPlayStyle::StraightBullet) {
        DamageEnemy(TargetOf(other));
        Deactivate();
    }

    if (other.CompareTag("Box") && BreakBox(other)) Deactivate();

    if (other.CompareTag("Boss")) {
        HitBoss(TargetOf(other));
        Deactivate();
    }

    if (other.CompareTag("Platform5")) Deactivate();

    if (other.CompareTag("BoxItem")) {
        OpenItemBox(other);
        Deactivate();
    }
}

}  // namespace weapons
