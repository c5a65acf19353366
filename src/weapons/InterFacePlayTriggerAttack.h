// What a player bullet calls on anything in the level it can break: a crate, an item box. They sit
// on a floor above the guns, so a bullet reaches them only through this seam, found on the struck
// object (or above it, for a crate).
#pragma once

namespace weapons {

class InterFacePlayTriggerAttack {
  public:
    virtual ~InterFacePlayTriggerAttack();

    /// Struck already and breaking at the end of the frame: later bullets pass. One that breaks at
    /// its first strike and lets nothing pass keeps this.
    virtual bool Struck() const { return false; }
    /// Struck by a player bullet, which tested Struck first. A target that lets later bullets pass
    /// marks itself struck here, so two shots in one step break it once.
    virtual void TriggerPlayerAttackBox() = 0;

  protected:
    InterFacePlayTriggerAttack() = default;
    InterFacePlayTriggerAttack(const InterFacePlayTriggerAttack&) = default;
    InterFacePlayTriggerAttack& operator=(const InterFacePlayTriggerAttack&) = default;
};

}  // namespace weapons
