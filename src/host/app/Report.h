// The one-line JSON report of a headless run. Subsystems add their own sections
// (the player, the coin count) by adding a writer from a registration
// (host/core/Registration.h); a writer that has nothing to report (no player in
// this scene) writes nothing.
#pragma once

#include <string>

#include "host/core/Json.h"
#include "host/core/Registration.h"

namespace host {

class World;

class Report {
  public:
    /// Writes "key": value pairs into the open report object; returns nothing.
    using Section = void (*)(JsonWriter& out);
    static void AddSection(Section section);
    static std::string Build(const World& world);
};

}  // namespace host
