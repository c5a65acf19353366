// The host's own steady state: 1000 objects with frame and physics-step
// handlers, a pool slot churning objects every frame, a routine every step.
#include "Bench.h"

#include "foundation/ObjectPools.h"
#include "host/core/Routine.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

namespace {

// Loads a thousand of these components and a small object pool into a world without physics or
// presenter, and times its frames. Each ticker adds the frame time to its value and halves it on
// physics steps, which keeps the value bounded. The one marked as spawner also takes a pooled
// object and starts a routine on each step.
class BenchTicker final : public host::Component {
  public:
    static void Describe(host::Describer<BenchTicker>&) {}
    void OnFrame() override { value += host::Time::DeltaTime(); }
    void OnPhysicsStep() override {
        value *= 0.5f;
        if (spawner) {
            if (auto* pool = foundation::ObjectPools::Instance()) pool->GetPooledObject(0, {value, 0, 0}, 0.0f);
            StartRoutine(Blink());
        }
    }
    host::Routine Blink() {
        co_await host::WaitSeconds{0.05f};
        value += 1.0f;
    }
    float value = 0.0f;
    bool spawner = false;
};
RIVET_COMPONENT(BenchTicker)

const bench::Registrar hostObjects("host-objects", [](bench::Measure&, auto& run) {
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/bench/data/assets");
    host::Settings::OpenInMemory();
    host::World world;
    // The pool object comes first and the array stays open for the tickers appended below.
    std::string text = R"({"objects": [{"name": "Pool", "components": [{"type": "ObjectPools",
        "theObjectTemplates": [{"objectPool": "BenchSpark", "totalObject": 8}]}]})";
    for (int i = 0; i < 1000; ++i)
        text += ",{\"name\": \"O" + std::to_string(i) + "\", \"components\": [{\"type\": \"BenchTicker\"}]}";
    text += "]}";
    auto scene = host::SceneLoader::ParseScene(text, "bench.json");
    scene->name = "bench";
    world.AdoptScene(std::move(scene));
    // Set once the scene is adopted, since the object does not exist earlier and Describe exposes
    // no field that the scene text could set.
    world.Find("O0")->GetComponent<BenchTicker>()->spawner = true;
    run([&] { world.Frame(1.0 / 60.0); });
    world.Clear();
});

}  // namespace
