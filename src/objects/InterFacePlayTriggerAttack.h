// What a player bullet calls on anything in the level it can break.
#pragma once

namespace objects {

class InterFacePlayTriggerAttack {
  public:
    virtual ~InterFacePlayTriggerAttack();

    /// Struck by a player bullet. The bullet calls it once per target: it tests and sets the
    /// target's own "struck" flag first (BoxController::checkVo), so two shots in one step break once.
    virtual void TriggerPlayerAttackBox() = 0;

  protected:
    InterFacePlayTriggerAttack() = default;
    InterFacePlayTriggerAttack(const InterFacePlayTriggerAttack&) = default;
    InterFacePlayTriggerAttack& operator=(const InterFacePlayTriggerAttack&) = default;
};

}  // namespace objects
