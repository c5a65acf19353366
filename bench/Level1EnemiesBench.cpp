// The first level in a crowd: fifty extra enemies of every kind around the player, all of them
// firing at it, while the player holds gun 5's trigger. The player's shield stays up so the run
// never ends in a lost life; every bullet still flies, hits and returns to its pool.
#include "Bench.h"
#include "HeadlessLevel.h"
#include "enemies/EnemyManager.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

/// One enemy of the crowd: a template placed at (x, y), firing from the first frame.
void Place(host::World& world, const char* templ, float x, float y) {
    host::GameObject* o = world.Instantiate(host::Assets::FindTemplate(templ), {x, y, 0.0f}, 0.0f);
    if (auto* enemy = o ? o->GetComponent<enemies::EnemyManager>() : nullptr) enemy->timeCurrentFiring = -10.0f;
}

const bench::Registrar level1Enemies("level1-enemies", [](bench::Measure& measure, auto& run) {
    bench::HeadlessLevel level("Level1");
    host::World& world = level.world;

    // Ten of each kind: walkers and gunners on the ground, the running gunners behind the player
    // looking its way, turrets hanging over it.
    for (int i = 0; i < 10; ++i) {
        const float f = static_cast<float>(i);
        Place(world, i % 2 ? "MeleeCrawlerGreen" : "MeleeScrapperRed", 2.0f + 1.2f * f, 0.7f);
        Place(world, "ShooterIdleSteel", 3.0f + 1.1f * f, 0.8f);
        Place(world, "ShooterRunBlue", -6.5f + 0.4f * f, 0.8f);
        Place(world, "Turret4", -4.0f + 1.2f * f, 3.2f);
        Place(world, "Turret5", -3.0f + 1.3f * f, 4.4f);
    }
    world.Frame(1.0 / 60.0);

    player::Player* hero = world.FindFirstActive<player::Player>();
    weapons::GunPlay* gun = hero ? hero->gunPlay.Get() : nullptr;
    if (!gun) return;  // measures nothing: the harness reports the scenario as failed
    hero->gunStyle = weapons::GunStyle::Gun5;
    // The crowd's busiest moment comes about a thousand frames in; Box2D's broad phase grows its pair
    // buffer once there, so the warm-up runs past it.
    measure.warmupFrames = 1200;
    measure.frames = 6000;
    auto tick = [&] {
        hero->timeShied = 1000.0f;
        gun->isFiring = true;
        level.Frame();
    };
    run(tick);
});

}  // namespace
