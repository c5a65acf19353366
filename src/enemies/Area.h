// The kill zone under the level: a trigger tagged "Area" that follows the player sideways.
#pragma once

#include "host/scene/Reflection.h"

namespace enemies {

/// Enemies remove themselves when their trigger meets an object tagged "Area" (their own
/// trigger handler does it); the player takes its fall damage the same way. The zone's only
/// job is to stay under the player wherever the level takes it.
class Area final : public host::Component {
  public:
    static void Describe(host::Describer<Area>& d);

    void OnFrame() override;
};

}  // namespace enemies
