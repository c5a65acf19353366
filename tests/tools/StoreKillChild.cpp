// The child of the store kill test (tools/store_kill_test.py): plays a level headless (the
// first one unless told otherwise) on a real store with random input, pausing now and then
// (which saves the coins) and writing a progress counter every frame, until it is killed.
// After every frame it prints the values the store holds for the keys it writes: each of those
// writes has returned by then, so the killer knows what the next start must find.
//
//   rivetrun-storekill STORE SEED [SCENE]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/SavedProgress.h"
#include "host/app/Application.h"
#include "host/app/Modules.h"
#include "host/core/AppLifecycle.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: rivetrun-storekill STORE SEED [SCENE]\n");
        return 2;
    }
    // A level, not the first scene of the build list (the main menu, where no coin is ever taken).
    const char* scene = argc == 4 ? argv[3] : "Level1";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::Log::SetEcho(false);
    const uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    if (!host::Settings::Open(argv[1])) {
        std::printf("fallback %s\n", host::Settings::LastError().c_str());
        return 1;
    }
    const char* coins = foundation::SavedProgress::kAmountCoin;
    const char* progress = "KillTest.Frames";
    const char* runs = "KillTest.Runs";
    // What this start found, before anything is written.
    std::printf("start %d %d %d\n", host::Settings::GetInt(coins, -1), host::Settings::GetInt(progress, -1),
                host::Settings::GetInt(runs, 0));
    host::Settings::SetInt(runs, host::Settings::GetInt(runs, 0) + 1);

    host::Random::Seed(seed);
    host::World world;
    auto physics = host::Modules::Physics()(world, host::RunOptions{});
    world.SetPhysics(physics.get());
    world.LoadSceneNow(scene);

    int frames = host::Settings::GetInt(progress, 0);
    uint64_t dice = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    auto roll = [&dice](int n) {
        dice = dice * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((dice >> 33) % static_cast<uint64_t>(n));
    };
    for (uint64_t f = 0;; ++f) {
        host::Input::BeginFrame();
        world.StartPending();
        if (f == 0) {
            host::Input::SetKey(host::Key::Right, true);
            host::Input::SetKey(host::Key::Space, true);
        }
        if (roll(20) == 0) host::Input::SetKey(host::Key::Up, true);
        if (roll(20) == 0) host::Input::SetKey(host::Key::Up, false);
        // The app leaves and comes back: the level pauses, saving the coins; escape continues.
        if (roll(40) == 0) host::AppLifecycle::NotifyBackground();
        if (roll(40) == 0) host::Input::SetKey(host::Key::Escape, true);
        if (roll(10) == 0) host::Input::SetKey(host::Key::Escape, false);
        world.Frame(1.0 / 60.0);
        host::Settings::SetInt(progress, ++frames);
        if (!host::Settings::IsPersistent()) {
            std::printf("fallback %s\n", host::Settings::LastError().c_str());
            return 1;
        }
        // Everything printed here is on disk: every write commits before it returns.
        std::printf("held %d %d\n", host::Settings::GetInt(coins, -1), frames);
        std::fflush(stdout);
    }
}
