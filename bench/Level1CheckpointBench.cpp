// The first level's checkpoint once it stands: the player waits beside it while it writes
// the level's key on every physics step (the value already stored, so nothing is saved).
#include "Bench.h"
#include "HeadlessLevel.h"
#include "level/SavePosition.h"
#include "player/Player.h"

namespace {

const bench::Registrar level1Checkpoint("level1-checkpoint", [](bench::Measure& measure, auto& run) {
    bench::HeadlessLevel level("Level1");
    level.Frame();
    player::Player* hero = level.world.FindFirstActive<player::Player>();
    level::SavePosition* marker = level.world.FindFirstActive<level::SavePosition>();
    if (!hero || !marker) return;  // measures nothing: the harness reports the scenario as failed
    host::Vec3 at = marker->gameObject->Position();
    hero->gameObject->SetPosition(host::Vec2{at.x + 1.0f, 0.76f});
    for (int i = 0; i < 120 && !marker->checkGround(); ++i) level.Frame();
    if (!marker->checkGround()) return;
    measure.warmupFrames = 600;
    measure.frames = 3000;
    run([&] {
        hero->timeShied = 1000.0f;  // the pit's turret may shoot; no life is lost
        level.Frame();
    });
});

}  // namespace
