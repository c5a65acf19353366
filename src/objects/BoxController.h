// A breakable crate: the first player bullet that strikes it bursts it into coins.
#pragma once

#include "host/scene/Reflection.h"
#include "weapons/InterFacePlayTriggerAttack.h"

namespace objects {

class BoxController final : public host::Component, public weapons::InterFacePlayTriggerAttack {
  public:
    /// Set when the first bullet strikes the box (TriggerPlayerAttackBox); false in the scene.
    bool checkVo = false;
    /// Coins drawn when the box broke; one more than this is released.
    int amountCoint = 0;
    /// The largest draw; the box releases 1 to amountCointDefault + 1 coins. Scene data.
    int amountCointDefault = 0;

    static void Describe(host::Describer<BoxController>& d);

    /// Struck already: the box lets later bullets pass while it breaks.
    bool Struck() const override { return checkVo; }
    /// Marks the box struck, releases the coins and the break effect at it and destroys it (at the end
    /// of the frame).
    void TriggerPlayerAttackBox() override;
};

}  // namespace objects
