// The enemy base: spawn armour and its tint, one death per enemy with its explosion, sound and coin,
// the silent kill zone, and the arena it tells when it goes.
#include <gtest/gtest.h>

#include "host/store/Settings.h"

#include <algorithm>

#include "EnemyYard.h"
#include "enemies/EnemyMelee.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyTally.h"
#include "foundation/Health.h"
#include "host/audio/Audio.h"
#include "host/physics/Physics.h"
#include "host/scene/Assets.h"
#include "host/view/SpriteRenderer.h"
#include "weapons/GunPlay.h"

namespace {

using enemies::EnemyManager;
using enemies::EnemyTally;
using enemies_test::EnemyYard;

// Reads the tint from the renderer on the enemy's own object, without a null check, so the
// template must carry one there. The tests expect 100/255 for armour or a flash and 1 for opaque.
float Alpha(const EnemyManager* e) {
    return e->gameObject->GetComponent<host::SpriteRenderer>()->color.a;
}

/// The player's gun fires one shot of gun 1 in the next step.
void Shoot(weapons::GunPlay* gun) {
    // A time far in the past makes the gun ready at once. The trigger stays held after this
    // returns, so the caller has to release it after one step to get a single shot.
    gun->lastFireTime = -100.0f;
    gun->isFiring = true;
}

TEST(EnemyArmour, PlacedEnemyIsOpaqueAndArmouredOneIsTranslucentThroughItsFirstSecondAndShrugsOffBullets) {
    for (float armour : {0.0f, 1.0f}) {
        SCOPED_TRACE(armour);
        EnemyYard y;
        y.Load(EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", -16, 0.52, R"({"type": "EnemyMelee", "speed": 0})"));
        auto* crawler = y.Get<EnemyManager>("Crawler");
        auto* health = y.Get<foundation::Health>("Crawler");
        crawler->timeArmor = armour;
        // The armour as the game counts it: the step in which it reaches 0 still shows it.
        int armouredSteps = 0;
        // Counts by the same repeated subtraction as the armour clock instead of dividing, so
        // rounding error lands on the same step. Armour 0 gives no armoured steps.
        for (float left = armour; left > 0.0f; left -= host::Time::FixedDeltaTime()) ++armouredSteps;
        // The armoured run goes two steps past the end of the armour to see the tint clear. The
        // unarmoured run would end after 2 steps, so the minimum of 40 gives the shot from step 10
        // time to arrive.
        for (int step = 1; step <= std::max(armouredSteps + 2, 40); ++step) {
            if (step == 10) Shoot(y.hero->gunPlay.Get());
            if (step == 11) y.hero->gunPlay->isFiring = false;
            const float damageBefore = health->damage;
            y.Frames(1);
            // A hit flashes the enemy until its next step; that is the flash's test, not this one's.
            if (health->damage != damageBefore) continue;
            const bool armoured = step <= armouredSteps;
            EXPECT_FLOAT_EQ(Alpha(crawler), armoured ? 100.0f / 255.0f : 1.0f) << "step " << step;
            // The ignored layer pair follows the armour step for step, so it must also be switched
            // back when the armour ends.
            EXPECT_EQ(host::Physics::GetIgnoreLayerCollision(10, 12), armoured) << "step " << step;
        }
        // The bullet fired at step 10 has long arrived: absorbed by the armour, or a hit.
        EXPECT_FLOAT_EQ(health->damage, armour > 0.0f ? 0.0f : 50.0f);
    }
}

TEST(EnemyArmour, TheHeroPassesAnArmouredEnemyWhereverTheOtherEnemiesStandInTheScenesOrder) {
    // An unarmoured enemy far away, before or after the armoured one in the scene: neither order
    // lets the armoured one bump into the hero, and the switch comes back on with the armour gone.
    const std::string armoured =
        EnemyYard::Enemy("Armoured", "MeleeCrawlerGreen", -17.5f, 0.52f, R"({"type": "EnemyMelee", "speed": 0})");
    const std::string faraway =
        EnemyYard::Enemy("Faraway", "MeleeCrawlerGreen", 28.0f, 0.52f, R"({"type": "EnemyMelee", "speed": 0})");
    for (bool armouredFirst : {true, false}) {
        SCOPED_TRACE(armouredFirst ? "armoured one first" : "armoured one last");
        EnemyYard y;
        y.Load(armouredFirst ? armoured + ", " + faraway : faraway + ", " + armoured);
        y.Get<EnemyManager>("Armoured")->timeArmor = 3.0f;
        y.Frames(2);
        EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(10, 12));
        y.hero->isRight = true;
        y.Frames(60);
        EXPECT_GT(y.hero->gameObject->Position().x, -17.5f) << "the hero walked through it";
        EXPECT_FLOAT_EQ(y.hero->theHealth->damage, 0.0f);
        y.hero->isRight = false;
        y.Frames(3 * 60);
        EXPECT_FALSE(host::Physics::GetIgnoreLayerCollision(10, 12));
        // A shield alone switches the pair off, whoever runs after the hero.
        y.hero->timeShied = 0.5f;
        y.Frames(1);
        EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(10, 12));
    }
}

TEST(EnemyArmour, AHitFlashesTheEnemyUntilItsNextStepOrForTheFlashTimeWhileThePlayerIsShielded) {
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded);
        EnemyYard y;
        y.Load(EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", -10, 0.52, R"({"type": "EnemyMelee", "speed": 0})"));
        auto* crawler = y.Get<EnemyManager>("Crawler");
        y.Frames(2);
        y.hero->timeShied = shielded ? 5.0f : 0.0f;
        crawler->health->Decrease(10.0f);
        // Checked before any step has run: the tint is applied inside the call to Decrease.
        EXPECT_FLOAT_EQ(Alpha(crawler), 100.0f / 255.0f);
        y.Frames(1);
        EXPECT_FLOAT_EQ(Alpha(crawler), shielded ? 100.0f / 255.0f : 1.0f);
        // Seven steps after the hit the 5 s shield is still up, so it is the flash time that has
        // run out, not the shield.
        y.Frames(6);  // 0.1 s of game time has passed
        EXPECT_FLOAT_EQ(Alpha(crawler), 1.0f);
    }
}

TEST(EnemyArmour, WithFlashesSwitchedOffAHitLeavesTheEnemyOpaque) {
    EnemyYard y;
    y.Load(EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", -10, 0.52, R"({"type": "EnemyMelee", "speed": 0})"));
    auto* crawler = y.Get<EnemyManager>("Crawler");
    y.Frames(2);
    host::Settings::SetInt("FLASHES", 0);
    crawler->health->Decrease(10.0f);
    EXPECT_FLOAT_EQ(Alpha(crawler), 1.0f);
    EXPECT_FLOAT_EQ(crawler->health->damage, 10.0f);
}

TEST(EnemyDeath, TwoEmptyingHitsInOneFrameGiveOneExplosionOneSoundAndOneCoin) {
    EnemyYard y;
    y.Load(EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", -10, 0.52, R"({"type": "EnemyMelee", "speed": 0})") + ", " +
           EnemyYard::Enemy("Other", "MeleeCrawlerRust", 10, 0.52, R"({"type": "EnemyMelee", "speed": 0})"));
    y.Frames(2);
    ASSERT_EQ(y.hero->listEnemy.size(), 2u);
    // A Ref tests false once its object is destroyed, which the last check relies on; a raw
    // pointer could not tell.
    host::Ref<host::GameObject> crawler = y.tw.world.Find("Crawler");
    foundation::Health* health = crawler->GetComponent<foundation::Health>();
    // The tally is static and may already hold kills from earlier tests, so the check compares
    // against a starting value.
    const int killedBefore = EnemyTally::Killed();
    host::Audio::ClearHistory();
    health->Decrease(health->maxHealth);
    health->Decrease(health->maxHealth);  // counted from the reset 0: it empties again
    // No step has run since the hits: the explosion, coin, sound, tally and list removal all
    // happen inside Decrease. The object itself goes in the next step, which is why the second hit
    // can still reach its health.
    EXPECT_EQ(y.Active(foundation::kSlotExplosion).size(), 1u);
    EXPECT_EQ(y.Active(foundation::kSlotMeleeDeath).size(), 1u);
    EXPECT_EQ(y.Coins(), 1u);
    EXPECT_EQ(host::Audio::CountPlayed("enemy_death"), 1);
    EXPECT_EQ(EnemyTally::Killed(), killedBefore + 1);
    ASSERT_EQ(y.hero->listEnemy.size(), 1u);
    EXPECT_EQ(y.hero->listEnemy[0]->gameObject->name, "Other");
    y.Frames(1);
    EXPECT_FALSE(crawler);
}

// An arena that records what it is told to remove, in order and with repeats, so an enemy reported
// twice would show as an extra entry. It is a component as well as a spawner because an enemy
// holds its arena as a game object. The stored pointers are for comparing, since the enemies may
// be gone by then.
class CountingArena final : public host::Component, public enemies::EnemySpawner {
  public:
    std::vector<host::GameObject*> removed;
    void RemoveSpawned(host::GameObject* enemy) override { removed.push_back(enemy); }
};

TEST(EnemyDeath, AnArenaEnemyTellsTheArenaThatSpawnedItAndNoOther) {
    EnemyYard y;
    y.Load(EnemyYard::Enemy("A", "MeleeCrawlerGreen", -10, 0.52, R"({"type": "EnemyMelee", "speed": 0})") + ", " +
           EnemyYard::Enemy("B", "MeleeCrawlerGreen", -5, 0.52, R"({"type": "EnemyMelee", "speed": 0})") +
           R"(, {"name": "Arena1"}, {"name": "Arena2"})");
    auto* first = y.tw.world.Find("Arena1")->AddComponent<CountingArena>();
    auto* second = y.tw.world.Find("Arena2")->AddComponent<CountingArena>();
    y.Frames(2);
    auto* a = y.Get<EnemyManager>("A");
    auto* b = y.Get<EnemyManager>("B");
    // Both the flag and the arena are set by hand here, as these enemies were placed by the level
    // and not spawned by an arena.
    for (EnemyManager* e : {a, b}) e->checkEnemyArena = true;
    a->theArena = second->gameObject;
    b->theArena = second->gameObject;
    // Saved while both enemies exist, because a and b cannot be followed once they are removed.
    // Only the addresses are compared later.
    host::GameObject* aObject = a->gameObject;
    host::GameObject* bObject = b->gameObject;
    a->health->Decrease(a->health->maxHealth);             // a death
    const float heroX = y.hero->gameObject->Position().x;  // the kill zone keeps under the player
    b->gameObject->SetPosition(host::Vec2{heroX, -8.0f});
    y.tw.world.Instantiate(host::Assets::FindTemplate("KillZone"), {heroX, -8.0f, 0.0f}, 0.0f);
    y.Frames(2);  // a fall
    EXPECT_TRUE(first->removed.empty());
    // A dies at once inside Decrease and B falls in the steps after it, which fixes the order A,
    // B. The two ways of going each report once.
    EXPECT_EQ(second->removed, (std::vector<host::GameObject*>{aObject, bObject}));
}

TEST(EnemyDeath, TheKillZoneRemovesAnEnemySilently) {
    EnemyYard y;
    y.Load(EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", 5, 0.52, R"({"type": "EnemyMelee", "speed": 0})") +
           R"(, {"name": "KillZone", "template": "KillZone", "position": [5, -8]})");
    y.Frames(2);
    host::Ref<host::GameObject> crawler = y.tw.world.Find("Crawler");
    const int killedBefore = EnemyTally::Killed();
    host::Audio::ClearHistory();
    // The zone was placed at x 5 but follows the player, so the crawler is moved to the player's x
    // to meet it.
    crawler->SetPosition(host::Vec2{y.hero->gameObject->Position().x, -8.0f});
    y.Frames(3);
    EXPECT_FALSE(crawler);
    // Leaving the player's list is the one trace this removal shares with a death; the explosion,
    // coin, sound and tally must all stay untouched.
    EXPECT_TRUE(y.hero->listEnemy.empty());
    EXPECT_TRUE(y.Active(foundation::kSlotExplosion).empty());
    EXPECT_TRUE(y.Active(foundation::kSlotMeleeDeath).empty());
    EXPECT_EQ(y.Coins(), 0u);
    EXPECT_EQ(host::Audio::CountPlayed("enemy_death"), 0);
    EXPECT_EQ(EnemyTally::Killed(), killedBefore);
}

}  // namespace
