// The hold works through the follower's own limits, set equal for every step of the fight, so the
// follower's smoothing still carries the view: when the boss comes in the view glides ahead. When the
// boss falls the view stays on the fight, its wreck burning, under the complete panel; a boss that
// goes without completing the level gives the level's own limits back.
#include "bosses/BossCamera.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "level/FollowPlayer.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace bosses {

void BossCamera::Describe(host::Describer<BossCamera>& d) {
    d.Field("frontOfView", &BossCamera::frontOfView);
    d.Field("heroLead", &BossCamera::heroLead);
}

void BossCamera::OnStart() {
    level::FollowPlayer* camera = level::FollowPlayer::Instance();
    if (!camera) return;
    minEnabled_ = camera->XMinEnabled;
    minValue_ = camera->XMinValue;
    maxEnabled_ = camera->XMaxEnabled;
    maxValue_ = camera->XMaxValue;
    saved_ = true;
}

float BossCamera::HeldX(float heroX, float bossX) const {
    float x = std::clamp(bossX - frontOfView, heroX - heroLead, heroX + heroLead);
    if (maxEnabled_) x = std::min(x, maxValue_);
    if (minEnabled_) x = std::max(x, minValue_);
    return x;
}

void BossCamera::OnPhysicsStep() {
    level::FollowPlayer* camera = level::FollowPlayer::Instance();
    const player::Player* hero = player::Player::Instance();
    if (!saved_ || !camera || !hero) return;
    const float x = HeldX(hero->gameObject->Position().x, gameObject->Position().x);
    camera->XMinEnabled = camera->XMaxEnabled = true;
    camera->XMinValue = camera->XMaxValue = x;
}

void BossCamera::OnDestroy() {
    level::FollowPlayer* camera = saved_ ? level::FollowPlayer::Instance() : nullptr;
    const level::GameManager* manager = level::GameManager::Instance();
    if (!camera || (manager && manager->LevelComplete())) return;
    camera->XMinEnabled = minEnabled_;
    camera->XMinValue = minValue_;
    camera->XMaxEnabled = maxEnabled_;
    camera->XMaxValue = maxValue_;
}

RIVET_COMPONENT(BossCamera)

}  // namespace bosses
