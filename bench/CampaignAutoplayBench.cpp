// The campaign played by the autoplay bot, one level after another, each measured from the
// bot's first steps to its arrival: how many times faster than real time the simulation runs
// (no drawing), and the heap allocations per frame.
#include <string>

#include "Bench.h"
#include "HeadlessLevel.h"
#include "autoplay/AutoplayBot.h"
#include "host/core/Input.h"

namespace {

constexpr int kLevels = 6;
constexpr uint64_t kSeed = 1;
/// A level the bot has not finished by then is measured this far.
constexpr int kFrameCap = 60 * 60 * 10;

struct BotLevel {
    explicit BotLevel(const std::string& scene) : level(scene.c_str(), false), bot(true, kSeed) {}
    bool Frame() {
        host::Input::BeginFrame();
        level.world.StartPending();
        bot.Drive(level.world, frame++);
        level.Frame();
        return !bot.Finished();
    }
    bench::HeadlessLevel level;
    autoplay::AutoplayBot bot;
    uint64_t frame = 0;
};

const bench::Registrar campaign("campaign-autoplay", [](bench::Measure& measure, auto& run) {
    for (int n = 1; n <= kLevels; ++n) {
        std::string scene = "Level" + std::to_string(n);
        std::string text;
        if (!host::Assets::ReadFile(std::string(RIVET_SOURCE_DIR) + "/assets/scenes/" + scene + ".json", text))
            continue;
        // A first, unmeasured play finds how long the bot takes, so the measurement covers the
        // whole level and no idle frames after its end.
        int length = 0;
        {
            BotLevel probe(scene);
            while (length < kFrameCap && probe.Frame()) ++length;
        }
        BotLevel play(scene);
        measure.part = scene;
        measure.warmupFrames = 120;
        measure.frames = length - measure.warmupFrames;
        run([&] { play.Frame(); });
        // Simulated time over the wall time the measured frames took.
        double wall = 0.0;
        for (int64_t ns : measure.times) wall += static_cast<double>(ns) * 1e-9;
        if (wall > 0.0) measure.fields = {{"realTimeFactor", static_cast<double>(measure.times.size()) / 60.0 / wall}};
    }
});

}  // namespace
