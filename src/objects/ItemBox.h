// The cargo of a "?" item box: what falls out when a shot breaks it open.
#pragma once

#include "foundation/FarRest.h"
#include "foundation/RestingLook.h"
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
    /// Only its glow plays: far from the screen the glow stops and the box leaves the step walk.
    void OnPhysicsStep() override;

    /// Struck by a player bullet, which removes the box with its effect: lets the cargo out at the
    /// box's position, once.
    void TriggerPlayerAttackBox() override;

  private:
    bool released_ = false;
    host::Ref<host::GameObject> cargo_;
    foundation::FarRest farRest_;
    foundation::RestingLook glow_;
};

}  // namespace objects
