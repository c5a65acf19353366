// A test component that writes every handler call to a shared trace.
#pragma once

#include <string>
#include <vector>

#include "host/core/Routine.h"
#include "host/scene/Reflection.h"

namespace testing_support {

// Declares a component whose handlers each append one "label:Handler" line to the list behind
// Trace, so a test can compare the exact order of calls across objects. The list outlives any one
// world, so a test clears it before it starts to compare.
std::vector<std::string>& Trace();

class Probe final : public host::Component {
  public:
    std::string label;
    host::Ref<host::GameObject> target;
    host::Ref<Probe> peer;
    bool destroyTargetOnFrame = false;
    int calls = 0;

    static void Describe(host::Describer<Probe>& d);
    void Note(const char* what) { Trace().push_back(label + ":" + what); }

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("Step"); }
    void OnFrame() override;
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    // Counts as well as traces, so a call by name can be checked without reading the list.
    void Ping() {
        ++calls;
        Note("Ping");
    }
};

}  // namespace testing_support
