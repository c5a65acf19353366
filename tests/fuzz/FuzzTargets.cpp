// The fuzzed entry points, shared by the libFuzzer targets and the regression replay.
#include "fuzz/FuzzTargets.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "host/app/Application.h"
#include "host/app/InputScript.h"
#include "host/app/Modules.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/scene/Animator.h"
#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

namespace fuzz {

namespace {

// The player runs right, shooting, and jumps now and then: enough to touch pickups,
// fire every pooled bullet and land on what the scene placed.
constexpr const char* kPlay =
    "0 hold right\n0 hold space\n3 tap up\n9 release space\n12 tap up\n15 click ButtonPause\n16 tap escape\n";
constexpr int kFrames = 20;

/// One fresh world per input with an empty in-memory store and a fixed seed.
struct Stage {
    Stage() {
        host::Settings::OpenInMemory();
        host::Input::ReleaseAll();
        host::Input::BeginFrame();
        host::Random::Seed(1);
        host::Time::SetTimeScale(1.0f);
        physics = host::Modules::Physics()(world, host::RunOptions{});
        world.SetPhysics(physics.get());
    }
    ~Stage() {
        world.SetPhysics(nullptr);
        world.Clear();
        host::Time::SetTimeScale(1.0f);
        host::Log::Clear();
    }
    void Play(host::InputScript& script, int frames) {
        for (int f = 0; f < frames; ++f) {
            host::Input::BeginFrame();
            world.StartPending();
            script.Apply(static_cast<uint64_t>(f));
            world.Frame(1.0 / 60.0);
        }
    }
    host::World world;
    std::unique_ptr<host::PhysicsSystem> physics;
};

}  // namespace

void Init() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::Log::SetEcho(std::getenv("RIVET_FUZZ_LOG") != nullptr);
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
}

void Scene(std::string_view input) {
    std::unique_ptr<host::SceneFile> scene;
    try {
        scene = host::SceneLoader::ParseScene(std::string(input), "fuzz.json");
    } catch (const host::LoadError&) {
        return;  // refused with a message: what the loader is for
    }
    scene->name = "Fuzz";
    Stage stage;
    stage.world.AdoptScene(std::move(scene));
    host::InputScript script = host::InputScript::Parse(kPlay, "<fuzz>");
    stage.Play(script, kFrames);
}

void Animation(std::string_view input) {
    std::unique_ptr<host::AnimationController> controller;
    try {
        controller = host::AnimationController::Parse(std::string(input), "fuzz.json", "fuzz");
    } catch (const host::LoadError&) {
        return;
    }
    Stage stage;
    host::GameObject* o = stage.world.CreateObject("Animated");
    auto* animator = o->AddComponent<host::Animator>();
    animator->controller = controller.get();
    // Every parameter is pushed both ways so that each transition gets its chance.
    for (int f = 0; f < kFrames; ++f) {
        for (const auto& p : controller->parameters) {
            if (f % 2) animator->SetTrigger(p.name);
            animator->SetFloat(p.name, static_cast<float>(f % 5) - 2.0f);
        }
        if (f == kFrames / 2 && !controller->layers.empty() && !controller->layers[0].states.empty())
            animator->Play(controller->layers[0].states.back().name);
        host::Input::BeginFrame();
        stage.world.Frame(f == 7 ? 3.0 : 1.0 / 60.0);  // one long frame: several passes at once
        (void)animator->CurrentSprite();
        (void)animator->NormalizedTime();
    }
}

void InputScript(std::string_view input) {
    host::InputScript script;
    try {
        script = host::InputScript::Parse(std::string(input), "fuzz.txt");
    } catch (const std::runtime_error&) {
        return;
    }
    host::Input::ReleaseAll();
    // Replays the first frames and then jumps to the last event, as a long run would.
    for (uint64_t f = 0; f < 8; ++f) {
        host::Input::BeginFrame();
        script.Apply(f);
    }
    if (!script.Events().empty()) {
        host::Input::BeginFrame();
        script.Apply(script.Events().back().frame);
    }
    host::Input::ReleaseAll();
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> all = {
        {"scene", &Scene},
        {"animation", &Animation},
        {"input", &InputScript},
    };
    return all;
}

}  // namespace fuzz
