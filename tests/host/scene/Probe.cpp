// Registration of the tracing test component.
#include "host/scene/Probe.h"

#include "host/scene/World.h"

namespace testing_support {

// Holds one list, built on the first call and shared by all probes, and registers Probe with the
// field and operation names that scene files and by-name calls use.
std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

void Probe::Describe(host::Describer<Probe>& d) {
    d.Field("label", &Probe::label);
    d.Field("target", &Probe::target);
    d.Field("peer", &Probe::peer);
    d.Field("destroyTargetOnFrame", &Probe::destroyTargetOnFrame);
    d.Operation("Ping", &Probe::Ping);
}

void Probe::OnFrame() {
    Note("Frame");
    // The target reference may be empty, so it is tested before use.
    if (destroyTargetOnFrame && target) host::World::Current().Destroy(target.Get());
}

RIVET_COMPONENT(Probe)

}  // namespace testing_support
