// Keeps a backdrop on the camera: its x from the start, x and y every physics step.
#pragma once

#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

namespace level {

class FollowCamera final : public host::Component {
  public:
    static void Describe(host::Describer<FollowCamera>&) {}

    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace level
