// The first level's arena while a wave is alive: four walkers patrol the held stretch around
// a shielded player, the arena's loop looks at its list every frame, the camera is held.
#include "Bench.h"
#include "HeadlessLevel.h"
#include "arena/ArenaController.h"
#include "player/Player.h"

namespace {

const bench::Registrar level1Arena("level1-arena", [](bench::Measure& measure, auto& run) {
    bench::HeadlessLevel level("Level1");
    level.Frame();
    player::Player* hero = level.world.FindFirstActive<player::Player>();
    host::GameObject* zone = level.world.Find("StartArena1");
    if (!hero || !zone) return;  // measures nothing: the harness reports the scenario as failed
    hero->gameObject->SetPosition(zone->Position() + host::Vec3{0.0f, 0.76f, 0.0f});
    arena::ArenaController* arena = nullptr;
    for (int i = 0; i < 300 && !(arena && arena->countWay == 1); ++i) {
        hero->timeShied = 1000.0f;  // the walkers pass through it; no life is lost
        level.Frame();
        if (!arena) arena = level.world.FindFirstActive<arena::ArenaController>();
    }
    if (!arena || arena->countWay != 1) return;
    measure.warmupFrames = 300;
    measure.frames = 3000;
    run([&] { level.Frame(); });
});

}  // namespace
