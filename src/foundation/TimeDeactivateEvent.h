// Returns a pooled effect when its own animation calls "Deactivate" at its last frame.
#pragma once

#include "host/scene/Reflection.h"

namespace foundation {

class TimeDeactivateEvent final : public host::Component {
  public:
    static void Describe(host::Describer<TimeDeactivateEvent>& d);
    void Deactivate();
};

}  // namespace foundation
