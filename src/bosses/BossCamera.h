// Keeps a boss in view while the hero fights it: the camera looks ahead of the hero towards the
// boss instead of centring on the hero, whose gun reaches less far than half the view.
#pragma once

#include "host/scene/Reflection.h"

namespace bosses {

class BossCamera final : public host::Component {
  public:
    /// Units between the boss's right end (its guns and bars included) and the view's right edge
    /// once the view has come to it: the whole boss in view, clear of the screen's edge. Scene data.
    float edgeMargin = 0.6f;
    /// Units the view's left edge keeps from the hero when it looks ahead; the view's width is
    /// the screen's own, so on a narrower screen it looks less far ahead. Scene data.
    float heroMargin = 1.2f;

    static void Describe(host::Describer<BossCamera>& d);

    void OnStart() override;
    void OnPhysicsStep() override;
    /// The boss is gone without completing the level: the camera follows the hero within the level's
    /// own limits again.
    void OnDestroy() override;

    /// Where the view's centre is held for a hero at `heroX`, a boss whose right end is at
    /// `bossRight`, a view `halfWidth` wide on either side, and the level's limits.
    float HeldX(float heroX, float bossRight, float halfWidth) const;

  private:
    bool saved_ = false;
    bool minEnabled_ = false;
    bool maxEnabled_ = false;
    float minValue_ = 0.0f;
    float maxValue_ = 0.0f;
};

}  // namespace bosses
