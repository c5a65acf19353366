// The gun's angle lives in [−20, 340): −20 and 340 are the same direction, and the turn crosses
// that seam when it is the shorter way. The charge counter is shared by the three skills, so two
// skills chosen while a routine still runs charge together (the skill clock does not wait).
#include "bosses/Boss1.h"

#include <cmath>

#include "bosses/BulletBoss.h"
#include "foundation/PoolSlot.h"
#include "host/core/Random.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace bosses {

namespace {
constexpr float kTurnPerFrame = 5.0f;
constexpr float kSeamLow = -20.0f;
constexpr float kSeamHigh = 340.0f;
}  // namespace

void Boss1::Describe(host::Describer<Boss1>& d) {
    DescribeBase(d);
    d.Field("positionBulletBoss", &Boss1::positionBulletBoss).Required();
    d.Field("timeDelayFiringDefault", &Boss1::timeDelayFiringDefault);
    d.Field("effectFiring", &Boss1::effectFiring);
}

// The gun is the boss's first child, so the order of children in the scene matters; null without
// children, which the callers check.
host::GameObject* Boss1::Gun() const {
    return gameObject->ChildCount() > 0 ? gameObject->Child(0) : nullptr;
}

void Boss1::OnPhysicsStep() {
    if (SkillDue()) {
        isFiring = true;
        // The upper bound is exclusive, so this draws 1, 2 or 3. The assignments below leave
        // exactly one flag set, whatever was charging before.
        indexSkill = host::Random::Range(1, 4);
        isFiring1 = indexSkill == 1;
        isFiring2 = indexSkill == 2;
        isFiring3 = indexSkill == 3;
        PlaySound(audioCharge);
    }
    bool* flags[] = {&isFiring1, &isFiring2, &isFiring3};
    for (int i = 0; i < 3; ++i) {
        if (!*flags[i]) continue;
        if (effectFiring) effectFiring->SetActive(true);
        timeDelayFiring += host::Time::FixedDeltaTime();
        if (timeDelayFiring < timeDelayFiringDefault) continue;
        if (effectFiring) effectFiring->SetActive(false);
        *flags[i] = false;
        // Back to zero so that the next skill charges for its full time.
        timeDelayFiring = 0.0f;
        // The routine runs on over later frames; isFiring stays set until its last line, which
        // lets OnFrame aim again.
        StartRoutine(i == 0 ? Firing1() : i == 1 ? Firing2() : Firing3());
    }
}

// The angle from −x has no sign, so the height of the player picks the half. Straight left gives 0
// − 20 = −20, straight below 90 − 20 = 70, straight above 340 − 90 = 250.
float Boss1::TargetAngle(host::Vec2 d) {
    const float a = host::Angle(d, {-1.0f, 0.0f});
    return d.y > 0.0f ? kSeamHigh - a : a - 20.0f;
}

// From 330 to 0 the gap is 330, not below 180, so the gun turns up towards 340 instead of back
// down through 180. The exact compares with the seam work because MoveTowards lands on its goal
// once that is within a step.
float Boss1::Turn(float current, float target) {
    if (std::fabs(current - target) < 180.0f) return host::MoveTowards(current, target, kTurnPerFrame);
    if (current > target) {
        current = host::MoveTowards(current, kSeamHigh, kTurnPerFrame);
        if (current == kSeamHigh) current = host::MoveTowards(kSeamLow, target, kTurnPerFrame);
    } else {
        current = host::MoveTowards(current, kSeamLow, kTurnPerFrame);
        if (current == kSeamLow) current = host::MoveTowards(kSeamHigh, target, kTurnPerFrame);
    }
    return current;
}

// Turning starts from currentAngle, which skills 2 and 3 leave alone when they rotate the gun, so
// after them the gun resumes from the angle it had before the skill.
void Boss1::OnFrame() {
    const player::Player* p = player::Player::Instance();
    host::GameObject* gun = Gun();
    if (!p || !gun || p->state != player::PlayState::Alive || isFiring) return;
    targetAngle = TargetAngle(p->gameObject->Position2() - gun->Position2());
    currentAngle = Turn(currentAngle, targetAngle);
    gun->SetLocalRotation(currentAngle);
}

void Boss1::Shoot(host::Vec2 direction) {
    if (positionBulletBoss &&
        BulletBoss::Fire(foundation::kSlotBossBullet, positionBulletBoss->Position(), 1, direction))
        PlaySound(audioShot);
}

host::Routine Boss1::Firing1() {
    host::GameObject* gun = Gun();
    if (!gun || !positionBulletBoss) co_return;
    // From the gun's pivot to its muzzle: the burst flies along the barrel, wherever the player
    // has moved since.
    positionDefault = positionBulletBoss->Position() - gun->Position();
    for (int count = 0; count < 4; ++count) {
        co_await host::WaitSeconds{0.1f};
        Shoot(positionDefault.XY());
    }
    isFiring = false;
}

host::Routine Boss1::Firing2() {
    host::GameObject* gun = Gun();
    if (!gun || !positionBulletBoss) co_return;
    // Starts at 10 and drops 20 a shot: 10, −10, −30, −50, −70, −90.
    float angle = 30.0f - 20.0f;
    for (int count = 0; count < 6; ++count) {
        co_await host::WaitSeconds{0.3f};
        // Rotate before reading the muzzle: it sits on the gun, and both the shot's start and its
        // direction come from its new place.
        gun->SetLocalRotation(angle);
        Shoot(positionBulletBoss->Position2() - gun->Position2());
        angle -= 20.0f;
    }
    isFiring = false;
}

host::Routine Boss1::Firing3() {
    host::GameObject* gun = Gun();
    if (!gun || !positionBulletBoss) co_return;
    // By TargetAngle's measure 260 is 340 − 80: the barrel points steeply up, 80 degrees above −x.
    gun->SetLocalRotation(260.0f);
    for (int count = 0; count < 10; ++count) {
        co_await host::WaitSeconds{0.3f};
        if (!positionBulletBoss) co_return;
        BulletBoss* b = BulletBoss::Fire(foundation::kSlotBossBullet, positionBulletBoss->Position(), 3,
                                         positionBulletBoss->Position2() - gun->Position2());
        // A shot that could not be fired still uses up its count, so the rain keeps its length and
        // the later speeds.
        if (!b) continue;
        b->gravity = {0.0f, -1.8f};
        // Each shot leaves 1.2 faster than the one before, which spreads the rain. With a
        // speedDefault of 6 the first has 5 and the tenth 5 + 10.8 = 15.8.
        b->speed = b->speedDefault / 1.2f + 1.2f * static_cast<float>(count);
        PlaySound(audioShot);
    }
    isFiring = false;
}

RIVET_COMPONENT(Boss1)

}  // namespace bosses
