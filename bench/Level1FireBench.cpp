// The first level under fire: the player holds gun 5's trigger (a bullet every
// physics step), then gun 2's (five at a time), with physics and off-screen drawing on.
#include "Bench.h"
#include "HeadlessLevel.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

const bench::Registrar level1Fire("level1-fire", [](bench::Measure& measure, auto& run) {
    bench::HeadlessLevel level("Level1");
    level.world.Frame(1.0 / 60.0);

    player::Player* hero = level.world.FindFirstActive<player::Player>();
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
        level.Frame();
        ++frame;
    };
    run(tick);
    // Simulated time over the wall time the measured frames took.
    double wall = 0.0;
    for (int64_t ns : measure.times) wall += static_cast<double>(ns) * 1e-9;
    if (wall > 0.0) measure.fields = {{"realTimeFactor", static_cast<double>(measure.times.size()) / 60.0 / wall}};
});

}  // namespace
