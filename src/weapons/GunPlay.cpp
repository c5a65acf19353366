// Firing runs on the physics step against level time, so the shot rate does not depend on
// the frame rate; an interval of 0 means one shot per physics step and never more.
#include "weapons/GunPlay.h"

#include <array>
#include <cmath>

#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "foundation/SavedProgress.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "weapons/Bullet1.h"
#include "weapons/Bullet2.h"
#include "weapons/Bullet3.h"
#include "weapons/Bullet4.h"
#include "weapons/Bullet5.h"
#include "weapons/GunHolder.h"
#include "weapons/ListParamGun.h"

namespace weapons {

namespace {

/// Vertical components of gun 2's fan, in firing order; the horizontal one is the facing sign.
constexpr std::array<float, 5> kFanRise{0.0f, 0.18f, 0.36f, -0.18f, -0.36f};

// Takes an object from the pool and returns its B component, or nullptr when the pool gives no
// object or the object has no B. The pool itself is not tested here: OnPhysicsStep returns before
// any shot when there is none.
template <class B>
B* Spawn(int slot, host::Vec3 at) {
    host::GameObject* o = foundation::ObjectPools::Instance()->GetPooledObject(slot, at, 0.0f);
    return o ? o->GetComponent<B>() : nullptr;
}

}  // namespace

void GunPlay::Describe(host::Describer<GunPlay>& d) {
    d.Field("theItemGun", &GunPlay::theItemGun);
    d.Field("Arm", &GunPlay::Arm);
    d.Field("audiobullet1", &GunPlay::audiobullet1);
    d.Field("audiobullet2", &GunPlay::audiobullet2);
    d.Field("audiobullet3", &GunPlay::audiobullet3);
    d.Field("audiobullet4", &GunPlay::audiobullet4);
    d.Field("audiobullet5", &GunPlay::audiobullet5);
}

void GunPlay::OnStart() {
    if (Arm) armAnimator_ = Arm->GetComponent<host::Animator>();
}

void GunPlay::OnPhysicsStep() {
    const GunHolder* p = GunHolder::Find();
    // With no hero, or one not alive, neither the arm nor the rest clock moves on.
    if (!p || !p->Alive()) return;
    if (!isFiring) {
        timeNotFiring += host::Time::DeltaTime();
        // The clock keeps growing after the delay, so the rest trigger is set again in every idle
        // step, not just once.
        if (timeNotFiring > kArmRestDelay) SetArmTrigger("TriggerArm");
        return;
    }
    SetArmTrigger("TriggerArmFiring");
    // The pose and the rest clock are handled before the pool and list tests, so the arm still
    // aims when no shot can leave.
    timeNotFiring = 0.0f;
    // Gun 1 has no case of its own: it and any unlisted style keep kind 1.
    int kind = 1;
    switch (p->HeldGun()) {
        case GunStyle::Gun2:
            kind = 2;
            break;
        case GunStyle::Gun3:
            kind = 3;
            break;
        case GunStyle::Gun4:
            kind = 4;
            break;
        case GunStyle::Gun5:
            kind = 5;
            break;
        default:
            break;
    }
    if (!foundation::ObjectPools::Instance()) {
        if (!reportedNoPool_) host::Log::Write("GunPlay: the scene has no ObjectPools; the gun fires nothing");
        reportedNoPool_ = true;
        return;
    }
    // A scene with too few pick-ups gets no shot of that kind rather than a read past the list.
    if (theItemGun.size() < static_cast<size_t>(kind)) return;
    const host::Ref<host::GameObject>& item = theItemGun[static_cast<size_t>(kind - 1)];
    switch (kind) {
        case 2:
            Fire2(item);
            break;
        case 3:
            Fire3(item);
            break;
        case 4:
            Fire4(item);
            break;
        case 5:
            Fire5(item);
            break;
        default:
            Fire1(item);
            break;
    }
}

// Looks the row up afresh on each attempt. `kind` counts from 1, the table and the level keys from
// 0.
bool GunPlay::TryShot(int kind, const host::SoundAsset* sound) {
    ParamGun row = ListParamGun::Lookup(kind - 1, foundation::SavedProgress::kLevelGun[kind - 1]);
    timeToFire = row.timeToFire;
    float now = host::Time::TimeSinceLevelLoad();
    // With an interval of 0.2 and the last shot at 3.0, an attempt at 3.1 is refused and one at
    // 3.25 passes. The clock is shared, so after a gun change the new gun's interval still counts
    // from the old gun's shot.
    if (timeToFire > now - lastFireTime) return false;
    if (GunHolder* p = GunHolder::Find()) p->PlayShot(sound);
    // The time is spent before the bullet is fetched, so a shot the pool cannot supply still costs
    // its interval.
    lastFireTime = now;
    return true;
}

void GunPlay::Fire1(const host::Ref<host::GameObject>&) {
    if (!TryShot(1, audiobullet1)) return;
    if (auto* b = Spawn<Bullet1>(foundation::PlayerBulletSlot(1), gameObject->Position())) {
        host::Vec2 scale = b->gameObject->LocalScale();
        // Bullet1 flies by the sign of its scale. A reused bullet may still be mirrored, so the
        // sign is replaced and the size kept: -0.5 becomes 0.5 when facing right.
        b->gameObject->SetLocalScale({FacingSign() * std::fabs(scale.x), scale.y});
    }
}

void GunPlay::Fire2(const host::Ref<host::GameObject>&) {
    if (!TryShot(2, audiobullet2)) return;
    const host::Vec3 at = gameObject->Position();
    const float s = FacingSign();
    for (float rise : kFanRise) {
        // Bullet2 normalises the direction, so a steeper pellet is no faster: a rise of 0.36 only
        // tilts it about 20 degrees. Facing left flips x alone.
        if (auto* b = Spawn<Bullet2>(foundation::PlayerBulletSlot(2), at)) b->direction = host::Vec3{s, rise, 0.0f};
    }
}

void GunPlay::Fire3(const host::Ref<host::GameObject>&) {
    if (!TryShot(3, audiobullet3)) return;
    // The direction must be written for every shell, since the pooled object may last have flown
    // as a slanted fragment.
    if (auto* b = Spawn<Bullet3>(foundation::PlayerBulletSlot(3), gameObject->Position()))
        b->direction = host::Vec3{FacingSign(), 0.0f, 0.0f};
}

void GunPlay::Fire4(const host::Ref<host::GameObject>&) {
    if (!TryShot(4, audiobullet4)) return;
    // The bolt starts without a target and flies level until its first hit picks one.
    if (auto* b = Spawn<Bullet4>(foundation::PlayerBulletSlot(4), gameObject->Position()))
        b->direction = host::Vec3{FacingSign(), 0.0f, 0.0f};
}

void GunPlay::Fire5(const host::Ref<host::GameObject>&) {
    if (!TryShot(5, audiobullet5)) return;
    if (auto* b = Spawn<Bullet5>(foundation::PlayerBulletSlot(5), gameObject->Position())) {
        // Bullet5 also steers by its scale's sign, but here the whole scale is overwritten with 1
        // or -1 by 1.
        b->gameObject->SetLocalScale(host::Vec2{FacingSign(), 1.0f});
    }
}

float GunPlay::FacingSign() const {
    const GunHolder* p = GunHolder::Find();
    return p ? p->FacingSign() : 1.0f;
}

void GunPlay::SetArmTrigger(std::string_view name) {
    if (armAnimator_) armAnimator_->SetTrigger(name);
}

RIVET_COMPONENT(GunPlay)

}  // namespace weapons
