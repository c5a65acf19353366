// A level scene run as the game runs it headless: physics, off-screen drawing and view tests,
// on the game's own assets and an in-memory settings store. Shared by the level scenarios.
#pragma once

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "host/app/Application.h"
#include "host/app/Modules.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

namespace bench {

class HeadlessLevel {
  public:
    /// `drawn`: false leaves the presentation out, for measuring the simulation alone.
    explicit HeadlessLevel(const char* scene, bool drawn = true) {
        Set(drawn);
        world.LoadSceneNow(scene);
    }
    /// A scene made by the bench (a level laid out again): its text, read as a file of this name would be.
    HeadlessLevel(const std::string& text, const char* name, bool drawn) {
        Set(drawn);
        auto file = host::SceneLoader::ParseScene(text, std::string(name) + ".json");
        file->name = name;
        world.AdoptScene(std::move(file));
    }
    ~HeadlessLevel() {
        world.SetPresenter(nullptr);
        world.Clear();
        ads::AdsManager::SetSdkFactory({});
    }
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    /// One frame of 1/60 s, drawn.
    void Frame() {
        world.Frame(1.0 / 60.0);
        if (presentation) presentation->EndFrame(frame_++);
    }

    host::World world;
    std::unique_ptr<host::PhysicsSystem> physics;
    std::unique_ptr<host::PresentationModule> presentation;

  private:
    void Set(bool drawn) {
        host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
        host::Settings::OpenInMemory();
        // The test advertisements load after real seconds; loading at once lets their start-up
        // end inside the warm-up, so the measured frames are the level's steady state.
        ads::AdsManager::SetSdkFactory([](const ads::AdsSettings& settings) {
            ads::AdsSettings s = settings;
            for (ads::TestAdsBehaviour& b : s.testAds) b.latencySeconds = 0.0;
            return ads::MakeTestAdsSdks(s);
        });
        host::RunOptions options;
        options.headless = true;
        if (host::Modules::Physics()) physics = host::Modules::Physics()(world, options);
        world.SetPhysics(physics.get());
        if (drawn && host::Modules::Presentation()) presentation = host::Modules::Presentation()(world, options);
        world.SetPresenter(presentation.get());
    }

    uint64_t frame_ = 0;
};

}  // namespace bench
