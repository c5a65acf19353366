// The cargo of a "?" item box: what falls out when a shot breaks it open.
#pragma once

#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "weapons/InterFacePlayTriggerAttack.h"

namespace host {
class Template;
}

namespace objects {

class ItemBox final : public host::Component, public weapons::InterFacePlayTriggerAttack {
  public:
    /// A pick-up template (a gun, a life) cloned where the box was; none gives only the burst.
    const host::Template* theItem = nullptr;

    static void Describe(host::Describer<ItemBox>& d);

    void OnStart() override;

    /// Struck by a player bullet, which removes the box with its effect: lets the cargo out at the
    /// box's position, once.
    void TriggerPlayerAttackBox() override;

  private:
    bool released_ = false;
    host::Ref<host::GameObject> cargo_;
};

}  // namespace objects
