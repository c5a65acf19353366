// The first level under fire: the player holds gun 5's trigger (a bullet every
// physics step), then gun 2's (five at a time), with physics and off-screen drawing on.
#include "Bench.h"

#include "host/app/Application.h"
#include "host/app/Modules.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

const bench::Registrar level1Fire("level1-fire", [](bench::Measure& measure, auto& run) {
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
    host::Settings::OpenInMemory();
    host::RunOptions options;
    options.headless = true;
    host::World world;
    std::unique_ptr<host::PhysicsSystem> physics;
    if (host::Modules::Physics()) physics = host::Modules::Physics()(world, options);
    world.SetPhysics(physics.get());
    std::unique_ptr<host::PresentationModule> presentation;
    if (host::Modules::Presentation()) presentation = host::Modules::Presentation()(world, options);
    world.SetPresenter(presentation.get());
    world.LoadSceneNow("Level1");
    world.Frame(1.0 / 60.0);

    player::Player* hero = world.FindFirstActive<player::Player>();
    weapons::GunPlay* gun = hero ? hero->gunPlay.Get() : nullptr;
    if (!gun) return;  // measures nothing: the harness reports the scenario as failed
    measure.warmupFrames = 600;
    measure.frames = 6000;
    int frame = 0;
    auto tick = [&] {
        // Warm-up runs both guns so that each pool slot has grown to what it needs.
        int phase = frame < 600 ? (frame / 300) : ((frame - 600) / 3000);
        hero->gunStyle = phase == 0 ? weapons::GunStyle::Gun5 : weapons::GunStyle::Gun2;
        gun->isFiring = true;
        world.Frame(1.0 / 60.0);
        if (presentation) presentation->EndFrame(static_cast<uint64_t>(frame));
        ++frame;
    };
    run(tick);
    world.SetPresenter(nullptr);
    world.Clear();
});

}  // namespace
