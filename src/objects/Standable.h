// Makes the player ride along with this object while standing on it: the player becomes its child
// for as long as their solid contact lasts.
#pragma once

#include "host/scene/Reflection.h"

namespace objects {

class Standable final : public host::Component {
  public:
    static void Describe(host::Describer<Standable>& d);

    /// Makes room for the rider in the child list, so the first ride allocates nothing mid-level.
    void OnCreate() override;

    void OnCollisionBegin(const host::Contact& contact) override;
    void OnCollisionEnd(const host::Contact& contact) override;
};

}  // namespace objects
