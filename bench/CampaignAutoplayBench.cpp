// The campaign played by the autoplay bot, one level after another, each measured from the
// bot's first steps to its arrival: how many times faster than real time the simulation runs
// (no drawing), and the heap allocations per frame.
#include <memory>
#include <string>

#include "Bench.h"
#include "HeadlessLevel.h"
#include "autoplay/AutoplayBot.h"
#include "host/core/Input.h"
#include "host/core/Random.h"

namespace {

constexpr int kLevels = 6;
constexpr uint64_t kSeed = 1;
/// A level the bot has not finished by then is measured this far.
constexpr int kFrameCap = 60 * 60 * 10;

class BotLevel {
  public:
    explicit BotLevel(const std::string& scene)
        : scene_(scene), level_((host::Random::Seed(kSeed), scene.c_str()), false) {
        bot_ = std::make_unique<autoplay::AutoplayBot>(true, kSeed);
    }
    /// The level again from its start in the same world, with the same draws and a fresh bot.
    void Restart() {
        host::Random::Seed(kSeed);
        level_.world.LoadSceneNow(scene_);
        bot_.reset();
        bot_ = std::make_unique<autoplay::AutoplayBot>(true, kSeed);
        frame_ = 0;
    }
    /// One frame; false once the bot is done.
    bool Frame() {
        host::Input::BeginFrame();
        level_.world.StartPending();
        bot_->Drive(level_.world, frame_++);
        level_.Frame();
        return !bot_->Finished();
    }

  private:
    std::string scene_;
    bench::HeadlessLevel level_;
    std::unique_ptr<autoplay::AutoplayBot> bot_;
    uint64_t frame_ = 0;
};

const bench::Registrar campaign("campaign-autoplay", [](bench::Measure& measure, auto& run) {
    for (int n = 1; n <= kLevels; ++n) {
        std::string scene = "Level" + std::to_string(n);
        std::string text;
        if (!host::Assets::ReadFile(std::string(RIVET_SOURCE_DIR) + "/assets/scenes/" + scene + ".json", text))
            continue;
        // A first play finds how long the bot takes, so the measurement covers the whole level and
        // no idle frames after its end; it also grows, once, what a level grows to (pools, the
        // physics world's contact memory), as a game that has been played a while has.
        BotLevel play(scene);
        int length = 0;
        while (length < kFrameCap && play.Frame()) ++length;
        play.Restart();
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
