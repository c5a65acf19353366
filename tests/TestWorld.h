// Shared fixture for tests that build scenes: a fresh world on the test data assets.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/app/Application.h"
#include "host/app/InputScript.h"
#include "host/app/Modules.h"
#include "host/audio/Audio.h"
#include "host/core/Input.h"
#include "host/core/Json.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "level/LevelMap.h"

namespace testing_support {

inline std::string TestAssets() {
    return std::string(RIVET_SOURCE_DIR) + "/tests/data/assets";
}
inline std::string GameAssets() {
    return std::string(RIVET_SOURCE_DIR) + "/assets";
}

/// Where a game scene file puts a top-level object, x; NaN when it has none of that name (or no such scene).
inline double SceneX(const std::string& scene, const std::string& name) {
    std::string text;
    host::JsonValue file;
    if (host::Assets::ReadFile(GameAssets() + "/scenes/" + scene + ".json", text)) {
        file = host::JsonValue::Parse(text, scene);
    } else if (host::Assets::ReadFile(GameAssets() + "/scenes/" + scene + ".tmj", text)) {
        // A level drawn in the map editor: the scene the game makes of it.
        file = level::LevelMap::SceneOf(text, GameAssets() + "/scenes/" + scene + ".tmj");
        // The map named templates, whose pictures began to decode: they are handed over before the answer.
        host::Assets::AwaitPictures();
    } else {
        return std::nan("");
    }
    if (const host::JsonValue* objects = file.Find("objects")) {
        for (const host::JsonValue& o : objects->items) {
            const host::JsonValue* n = o.Find("name");
            const host::JsonValue* at = o.Find("position");
            if (n && n->text == name && at && !at->items.empty()) return at->items[0].number;
        }
    }
    return std::nan("");
}

/// A world on its own assets folder and an in-memory settings store.
class TestWorld {
  public:
    explicit TestWorld(const std::string& assetsRoot = TestAssets()) {
        host::Assets::SetRoot(assetsRoot);
        host::Settings::OpenInMemory();
        // Volumes, the pause's quieter music and the bindings are process-wide: each test starts on the defaults.
        host::Audio::SetChannelVolume(host::Audio::Channel::Music, 1.0f);
        host::Audio::SetChannelVolume(host::Audio::Channel::Effects, 1.0f);
        host::Audio::SetMusicDuck(1.0f);
        for (int a = 0; a < static_cast<int>(host::Action::Count); ++a) {
            for (host::Device d : {host::Device::Keyboard, host::Device::Pad})
                host::Input::SetBinding(static_cast<host::Action>(a), d,
                                        host::Input::DefaultBinding(static_cast<host::Action>(a), d));
        }
        host::Input::SetHeld(false);
        // A phone's start: the on-screen controls show, and no program plays.
        host::Input::NoteKind(host::InputKind::Touch);
        host::Input::SetDriven(false);
        host::Input::ReleaseAll();
        host::Input::BeginFrame();
    }
    ~TestWorld() {
        if (auto* p = dynamic_cast<host::PhysicsWorld*>(physics.get()); p && p->TrackingMisses() > 0)
            ADD_FAILURE() << "physics skipped " << p->TrackingMisses() << " moved or woken bodies and colliders";
        host::Time::SetTimeScale(1.0f);
        world.SetPhysics(nullptr);
        world.Clear();
    }

    /// Installs the game's physics, for scenes in which things move and touch.
    void UsePhysics() {
        physics = host::Modules::Physics()(world, host::RunOptions{});
        world.SetPhysics(physics.get());
        // Every scene played in a test also checks that the steps looked at everything that moved or woke.
        if (auto* p = dynamic_cast<host::PhysicsWorld*>(physics.get())) p->SetCheckTracking(true);
    }

    /// Builds scene text as if it were the file "<name>.json".
    void Load(const std::string& text, const std::string& name = "Test") {
        auto scene = host::SceneLoader::ParseScene(text, name + ".json");
        scene->name = name;
        world.AdoptScene(std::move(scene));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host::Input::BeginFrame();
            world.Frame(1.0 / 60.0);
        }
    }
    /// Plays frames of recorded input whose frame numbers count from now.
    void Play(const std::string& script, int frames) {
        host::InputScript s = host::InputScript::Parse(script, "test");
        for (int f = 0; f < frames; ++f) {
            host::Input::BeginFrame();
            world.StartPending();
            s.Apply(static_cast<uint64_t>(f));
            world.Frame(1.0 / 60.0);
        }
    }

    host::World world;
    std::unique_ptr<host::PhysicsSystem> physics;
};

}  // namespace testing_support
