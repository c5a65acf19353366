// Report assembly.
#include "host/app/Report.h"

#include <vector>

#include "host/scene/World.h"

namespace host {

namespace {
// Builds the report as one JSON object: the world's own figures first, then the registered
// sections in the order they were added. The section list is a function-local static, so
// registrars in other source files can add to it before main, whichever initialiser runs first.
std::vector<Report::Section>& Sections() {
    static std::vector<Report::Section> sections;
    return sections;
}
}  // namespace

void Report::AddSection(Section section) {
    Sections().push_back(section);
}

std::string Report::Build(const World& world) {
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    w.Key("scene").Value(world.SceneName());
    w.Key("frames").Value(static_cast<int64_t>(world.FrameCount()));
    w.Key("physicsSteps").Value(static_cast<int64_t>(world.PhysicsStepCount()));
    w.Key("gameTime").Value(world.gameTime);
    w.Key("timeScale").Value(static_cast<double>(world.timeScale));
    w.Key("objects").Value(static_cast<int64_t>(world.ObjectCount()));
    // The object is still open here, so a section must write complete key and value pairs and
    // leave it open.
    for (Report::Section s : Sections()) s(w);
    w.EndObject();
    return out;
}

}  // namespace host
