// A single key left is chosen without a draw; with none left the boss stands idle until its own
// health empties. The spread is driven here, with the spread gun's own charge fields.
#include "bosses/Boss2.h"

#include "bosses/GunBoss.h"
#include "host/core/Random.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace bosses {

namespace {
bool Alive(const host::Ref<GunBoss>& gun) {
    return gun && !gun->Dead();
}
}  // namespace

Boss2::Boss2() = default;

void Boss2::Describe(host::Describer<Boss2>& d) {
    DescribeBase(d);
    d.Field("Gun2_1", &Boss2::Gun2_1).Required();
    d.Field("Gun2_21", &Boss2::Gun2_21).Required();
    d.Field("Gun2_22", &Boss2::Gun2_22).Required();
    d.Field("Gun2_3", &Boss2::Gun2_3).Required();
}

void Boss2::OnPhysicsStep() {
    if (!listIndexGunBoss2.empty() && SkillDue()) {
        const int n = static_cast<int>(listIndexGunBoss2.size());
        indexGun = n == 1 ? 0 : host::Random::Range(0, n);
        const std::string& key = listIndexGunBoss2[static_cast<size_t>(indexGun)];
        if (key == "2_1") {
            if (Alive(Gun2_1)) isGunBoss2_1 = true;
        } else if (key == "2_2") {
            if (Alive(Gun2_21)) Gun2_21->isFiring = true;
            if (Alive(Gun2_22)) Gun2_22->isFiring = true;
        } else if (Alive(Gun2_3)) {
            Gun2_3->isFiring = true;
        }
        PlaySound(audioCharge);
    }
    if (!isGunBoss2_1 || !Alive(Gun2_1)) return;
    GunBoss& gun = *Gun2_1;
    if (gun.effectFiring) gun.effectFiring->SetActive(true);
    gun.timeDelayFiring += host::Time::FixedDeltaTime();
    if (gun.timeDelayFiring < gun.timeDelayFiringDefault) return;
    if (gun.effectFiring) gun.effectFiring->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        currentAngle += 25.0f;
        StartRoutine(gun.Firing1(currentAngle));
    }
    currentAngle = -50.0f;
    gun.gameObject->SetRotation(0.0f);
    gun.timeDelayFiring = 0.0f;
    isGunBoss2_1 = false;
}

RIVET_COMPONENT(Boss2)

}  // namespace bosses
