// How long each gun at each upgrade level takes to bring down each kind of enemy and a boss's
// health, the hero standing three units away with the trigger held. The flamer is paced so that at
// every level it kills as fast as the other guns do at that level, neither the best nor the worst
// by far; RIVET_PRINT_TTK=1 prints the whole table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bosses/HealthBoss.h"
#include "enemies/EnemyYard.h"
#include "foundation/Health.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"
#include "weapons/ListParamGun.h"

namespace {

using enemies_test::EnemyYard;

struct Target {
    const char* name;
    std::string object;  ///< scene text of the target, named "Target", its centre `kRange` right of the muzzle
};

constexpr float kHeroX = -20.0f;
/// Units from the muzzle to the target's centre: inside every gun's reach.
constexpr float kRange = 3.0f;
constexpr int kTimeoutSteps = 60 * 60;

std::string Placed(const char* templ, float y, const char* component) {
    // The hero's muzzle sits about 0.5 ahead of its centre.
    return EnemyYard::Enemy("Target", templ, kHeroX + 0.5f + kRange, y,
                            std::string(R"({"type": ")") + component + R"(", "speed": 0})");
}

const Target* Targets(int& count) {
    static const Target targets[] = {
        {"crawler 100", Placed("MeleeCrawlerGreen", 0.46f, "EnemyMelee")},
        {"scrapper 150", Placed("MeleeScrapperTeal", 0.58f, "EnemyMelee")},
        {"bruiser 250", Placed("MeleeBruiserSteel", 0.71f, "EnemyMelee")},
        {"gunner 100", Placed("ShooterIdleBlue", 0.71f, "EnemyShoot")},
        {"runner 100", Placed("ShooterRunBlue", 0.71f, "EnemyShoot")},
        {"turret 150", Placed("Turret4", 0.41f, "Enemy4")},
        {"fan turret 200", Placed("Turret5", 0.6f, "Enemy5")},
        // A boss's health as the first boss carries it; what it is built around does not change the pace.
        {"boss 2500", R"({"name": "Target", "tag": "Boss", "position": [)" + std::to_string(kHeroX + 0.5f + kRange) +
                          R"(, 1.2], "components": [{"type": "BoxCollider", "size": [2, 2.4]},)"
                          R"( {"type": "HealthBoss", "maxHealth": 2500}]})"},
    };
    count = static_cast<int>(std::size(targets));
    return targets;
}

/// Seconds from the first shot until the target is down; negative when it still stands after a minute.
float TimeToKill(int gun, int level, const Target& target) {
    EnemyYard y;
    host::Settings::SetInt("LevelGun" + std::to_string(gun), level);
    y.Load(target.object, kHeroX);
    y.Frames(30);  // everything settles on the ground
    player::Player* hero = y.hero;
    hero->timeShied = 1.0e6f;  // the target's own shots must not stop the test
    hero->gunStyle = static_cast<weapons::GunStyle>(gun - 1);
    weapons::GunPlay* g = hero->gunPlay.Get();
    g->lastFireTime = -100.0f;
    g->isFiring = true;
    host::GameObject* object = y.tw.world.Find("Target");
    host::Ref<host::GameObject> alive = object;
    // A boss's health does not take its object away when it empties; the emptying is what counts.
    bool emptied = false;
    if (auto* boss = object->GetComponent<bosses::HealthBoss>()) boss->OnEmpty = [&emptied] { emptied = true; };
    for (int step = 1; step <= kTimeoutSteps; ++step) {
        y.Frames(1);
        if (!alive || emptied) return static_cast<float>(step) / 60.0f;
    }
    return -1.0f;
}

TEST(TimeToKill, TheFlamerAtEachLevelKillsEachKindAsFastAsTheOtherGunsAtThatLevel) {
    int count = 0;
    const Target* targets = Targets(count);
    const bool print = std::getenv("RIVET_PRINT_TTK") != nullptr;
    if (print)
        std::printf("%-16s %-5s %8s %8s %8s %8s %8s\n", "target", "level", "gun 1", "gun 2", "gun 3", "gun 4", "gun 5");
    for (int t = 0; t < count; ++t) {
        for (int level = 0; level <= 3; ++level) {
            float ttk[6] = {};
            for (int gun = 1; gun <= 5; ++gun) {
                ttk[gun] = TimeToKill(gun, level, targets[t]);
                EXPECT_GT(ttk[gun], 0.0f) << "gun " << gun << " level " << level << " never kills " << targets[t].name;
            }
            if (print)
                std::printf("%-16s %-5d %8.2f %8.2f %8.2f %8.2f %8.2f\n", targets[t].name, level, ttk[1], ttk[2],
                            ttk[3], ttk[4], ttk[5]);
            const float fastest = *std::min_element(ttk + 1, ttk + 5);
            const float slowest = *std::max_element(ttk + 1, ttk + 5);
            // Two frames of slack: the flame flies slower than the shots, so a target one hit
            // kills is reached a frame or two later.
            EXPECT_LE(ttk[5], slowest + 2.0f / 60.0f) << targets[t].name << " level " << level;
            EXPECT_GE(ttk[5], fastest * 0.8f) << targets[t].name << " level " << level;
        }
    }
}

}  // namespace
