// Returns a pooled object after its lifetime, counted in physics step lengths per frame.
#pragma once

#include "host/scene/Reflection.h"

namespace foundation {

class TimeDeactivate final : public host::Component {
  public:
    float timeDeactivate = 0.0f;        ///< seconds counted so far
    float timeDefaulDeactivate = 1.0f;  ///< configured lifetime, seconds

    static void Describe(host::Describer<TimeDeactivate>& d);
    void OnFrame() override;
};

}  // namespace foundation
