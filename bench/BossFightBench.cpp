// The boss stages in a long fight: the hero stands shielded at gun range and fires, the boss
// (which cannot fall) attacks as often as its charges allow, with physics and off-screen drawing on.
#include "Bench.h"
#include "HeadlessLevel.h"
#include "bosses/BossManager.h"
#include "bosses/HealthBoss.h"
#include "host/physics/Body.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

void Fight(const char* scene, bench::Measure& measure, std::function<void(const std::function<void()>&)>& run) {
    bench::HeadlessLevel level(scene);
    level.world.Frame(1.0 / 60.0);
    player::Player* hero = level.world.FindFirstActive<player::Player>();
    host::GameObject* zone = level.world.Find("BossEntry");
    if (!hero || !zone || !hero->gunPlay) return;  // measures nothing: reported as failed
    hero->gameObject->SetPosition(host::Vec2{zone->Position().x, 1.0f});
    for (int i = 0; i < 10; ++i) level.Frame();
    bosses::BossManager* boss = level.world.FindFirstActive<bosses::BossManager>();
    if (!boss || !boss->health) return;
    boss->health->maxHealth = 1.0e12f;
    boss->timeDelaySkill = 1.5f;
    hero->gameObject->SetPosition(host::Vec2{boss->gameObject->Position().x - 7.0f, 1.0f});
    measure.warmupFrames = 900;
    measure.frames = 6000;
    auto tick = [&] {
        hero->timeShied = 100.0f;
        hero->gunPlay->isFiring = true;
        level.Frame();
    };
    run(tick);
}

const bench::Registrar level2Boss("level2-boss", [](bench::Measure& m, auto& run) { Fight("Level2", m, run); });
const bench::Registrar level3Boss("level3-boss", [](bench::Measure& m, auto& run) { Fight("Level3", m, run); });

}  // namespace
