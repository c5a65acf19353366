// The level camera's follower: chases the player inside designer limits, widens the
// view while the player runs and narrows it when the player stops (scaling two
// backdrops along), and shakes once a boss has been destroyed.
#pragma once

#include "foundation/Singleton.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"
#include "host/scene/Animator.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace level {

class FollowPlayer final : public foundation::Singleton<FollowPlayer> {
  public:
    /// Orthographic sizes of the normal and the wide view, world units.
    static constexpr float kNormalSize = 3.5f;
    static constexpr float kWideSize = 3.8f;
    /// Largest change per second of game time: backdrop scale and orthographic size.
    static constexpr float kScaleStep = 0.185f;
    static constexpr float kSizeStep = 0.05f;
    /// Radius of one shake offset, world units.
    static constexpr float kShake = 0.12f;
    /// Units the view leads the hero in the way it runs, and how fast the lead swings, units per second.
    static constexpr float kLookAhead = 2.5f;
    static constexpr float kLookAheadRate = 4.0f;
    /// The hero counts as running above this horizontal speed, units per second.
    static constexpr float kRunningSpeed = 1.0f;
    /// The narrowest view, width over height: on a screen narrower than this (held upright) the
    /// view grows until it is this wide for its zoom, so the hero sees as far ahead as on a 16:10 one.
    static constexpr float kNarrowestAspect = 16.0f / 10.0f;
    /// Share of the height a narrow screen gains that the view is raised by, above the hero.
    static constexpr float kNarrowLift = 0.6f;
    /// Radius of the kick a hit on the hero gives the view, world units, and how long it lasts, seconds.
    static constexpr float kKick = 0.08f;
    static constexpr float kKickSeconds = 0.12f;

    /// Seconds each zoom routine waits before it acts. Scene data.
    float timeDelayScale = 2.0f;
    /// `Background`'s scale at start: the backdrop scale of the normal view.
    host::Vec3 ScaleCurrentBackGround;
    /// The backdrop scale of the wide view.
    host::Vec3 ScaleNextBackGround;
    /// The two backdrops whose scale follows the zoom. Scene data.
    host::Ref<host::GameObject> Background;
    host::Ref<host::GameObject> Background1;
    /// Running velocity of the smoothing, units per second.
    host::Vec3 velocity;
    /// Smoothing time of the follow, seconds.
    float smoothTime = 0.15f;
    bool YMaxEnabled = false;
    float YMaxValue = 0.0f;
    bool YMinEnabled = false;
    float YMinValue = 0.0f;
    bool XMaxEnabled = false;
    float XMaxValue = 0.0f;
    bool XMinEnabled = false;
    float XMinValue = 0.0f;
    /// Set by the boss base once a boss is destroyed; starts the shake.
    bool isCheckGameOver = false;
    /// Shake seconds left.
    float time = 1.0f;

    static void Describe(host::Describer<FollowPlayer>& d);

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    /// How much the view is enlarged for the screen's shape: 1 on screens at least 16:10 wide.
    static float WidthFit();
    /// Units the view leads the hero now (negative: to the left).
    float LookAhead() const { return lookAhead_; }
    /// A hit on the hero: the view jolts briefly, unless the player switched shaking off.
    void Kick();

    /// Wide view while running: one lagging zoom step.
    host::Routine ScaleShrink();
    /// Normal view while not running: one lagging zoom step.
    host::Routine ScaleDistent();

  private:
    bool PlayerRuns() const;
    void StepZoom(host::Vec3 backdropTarget, float sizeTarget);
    /// Keeps the camera and the backdrops enlarged by WidthFit for the screen as it is now.
    void Refit();
    host::Ref<host::Animator> playerAnimator_;
    /// The enlargement last applied to the camera's size and the backdrops' scales.
    float fit_ = 1.0f;
    float lookAhead_ = 0.0f;
    /// Seconds of kick left.
    float kickLeft_ = 0.0f;
};

/// A critically damped spring towards `target` (no speed limit) that never overshoots.
host::Vec3 SmoothDamp(host::Vec3 current, host::Vec3 target, host::Vec3& velocity, float smoothTime, float deltaTime);
/// Moves in a straight line towards `target` by at most `maxDelta`.
host::Vec3 MoveTowards(host::Vec3 current, host::Vec3 target, float maxDelta);

}  // namespace level
