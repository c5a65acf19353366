// The sounds a fight makes: a hit confirm for each shot that hurts, the enemies' and turrets'
// shots (one per fan or volley), the bounce pad's spring and a pet's pop.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/EnemyYard.h"
#include "host/audio/Audio.h"
#include "host/physics/Body.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

using enemies_test::EnemyYard;

struct SoundCase {
    const char* name;
    const char* clip;
    std::string objects;  ///< what the yard holds beside the hero at x 0
    int frames;
    bool shoot;  ///< the hero fires one shot of gun 1 at the start
    int plays;
};
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class FightSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(FightSound, IsPlayedOnceForEachOfItsMoments) {
    const SoundCase c = GetParam();
    EnemyYard y;
    y.Load(c.objects, 0.0f);
    y.Frames(2);  // everything has started
    // The bounce pad's case: the hero drops onto it.
    if (host::GameObject* pad = y.tw.world.Find("Pad")) y.PlaceHero(pad->Position().x, 3.0f);
    host::Audio::ClearHistory();
    if (c.shoot) {
        y.hero->gunPlay->lastFireTime = -100.0f;
        y.hero->gunPlay->isFiring = true;
        y.Frames(1);
        y.hero->gunPlay->isFiring = false;
    }
    y.Frames(c.frames);
    EXPECT_EQ(host::Audio::CountPlayed(c.clip), c.plays);
}

const std::string kStill = R"({"type": "EnemyMelee", "speed": 0})";

INSTANTIATE_TEST_SUITE_P(
    Moments, FightSound,
    ::testing::Values(SoundCase{"AShotThatHurts", "hit",
                                EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", 3, 0.46f, kStill), 40, true, 1},
                      SoundCase{"AShotThatMisses", "hit",
                                EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", -3, 0.46f, kStill), 40, true, 0},
                      SoundCase{"AGunnersFan", "enemy_shot",
                                EnemyYard::Enemy("Gunner", "ShooterIdleBlue", 5, 0.71f, R"({"type": "EnemyShoot"})"),
                                4 * 60, false, 1},
                      SoundCase{"AnAimingTurretsShot", "turret_shot", EnemyYard::Enemy("Turret", "Turret4", 4, 0.41f),
                                3 * 60, false, 1},
                      SoundCase{"AFanTurretsVolleyOfFive", "turret_shot",
                                EnemyYard::Enemy("Turret", "Turret5", 4, 0.6f), 3 * 60 + 15, false, 1},
                      SoundCase{"ABouncePad", "bounce",
                                R"({"name": "Pad", "layer": "Platform_Jump", "position": [3, 0.25],)"
                                R"( "components": [{"type": "BoxCollider", "size": [2, 0.5]}]})",
                                30, false, 1},
                      SoundCase{"APetShotDown", "pet_pop",
                                R"({"name": "Pet", "template": "PetItem", "position": [3, 1.0], "components": [)"
                                R"({"type": "Pet_Item", "horizontalSpeed": 0, "amplitude": 0, "waveHeight": 0.9}]})",
                                30, true, 1}),
    [](const ::testing::TestParamInfo<SoundCase>& param) { return std::string(param.param.name); });

}  // namespace
