// The count uses the physics step length, not the frame time, so the lifetime
// is a whole number of frames and keeps running while the game is paused.
#include "foundation/TimeDeactivate.h"

#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace foundation {

void TimeDeactivate::Describe(host::Describer<TimeDeactivate>& d) {
    d.Field("timeDeactivate", &TimeDeactivate::timeDeactivate);
    d.Field("timeDefaulDeactivate", &TimeDeactivate::timeDefaulDeactivate);
}

void TimeDeactivate::OnFrame() {
    timeDeactivate += host::Time::FixedDeltaTime();
    if (timeDeactivate >= timeDefaulDeactivate) {
        gameObject->SetActive(false);
        timeDeactivate = 0.0f;
    }
}

RIVET_COMPONENT(TimeDeactivate)

}  // namespace foundation
