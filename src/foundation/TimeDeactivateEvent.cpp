// Animation-driven return to the pool.
#include "foundation/TimeDeactivateEvent.h"

#include "host/scene/GameObject.h"

namespace foundation {

// Offers Deactivate by name, so that an animation can switch its own object off and thereby free
// it for reuse.
void TimeDeactivateEvent::Describe(host::Describer<TimeDeactivateEvent>& d) {
    d.Operation("Deactivate", &TimeDeactivateEvent::Deactivate);
}

void TimeDeactivateEvent::Deactivate() {
    gameObject->SetActive(false);
}

RIVET_COMPONENT(TimeDeactivateEvent)

}  // namespace foundation
