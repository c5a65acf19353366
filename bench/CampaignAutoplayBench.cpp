// The campaign played by the autoplay bot, one level after another, each measured whole, from
// its first frame to the frame the bot finishes: how many times faster than real time the
// simulation runs (no drawing), and the heap allocations per frame. A level the bot does not
// complete fails the bench: its figures would be of some other play.
#include <memory>
#include <string>

#include "Bench.h"
#include "HeadlessLevel.h"
#include "autoplay/AutoplayBot.h"
#include "host/core/Input.h"
#include "host/core/Random.h"
#include "host/store/Settings.h"
#include "level/GameManager.h"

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
        StartLevel();
    }
    /// The level again from its start in the same world, with the same draws, a fresh bot and a
    /// fresh store: what the first play saved (its checkpoint above all) would start this one
    /// somewhere else.
    void Restart() {
        host::Settings::OpenInMemory();
        host::Random::Seed(kSeed);
        level_.world.LoadSceneNow(scene_);
        bot_.reset();
        bot_ = std::make_unique<autoplay::AutoplayBot>(true, kSeed);
        frame_ = 0;
        StartLevel();
    }
    /// One frame; false once the bot is done.
    bool Frame() {
        host::Input::BeginFrame();
        level_.world.StartPending();
        bot_->Drive(level_.world, frame_++);
        level_.Frame();
        return !bot_->Finished();
    }
    int Frames() const { return static_cast<int>(frame_); }
    /// Why the play so far is not a whole level played through; empty when it is.
    std::string Fault() const {
        const level::GameManager* manager = level::GameManager::Instance();
        if (!bot_->Finished()) return "the bot had not finished after " + std::to_string(frame_) + " frames";
        if (bot_->CurrentMode() != autoplay::AutoplayBot::Mode::Done || !manager || !manager->LevelComplete())
            return std::string("the bot stopped at frame ") + std::to_string(bot_->finishedFrame) + " (" +
                   autoplay::AutoplayBot::ModeName(bot_->CurrentMode()) + ") without completing the level";
        return {};
    }

  private:
    /// The scene's objects start (pools fill, platforms find their paths) as part of loading it:
    /// the level's frames are what comes after. Nothing runs between this and the first frame's
    /// own start, so the play is the same.
    void StartLevel() { level_.world.StartPending(); }

    std::string scene_;
    bench::HeadlessLevel level_;
    std::unique_ptr<autoplay::AutoplayBot> bot_;
    uint64_t frame_ = 0;
};

const bench::Registrar campaign("campaign-autoplay", [](bench::Measure& measure, auto& run) {
    for (int n = 1; n <= kLevels; ++n) {
        std::string scene = "Level" + std::to_string(n);
        // A level is a scene file or a map; one the game does not have (yet) is not played.
        host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
        if (host::SceneLoader::ScenePath(scene).empty()) continue;
        // A first play grows, once, what a level grows to (the physics world's contact memory, the
        // allocator's pages), as a game that has been played a while has; the measured play then
        // starts over from nothing saved and runs to the bot's end.
        BotLevel play(scene);
        for (int i = 0; i < kFrameCap && play.Frame(); ++i) {
        }
        const std::string firstFault = play.Fault();
        const int firstFrames = play.Frames();
        play.Restart();
        measure.part = scene;
        measure.wholeRun = true;
        measure.warmupFrames = 0;
        measure.frames = kFrameCap;
        run([&] {
            if (!play.Frame()) measure.stop = true;
        });
        measure.failure = play.Fault();
        if (measure.failure.empty() && !firstFault.empty()) measure.failure = "first play: " + firstFault;
        // Simulated time over the wall time the measured frames took.
        double wall = 0.0;
        for (int64_t ns : measure.times) wall += static_cast<double>(ns) * 1e-9;
        if (wall > 0.0) measure.fields = {{"realTimeFactor", static_cast<double>(measure.times.size()) / 60.0 / wall}};
        measure.fields.push_back({"levelFrames", static_cast<double>(play.Frames())});
        // The same play twice: a difference means the level does not replay alike from a fresh store.
        measure.fields.push_back({"firstPlayFrames", static_cast<double>(firstFrames)});
    }
});

}  // namespace
