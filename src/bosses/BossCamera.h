// Keeps a boss in view while the hero fights it: the camera looks ahead of the hero towards the
// boss instead of centring on the hero, whose gun reaches less far than half the view.
#pragma once

#include "host/scene/Reflection.h"

namespace bosses {

class BossCamera final : public host::Component {
  public:
    /// Units left of the boss's centre where the view's centre stops: the whole boss in view. Scene data.
    float frontOfView = 3.2f;
    /// Largest distance the view's centre may look ahead of (or behind) the hero, units; below half the
    /// view, so the hero never leaves it. Scene data.
    float heroLead = 5.0f;

    static void Describe(host::Describer<BossCamera>& d);

    void OnStart() override;
    void OnPhysicsStep() override;
    /// The boss is gone without completing the level: the camera follows the hero within the level's
    /// own limits again.
    void OnDestroy() override;

    /// Where the view's centre is held for a hero at `heroX`, a boss at `bossX`, and the level's limits.
    float HeldX(float heroX, float bossX) const;

  private:
    bool saved_ = false;
    bool minEnabled_ = false;
    bool maxEnabled_ = false;
    float minValue_ = 0.0f;
    float maxValue_ = 0.0f;
};

}  // namespace bosses
