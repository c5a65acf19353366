// Camera follow with a lead in the running direction, lagging zoom, the fit to narrow screens, the
// kick of a hit on the hero and the boss shake.
#include "level/FollowPlayer.h"

#include <cmath>

#include "foundation/SavedProgress.h"
#include "host/core/Random.h"
#include "host/physics/Body.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/view/Camera.h"
#include "player/Player.h"

namespace level {

using host::Vec3;

// Eases the camera after the player with a damped spring, and widens view and backdrops together
// while the player runs. The physics step moves the camera and starts one delayed routine, which
// wakes later and makes a single zoom step, so the zoom is the sum of many overlapping routines.
// The per-frame shake adds offsets to the same position, and the next physics step eases from
// wherever they left it. The spring's velocity must survive between calls, as it carries the
// motion on.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // The floor keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A Padé approximation of exp(-x); exact enough for steps far shorter than smoothTime.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    // From 0 towards 1 at rest, with smoothTime 0.2 and a step of 0.02: omega is 10, decay about
    // 0.819, temp -0.2, so the result is about 0.017 and the velocity about 1.64.
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 out = target + (change + temp) * decay;
    // Past the target along the way it came: stop there instead of swinging back.
    Vec3 toTarget = target - current;
    Vec3 past = out - target;
    // A positive dot product means the result lies beyond the target; clearing the velocity too
    // lets the next step start at rest.
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.0f) {
        out = target;
        velocity = {};
    }
    return out;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // The zero-length test also prevents a division by zero when maxDelta is negative.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d * (maxDelta / len);
}

void FollowPlayer::Describe(host::Describer<FollowPlayer>& d) {
    d.Field("timeDelayScale", &FollowPlayer::timeDelayScale);
    d.Field("Background", &FollowPlayer::Background);
    d.Field("Background1", &FollowPlayer::Background1);
    d.Field("YMaxEnabled", &FollowPlayer::YMaxEnabled);
    d.Field("YMaxValue", &FollowPlayer::YMaxValue);
    d.Field("YMinEnabled", &FollowPlayer::YMinEnabled);
    d.Field("YMinValue", &FollowPlayer::YMinValue);
    d.Field("XMaxEnabled", &FollowPlayer::XMaxEnabled);
    d.Field("XMaxValue", &FollowPlayer::XMaxValue);
    d.Field("XMinEnabled", &FollowPlayer::XMinEnabled);
    d.Field("XMinValue", &FollowPlayer::XMinValue);
}

void FollowPlayer::OnStart() {
    if (Background) {
        host::Vec2 s = Background->LocalScale();
        ScaleCurrentBackGround = {s.x, s.y, 1.0f};
    }
    // Scaling by the ratio of the two view sizes keeps the backdrop's share of the view the same
    // at both zoom ends.
    ScaleNextBackGround = {ScaleCurrentBackGround.x * kWideSize / kNormalSize,
                           ScaleCurrentBackGround.y * kWideSize / kNormalSize, ScaleCurrentBackGround.z};
    player::Player* p = player::Player::Instance();
    if (p) {
        playerAnimator_ = p->gameObject->GetComponentInChildren<host::Animator>();
        Vec3 own = gameObject->Position();
        // Starting at the player's x avoids a long glide across the level; y is left to the
        // physics steps.
        gameObject->SetPosition(Vec3{p->gameObject->Position().x, own.y, own.z});
    }
}

float FollowPlayer::WidthFit() {
    const float aspect = host::Camera::Aspect();
    return aspect > 0.0f && aspect < kNarrowestAspect ? kNarrowestAspect / aspect : 1.0f;
}

void FollowPlayer::Refit() {
    const float fit = WidthFit();
    if (fit == fit_) return;
    const float change = fit / fit_;
    fit_ = fit;
    if (host::Camera* cam = host::Camera::Main()) cam->orthographicSize *= change;
    for (host::GameObject* b : {Background.Get(), Background1.Get()}) {
        if (b) b->SetLocalScale({b->LocalScale().x * change, b->LocalScale().y * change});
    }
}

void FollowPlayer::Kick() {
    if (!foundation::SavedProgress::CameraShake()) return;
    kickLeft_ = kKickSeconds;
}

bool FollowPlayer::PlayerRuns() const {
    return playerAnimator_ && playerAnimator_->IsTag("Run");
}

void FollowPlayer::OnPhysicsStep() {
    player::Player* p = player::Player::Instance();
    if (!p) return;
    Refit();
    // The view leads the hero the way it runs, so what it runs into is seen first; standing, the
    // lead swings back and the hero is in the middle again.
    float lead = 0.0f;
    if (const host::Body* body = p->theBody2D.Get(); body && p->state == player::PlayState::Alive) {
        const float vx = body->Velocity().x;
        if (vx > kRunningSpeed) lead = kLookAhead;
        if (vx < -kRunningSpeed) lead = -kLookAhead;
    }
    lookAhead_ = host::MoveTowards(lookAhead_, lead, kLookAheadRate * host::Time::FixedDeltaTime());
    Vec3 target = p->gameObject->Position();
    target.x += lookAhead_;
    // The height a narrow screen gains goes mostly above the hero, where girders and their gunners
    // are, rather than into the ground.
    target.y += kNarrowLift * (fit_ - 1.0f) * kNormalSize;
    if (XMinEnabled && target.x < XMinValue) target.x = XMinValue;
    if (XMaxEnabled && target.x > XMaxValue) target.x = XMaxValue;
    if (YMinEnabled && target.y < YMinValue) target.y = YMinValue;
    if (YMaxEnabled && target.y > YMaxValue) target.y = YMaxValue;
    Vec3 own = gameObject->Position();
    target.z = own.z;
    gameObject->SetPosition(SmoothDamp(own, target, velocity, smoothTime, host::Time::FixedDeltaTime()));
    if (PlayerRuns()) {
        StartRoutine(ScaleShrink());
    } else {
        StartRoutine(ScaleDistent());
    }
}

void FollowPlayer::StepZoom(Vec3 backdropTarget, float sizeTarget) {
    // On a narrow screen everything is enlarged by fit_: the zoom keeps its pace in proportion.
    float dt = host::Time::DeltaTime() * fit_;
    backdropTarget = Vec3{backdropTarget.x * fit_, backdropTarget.y * fit_, backdropTarget.z};
    for (host::GameObject* b : {Background.Get(), Background1.Get()}) {
        if (!b) continue;
        Vec3 s = MoveTowards(Vec3{b->LocalScale().x, b->LocalScale().y, 1.0f}, backdropTarget, kScaleStep * dt);
        b->SetLocalScale({s.x, s.y});
    }
    if (host::Camera* cam = host::Camera::Main())
        cam->orthographicSize = host::MoveTowards(cam->orthographicSize, sizeTarget * fit_, kSizeStep * dt);
}

host::Routine FollowPlayer::ScaleShrink() {
    co_await host::WaitSeconds{timeDelayScale};
    // Checked again after the wait: steps queued during a run that has since ended are dropped, so
    // a brief sprint need not widen the view.
    if (!PlayerRuns()) {
        co_await host::NextFrame{};
        co_return;
    }
    StepZoom(ScaleNextBackGround, kWideSize);
}

host::Routine FollowPlayer::ScaleDistent() {
    co_await host::WaitSeconds{timeDelayScale};
    if (PlayerRuns()) {
        co_await host::NextFrame{};
        co_return;
    }
    StepZoom(ScaleCurrentBackGround, kNormalSize);
}

void FollowPlayer::OnFrame() {
    if (kickLeft_ > 0.0f && host::Time::DeltaTime() > 0.0f) {
        // Like the shake, the offset is not undone: the follow pulls the view back.
        host::Vec2 r = host::Random::InsideUnitCircle() * kKick;
        Vec3 at = gameObject->Position();
        gameObject->SetPosition(Vec3{at.x + r.x, at.y + r.y, at.z});
        kickLeft_ -= host::Time::DeltaTime();
    }
    if (!isCheckGameOver || time <= 0.0f) return;
    // Paused, the shake clock stands still; shaking on would walk the camera away from
    // the level, since no physics step pulls it back until the game resumes.
    if (host::Time::DeltaTime() <= 0.0f) return;
    // Players who turned shaking off still get the boss's end: the camera simply holds.
    host::Vec2 r = host::Random::InsideUnitCircle() * kShake;
    if (!foundation::SavedProgress::CameraShake()) r = {0.0f, 0.0f};
    Vec3 p = gameObject->Position();
    gameObject->SetPosition(Vec3{p.x + r.x, p.y + r.y, p.z});
    time -= host::Time::DeltaTime();
}

RIVET_COMPONENT(FollowPlayer)

}  // namespace level
