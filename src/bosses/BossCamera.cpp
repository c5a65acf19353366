// The hold works through the follower's own limits, set equal for every step of the fight, so the
// follower's smoothing still carries the view: when the boss comes in the view glides ahead. When the
// boss falls the view stays on the fight, its wreck burning, under the complete panel; a boss that
// goes without completing the level gives the level's own limits back.
#include "bosses/BossCamera.h"

#include <algorithm>

#include "bosses/BossManager.h"
#include "host/scene/GameObject.h"
#include "host/view/Camera.h"
#include "level/GameManager.h"
#include "player/FollowPlayer.h"
#include "player/Player.h"

namespace bosses {

namespace {
/// Width of the normal view on a 16:9 screen, for a level without a main camera (a bare test yard).
constexpr float kWideView = 2.0f * 3.5f * 16.0f / 9.0f;
}  // namespace

void BossCamera::Describe(host::Describer<BossCamera>& d) {
    d.Field("edgeMargin", &BossCamera::edgeMargin);
    d.Field("heroMargin", &BossCamera::heroMargin);
}

void BossCamera::OnStart() {
    player::FollowPlayer* camera = player::FollowPlayer::Instance();
    if (!camera) return;
    minEnabled_ = camera->XMinEnabled;
    minValue_ = camera->XMinValue;
    maxEnabled_ = camera->XMaxEnabled;
    maxValue_ = camera->XMaxValue;
    saved_ = true;
}

float BossCamera::HeldX(float heroX, float bossRight, float halfWidth) const {
    // The hero stays in view first: on a screen too narrow for both, the boss comes in as the
    // hero walks up (and chooses no attack until all of it shows).
    const float lead = std::max(0.0f, halfWidth - heroMargin);
    float x = std::clamp(bossRight + edgeMargin - halfWidth, heroX - lead, heroX + lead);
    if (maxEnabled_) x = std::min(x, maxValue_);
    if (minEnabled_) x = std::max(x, minValue_);
    return x;
}

void BossCamera::OnPhysicsStep() {
    player::FollowPlayer* camera = player::FollowPlayer::Instance();
    const player::Player* hero = player::Player::Instance();
    if (!saved_ || !camera || !hero) return;
    const host::Camera* view = host::Camera::Main();
    const host::WorldRect seen = view ? view->ViewRect() : host::WorldRect{0.0f, 0.0f, kWideView, 0.0f};
    host::WorldRect boss;
    const BossManager* manager = gameObject->GetComponent<BossManager>();
    const float right = manager && manager->Extent(boss) ? boss.maxX : gameObject->Position().x;
    const float x = HeldX(hero->gameObject->Position().x, right, 0.5f * (seen.maxX - seen.minX));
    camera->XMinEnabled = camera->XMaxEnabled = true;
    camera->XMinValue = camera->XMaxValue = x;
}

void BossCamera::OnDestroy() {
    player::FollowPlayer* camera = saved_ ? player::FollowPlayer::Instance() : nullptr;
    const level::GameManager* manager = level::GameManager::Instance();
    if (!camera || (manager && manager->LevelComplete())) return;
    camera->XMinEnabled = minEnabled_;
    camera->XMinValue = minValue_;
    camera->XMaxEnabled = maxEnabled_;
    camera->XMaxValue = maxValue_;
}

RIVET_COMPONENT(BossCamera)

}  // namespace bosses
