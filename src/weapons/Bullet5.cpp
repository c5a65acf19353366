// Gun 5 fires every physics step, so one segment is cheap: a velocity, a clock, a wall test, and a
// burn that asks the gun's heat table whether the target burnt a moment ago. The segments overlap
// and pass through what they burn: the flame deals the row's damage to each enemy, boss or boss gun
// in it once per FlameHeat::kBurnSeconds, however many segments touch it, and it hurts several at
// once. Spawn armour keeps an enemy unburnt, as it keeps it unhurt by bullets.
#include "weapons/Bullet5.h"

#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "weapons/FlameHeat.h"
#include "weapons/GunHolder.h"
#include "weapons/GunPlay.h"
#include "weapons/ShotTarget.h"

namespace weapons {

void Bullet5::Describe(host::Describer<Bullet5>& d) {
    DescribeBase(d);
}

void Bullet5::OnPhysicsStep() {
    UpdateSpeed();
    if (theBody2D) theBody2D->SetVelocity({speed * Facing(), theBody2D->Velocity().y});
    if (Aged(timeDefaulDeactivate)) Deactivate();
}

void Bullet5::OnTriggerBegin(const host::Contact& contact) {
    if (contact.other->CompareTag("Platform5")) {
        Deactivate();
        return;
    }
    firstTouch_ = true;
    Burn(*contact.other);
    firstTouch_ = false;
}

void Bullet5::OnTriggerStay(const host::Contact& contact) {
    if (!gameObject->ActiveInHierarchy()) return;
    Burn(*contact.other);
}

bool Bullet5::Due(const host::GameObject* target) const {
    const GunHolder* p = GunHolder::Find();
    GunPlay* gun = p ? p->HeldGunPlay() : nullptr;
    if (!gun) return firstTouch_;
    return gun->flameHeat.Burn(target, host::World::Current().PhysicsStepCount(), host::Time::FixedDeltaTime());
}

void Bullet5::Burn(host::GameObject& other) {
    if (other.CompareTag("Enemy")) {
        ShotTarget* enemy = TargetOf(other);
        if (enemy && !enemy->Armoured() && enemy->Alive() && Due(enemy->gameObject)) DamageEnemy(enemy);
    }
    if (other.CompareTag("Box")) BreakBox(other);
    if (other.CompareTag("Boss")) {
        // A boss's parts share its health: they burn as one, and a gun with its own health apart.
        ShotTarget* boss = TargetOf(other);
        if (Due(boss ? boss->gameObject : &other)) HitBoss(boss);
    }
    if (other.CompareTag("BoxItem") && !other.IsDestroyed()) OpenItemBox(other);
}

RIVET_COMPONENT(Bullet5)

}  // namespace weapons
