// The boss base. The death runs once: HealthBoss starts again from 0 after each emptying, so a
// second emptying hit in the dying frame would otherwise explode the boss and complete the level
// twice. The death sound goes through the player's source because the boss's own goes with it.
#include "bosses/BossManager.h"

#include <algorithm>

#include "bosses/BossRecord.h"
#include "bosses/HealthBoss.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "foundation/SavedProgress.h"
#include "host/audio/AudioSource.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/view/Camera.h"
#include "host/view/SpriteRenderer.h"
#include "level/GameManager.h"
#include "player/FollowPlayer.h"
#include "player/Player.h"

namespace bosses {

namespace {
/// Opacity of the boss during its hit flash.
constexpr float kFlashAlpha = 230.0f / 255.0f;
}  // namespace

BossManager::BossManager() : listIndexGunBoss2{"2_1", "2_2", "2_3"}, listIndexGunBoss3{"3_1", "3_2"} {}

void BossManager::Describe(host::Describer<BossManager>& d) {
    DescribeBase(d);
}

void BossManager::ReserveStorage() {
    // Prepared ahead of its clone: the list is sized by a first collection, then filled at the start.
    host::CollectRefsInChildren(*gameObject, pictures_, true);
    pictures_.clear();
}

void BossManager::OnStart() {
    health = gameObject->GetComponent<HealthBoss>();
    if (health) {
        health->OnDecreased = [this] { OnDecreasedHealth(); };
        health->OnEmpty = [this] { OnEmptyHealth(); };
    }
    sprite_ = gameObject->GetComponent<host::SpriteRenderer>();
    pictures_.clear();
    host::CollectRefsInChildren(*gameObject, pictures_, true);
    audio_ = gameObject->GetComponent<host::AudioSource>();
    BossRecord::Seen(*this);
}

void BossManager::OnDecreasedHealth() {
    // Players who switched flashes off follow the fight on the health bar alone.
    if (!foundation::SavedProgress::Flashes()) return;
    if (sprite_) sprite_->color = host::Color{1.0f, 1.0f, 1.0f, kFlashAlpha};
    Invoke("DefaultColor", timeDefaultColor);
}

void BossManager::DefaultColor() {
    if (sprite_) sprite_->color = host::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void BossManager::OnEmptyHealth() {
    if (defeated_) return;
    defeated_ = true;
    if (foundation::ObjectPools* pools = foundation::ObjectPools::Instance())
        pools->GetPooledObject(foundation::kSlotExplosion, gameObject->Position(), 0.0f);
    if (theWreck) {
        host::GameObject* wreck = host::World::Current().Instantiate(theWreck, gameObject->Position(), 0.0f);
        if (wreck) wreck->SetLocalScale(gameObject->LocalScale());
    }
    player::Player* p = player::Player::Instance();
    if (p && p->audioSource && audioDead) p->audioSource->PlayOneShot(audioDead);
    if (player::FollowPlayer* camera = player::FollowPlayer::Instance()) camera->isCheckGameOver = true;
    BossRecord::Defeated(*this);
    if (level::GameManager* manager = level::GameManager::Instance()) manager->GameComplete();
    // The counter starts again from 0 when this returns; the bar must not show a full boss
    // for the frame it has left.
    if (health) {
        if (health->valueHealth) health->valueHealth->SetActive(false);
        health->SetEnabled(false);
    }
    host::World::Current().Destroy(gameObject);
}

void BossManager::RemoveKey(std::vector<std::string>& list, const std::string& key) {
    auto it = std::find(list.begin(), list.end(), key);
    if (it != list.end()) list.erase(it);
}

void BossManager::PlaySound(const host::SoundAsset* clip) {
    if (audio_ && clip) audio_->PlayOneShot(clip);
}

bool BossManager::Extent(host::WorldRect& out) const {
    // The pictures shown now: a gun shot off is gone, a charge glow shows only while it charges.
    bool any = false;
    for (const host::Ref<host::SpriteRenderer>& picture : pictures_) {
        host::WorldRect part;
        if (!picture || !picture->gameObject->ActiveInHierarchy() || !picture->Bounds(part)) continue;
        if (!any) {
            out = part;
            any = true;
            continue;
        }
        out.minX = std::min(out.minX, part.minX);
        out.minY = std::min(out.minY, part.minY);
        out.maxX = std::max(out.maxX, part.maxX);
        out.maxY = std::max(out.maxY, part.maxY);
    }
    return any;
}

bool BossManager::InSight() const {
    const host::Camera* camera = host::Camera::Main();
    if (!camera) return true;
    const host::WorldRect view = camera->ViewRect();
    host::WorldRect whole;
    if (Extent(whole) && whole.maxX - whole.minX < view.maxX - view.minX)
        return whole.minX >= view.minX && whole.maxX <= view.maxX;
    const float x = gameObject->Position().x;
    return x >= view.minX && x <= view.maxX;
}

bool BossManager::SkillDue() {
    // A player must see what shoots at them: a boss coming in, or left behind off the screen,
    // chooses no attack until it is in sight (then its first comes at once, after its charge).
    if (!InSight()) return false;
    const float now = host::Time::TimeSinceLevelLoad();
    if (now - timeCurrentSkill < timeDelaySkill) return false;
    timeCurrentSkill = now;
    return true;
}

RIVET_COMPONENT(BossManager)

}  // namespace bosses
