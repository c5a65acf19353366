// Boss guns. A gun dies once, and a pair's key goes with the second half to die: a half already
// dying in the same frame does not count as alive, or the key would stay for ever.
#include "bosses/GunBoss.h"

#include <array>

#include "bosses/BossManager.h"
#include "bosses/BulletBoss.h"
#include "bosses/HealthBoss.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace bosses {

// Turns a boss's call to fire into bullets, and takes the gun's key from the boss when the gun is
// shot off. While `isFiring` is set, the physics step counts the charge, then SelectFiring starts
// the routine of the gun's style, whose shots go through Shoot to BulletBoss::Fire. GunBoss2_1 has
// no routine there; its shots come from Firing1. OnEmptyHealth sets `dead_`, which the partner
// search and a running spread both read.
void GunBoss::Describe(host::Describer<GunBoss>& d) {
    d.Needs<HealthBoss>();
    d.NeedsInScene<foundation::ObjectPools>();
    d.Field("gunStyle", &GunBoss::gunStyle);
    d.Field("positionBulletBoss", &GunBoss::positionBulletBoss).Required();
    d.Field("effectFiring", &GunBoss::effectFiring);
    d.Field("timeDelayFiringDefault", &GunBoss::timeDelayFiringDefault);
    d.Operation("OnEmptyHealth", &GunBoss::OnEmptyHealth);
    d.Operation("SelectFiring", &GunBoss::SelectFiring);
}

void GunBoss::OnStart() {
    health = gameObject->GetComponent<HealthBoss>();
    if (health) health->OnEmpty = [this] { OnEmptyHealth(); };
}

// The charge counts only while `isFiring` holds, so setting the flag again midway does not restart
// it. The flag falls when the routine starts, not when it ends: a Lob still has 1.5 s to run by
// then.
void GunBoss::OnPhysicsStep() {
    if (!isFiring) return;
    if (effectFiring) effectFiring->SetActive(true);
    timeDelayFiring += host::Time::FixedDeltaTime();
    if (timeDelayFiring < timeDelayFiringDefault) return;
    if (effectFiring) effectFiring->SetActive(false);
    SelectFiring();
    timeDelayFiring = 0.0f;
    isFiring = false;
}

void GunBoss::SelectFiring() {
    switch (gunStyle) {
        case GunBossStyle::GunBoss2_21:
            StartRoutine(FiringIE21());
            break;
        case GunBossStyle::GunBoss2_22:
            StartRoutine(FiringIE22());
            break;
        case GunBossStyle::GunBoss2_3:
            StartRoutine(FiringIE3());
            break;
        case GunBossStyle::GunBoss3_21:
        case GunBossStyle::GunBoss3_22:
            StartRoutine(FiringIE3_2());
            break;
        case GunBossStyle::GunBoss2_1:
            break;  // the spread is driven by its boss
    }
}

// Searches the whole scene, not just this boss's children, so a live gun of that style anywhere
// keeps the key. An inactive or disabled gun does not count.
bool GunBoss::PartnerLives(GunBossStyle partner) const {
    for (const host::Component* c : host::World::Current().AllComponents()) {
        const auto* gun = dynamic_cast<const GunBoss*>(c);
        if (gun && gun != this && gun->IsActiveAndEnabled() && !gun->dead_ && gun->gunStyle == partner) return true;
    }
    return false;
}

void GunBoss::OnEmptyHealth() {
    if (dead_) return;
    // Set before the partner search and Destroy: if both halves empty in one frame, the second
    // finds the first already dead and removes the key.
    dead_ = true;
    // A gun with no boss above it has no key to give up, but still explodes and goes.
    if (BossManager* boss =
            gameObject->Parent() ? gameObject->Parent()->GetComponentInParent<BossManager>() : nullptr) {
        switch (gunStyle) {
            case GunBossStyle::GunBoss2_1:
                BossManager::RemoveKey(boss->listIndexGunBoss2, "2_1");
                break;
            case GunBossStyle::GunBoss2_21:
                if (!PartnerLives(GunBossStyle::GunBoss2_22)) BossManager::RemoveKey(boss->listIndexGunBoss2, "2_2");
                break;
            case GunBossStyle::GunBoss2_22:
                if (!PartnerLives(GunBossStyle::GunBoss2_21)) BossManager::RemoveKey(boss->listIndexGunBoss2, "2_2");
                break;
            case GunBossStyle::GunBoss2_3:
                BossManager::RemoveKey(boss->listIndexGunBoss2, "2_3");
                break;
            case GunBossStyle::GunBoss3_21:
                if (!PartnerLives(GunBossStyle::GunBoss3_22)) BossManager::RemoveKey(boss->listIndexGunBoss3, "3_2");
                break;
            case GunBossStyle::GunBoss3_22:
                if (!PartnerLives(GunBossStyle::GunBoss3_21)) BossManager::RemoveKey(boss->listIndexGunBoss3, "3_2");
                break;
        }
    }
    if (foundation::ObjectPools* pools = foundation::ObjectPools::Instance())
        pools->GetPooledObject(foundation::kSlotExplosion, gameObject->Position(), 0.0f);
    host::World::Current().Destroy(gameObject);
}

void GunBoss::Shoot(int skill, host::Vec2 direction, float speed, host::Vec2 gravity) {
    if (!positionBulletBoss) return;
    BulletBoss* b = BulletBoss::Fire(foundation::kSlotBossBullet, positionBulletBoss->Position(), skill, direction);
    if (!b) return;
    // Must follow Fire, which puts the speed back to `speedDefault`.
    b->speed = speed;
    // Only movement 3 reads gravity. A pooled bullet keeps the value of its last flight, so each
    // lob sets its own.
    if (skill == 3) b->gravity = gravity;
    if (BossManager* boss = gameObject->GetComponentInParent<BossManager>()) boss->PlaySound(boss->audioShot);
}

// Not a coroutine itself: it hands Spread a Ref, so nothing in the waiting routine holds a bare
// `this`.
host::Routine GunBoss::Firing1(float currentAngle) {
    return Spread(this, currentAngle);
}

host::Routine GunBoss::Spread(host::Ref<GunBoss> gun, float currentAngle) {
    for (int count = 0; count < 4; ++count) {
        co_await host::WaitSeconds{0.5f};
        // The routine runs on the boss: the gun may have been shot off while it waited.
        if (!gun || gun->dead_) co_return;
        host::GameObject* self = gun->gameObject;
        if (self->ChildCount() == 0 || self->Child(0)->ChildCount() == 0 || !gun->positionBulletBoss) co_return;
        host::GameObject* barrel = self->Child(0);
        // Turned before the positions are read, so the direction measured below belongs to this
        // angle.
        barrel->SetLocalRotation(currentAngle);
        const host::Vec2 ahead = barrel->Child(0)->Position2() - gun->positionBulletBoss->Position2();
        gun->Shoot(1, ahead.Normalized(), 6.0f);
    }
    if (gun) gun->gameObject->SetRotation(0.0f);
}

// Each shot falls faster than the last: gravity is -0.5, -2.5, then -4.5. BulletBoss multiplies
// the changed direction by speed, so at speed 4 the downward acceleration is 2, 10 and 18. The
// direction is not normalized: a muzzle further from the gun's centre throws faster.
host::Routine GunBoss::Lob(float speed) {
    for (int count = 0; count < 3; ++count) {
        co_await host::WaitSeconds{0.5f};
        if (!positionBulletBoss) co_return;
        Shoot(3, positionBulletBoss->Position2() - gameObject->Position2(), speed,
              {0.0f, -2.0f * static_cast<float>(count) - 0.5f});
    }
}

host::Routine GunBoss::FiringIE21() {
    return Lob(4.0f);
}

host::Routine GunBoss::FiringIE22() {
    return Lob(4.0f);
}

// Four level shots to the left within 0.6 s; the direction has length 1, so they fly at exactly
// 14.
host::Routine GunBoss::FiringIE3() {
    for (int count = 0; count < 4; ++count) {
        co_await host::WaitSeconds{0.15f};
        Shoot(1, {-1.0f, 0.0f}, 14.0f);
    }
}

host::Routine GunBoss::FiringIE3_2() {
    return Lob(7.0f);
}

RIVET_COMPONENT(GunBoss)

}  // namespace bosses
