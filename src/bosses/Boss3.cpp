// The third boss chooses in the frame, by scaled frame time. Its key list keeps "3_1" for ever,
// but a template may store other contents: an empty list chooses nothing rather than reading past it.
#include "bosses/Boss3.h"

#include <algorithm>

#include "bosses/BulletBoss.h"
#include "bosses/GunBoss.h"
#include "foundation/PoolSlot.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace bosses {

namespace {
/// Enemies standing guard placed at the start, one at each of the first positions.
constexpr size_t kEscorts = 2;
}  // namespace

void Boss3::Describe(host::Describer<Boss3>& d) {
    DescribeBase(d);
    d.Field("effectFiring", &Boss3::effectFiring);
    d.Field("timeDelayFiringDefault", &Boss3::timeDelayFiringDefault);
    d.Field("GunBos3_1", &Boss3::GunBos3_1).Required();
    d.Field("GunBos3_2", &Boss3::GunBos3_2).Required();
    d.Field("positionEnemy", &Boss3::positionEnemy);
    d.Field("enemyIdle", &Boss3::enemyIdle).Required();
    d.Operation("Firing", &Boss3::Firing);
    d.Clones(&Boss3::CountClones);
}

void Boss3::CountClones(host::CloneCount& count) const {
    count.Add(enemyIdle, std::min<size_t>(kEscorts, positionEnemy.size()));
}

void Boss3::OnStart() {
    BossManager::OnStart();
    if (!enemyIdle) return;
    const float depth[kEscorts] = {-1.0f, 1.0f};
    for (size_t i = 0; i < kEscorts && i < positionEnemy.size(); ++i) {
        if (!positionEnemy[i]) continue;
        const host::Vec2 at = positionEnemy[i]->Position2();
        host::World::Current().Instantiate(enemyIdle, host::Vec3{at.x, at.y, depth[i]}, 0.0f);
    }
}

void Boss3::OnFrame() {
    if (!listIndexGunBoss3.empty() && SkillDue()) {
        indexGun = host::Random::Range(0, static_cast<int>(listIndexGunBoss3.size()));
        const std::string& key = listIndexGunBoss3[static_cast<size_t>(indexGun)];
        // The chosen key is one of the game's few diagnostic lines (beside the remote ad order
        // and the networks' failures), not leftover debugging.
        host::Log::Write(key);
        if (key == "3_2") {
            if (GunBos3_1 && !GunBos3_1->Dead()) GunBos3_1->isFiring = true;
            if (GunBos3_2 && !GunBos3_2->Dead()) GunBos3_2->isFiring = true;
        } else {
            isFiring = true;
        }
        PlaySound(audioCharge);
    }
    if (!isFiring) return;
    if (effectFiring) effectFiring->SetActive(true);
    timeDelayFiring += host::Time::DeltaTime();
    if (timeDelayFiring < timeDelayFiringDefault) return;
    if (effectFiring) effectFiring->SetActive(false);
    Firing();
    isFiring = false;
    timeDelayFiring = 0.0f;
}

void Boss3::Firing() {
    const player::Player* p = player::Player::Instance();
    if (!p) return;
    const host::Vec2 aim = (p->gameObject->Position2() - gameObject->Position2()).Normalized();
    BulletBoss* rocket = BulletBoss::Fire(foundation::kSlotBoss3Bullet, gameObject->Position(), 4, aim, true);
    if (!rocket) return;
    rocket->speed = 10.0f;
    rocket->Skill4();  // nose first from its first drawn frame
    PlaySound(audioRocket);
}

RIVET_COMPONENT(Boss3)

}  // namespace bosses
