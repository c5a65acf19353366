// Option parsing and the run loop of the executable.
#include "host/app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "host/app/InputScript.h"
#include "host/app/Modules.h"
#include "host/app/Report.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/scene/Assets.h"
#include "host/scene/LayerMatrix.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

namespace host {

namespace {

constexpr double kFrameLength = 1.0 / 60.0;
// The recorded input `--demo` replays, inside the assets folder.
constexpr const char* kDemoScript = "input/demo.txt";

bool ParseInt(const char* text, int64_t& out) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--debug-physics") {
            o.debugPhysics = true;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--settings") {
            if (!value(v)) return false;
            o.settings = v;
        } else if (a == "--input") {
            if (!value(v)) return false;
            o.input = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assets = v;
        } else if (a == "--frames" || a == "--seed" || a == "--screenshot-frame") {
            if (!value(v)) return false;
            int64_t n = 0;
            if (!ParseInt(v, n) || n < 0) {
                error = a + " needs a whole number >= 0, not \"" + v + "\"";
                return false;
            }
            if (a == "--frames") o.frames = n;
            if (a == "--seed") {
                o.seed = static_cast<uint64_t>(n);
                o.seedGiven = true;
            }
            if (a == "--screenshot-frame") o.screenshotFrame = n;
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (!o.input.empty() && o.demo) {
        error = "--input and --demo exclude each other";
        return false;
    }
    return true;
}

int Run(const RunOptions& options) {
    if (!options.assets.empty()) Assets::SetRoot(options.assets);
    World world;
    InputScript script;
    try {
        if (!options.input.empty()) script = InputScript::Load(options.input);
        if (options.demo) script = InputScript::Load(Assets::Root() + "/" + kDemoScript);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }

    // The whole first scene is read and checked before the settings store is
    // touched or any game code runs: a bad file changes nothing.
    std::unique_ptr<SceneFile> first;
    try {
        world.LoadBuildList();
        std::string name = options.scene;
        if (name.empty()) {
            if (world.BuildList().empty())
                throw LoadError(Assets::Root() + "/scenes/build.json: the build list is empty");
            name = world.BuildList().front();
        }
        first = SceneLoader::LoadScene(name);
        first->name = name;
        LayerMatrix::Project();  // a bad collision table stops the game here, not when physics starts
    } catch (const LoadError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }

    Settings::Open(options.settings.empty() ? Settings::DefaultPath() : options.settings);
    Random::Seed(options.headless || options.seedGiven
                     ? options.seed
                     : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    std::unique_ptr<PhysicsSystem> physics;
    if (Modules::Physics()) physics = Modules::Physics()(world, options);
    world.SetPhysics(physics.get());
    std::unique_ptr<PresentationModule> presentation;
    if (Modules::Presentation()) presentation = Modules::Presentation()(world, options);
    world.SetPresenter(presentation.get());

    world.AdoptScene(std::move(first));

    // Headless runs stop after a fixed number of frames; a window runs until closed.
    int64_t frames = options.frames >= 0 ? options.frames : (options.headless || !presentation ? 3600 : -1);
    for (int64_t f = 0; frames < 0 || f < frames; ++f) {
        Input::BeginFrame();
        world.StartPending();
        if (presentation && !presentation->PumpEvents()) break;
        script.Apply(static_cast<uint64_t>(f));
        world.Frame(presentation && !options.headless ? presentation->FrameDelta() : kFrameLength);
        if (presentation) presentation->EndFrame(static_cast<uint64_t>(f));
    }
    // The report describes the world as the last frame left it, before anything is torn down.
    if (options.report) std::cout << Report::Build(world) << std::endl;
    // Objects go before the systems they are registered with.
    world.SetPresenter(nullptr);
    world.Clear();
    Settings::Close();
    return 0;
}

}  // namespace host
