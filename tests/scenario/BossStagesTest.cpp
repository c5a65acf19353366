// Each level's boss as the player meets it: brought in once by its entry zone, 17 units ahead at
// depth 0, and when it falls the next level's unlock key is written and the complete panel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "TestWorld.h"
#include "bosses/BossManager.h"
#include "bosses/HealthBoss.h"
#include "host/audio/Audio.h"
#include "host/physics/Body.h"
#include "host/store/Settings.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace {

// Loads the campaign's levels in fresh test worlds and steers the hero by setting his fields
// directly. The first test walks a list of scene, boss name and unlock key, puts the hero just
// short of the entry zone, waits for an active boss manager, then takes the boss's whole health
// and checks sounds, settings and panel. The health first seen for each boss is carried across the
// rows, so their order matters. The second test needs no boss: it forces the complete panel,
// pauses the game over it and checks that the menu button sets time going again.
struct Stage {
    const char* scene;
    const char* boss;
    const char* unlock;
};

// Collects by cast and skips managers that are inactive or disabled, so an empty result means no
// boss is in play, before the fight as well as after it.
std::vector<bosses::BossManager*> Bosses(host::World& world) {
    std::vector<bosses::BossManager*> out;
    for (host::Component* c : world.AllComponents())
        if (auto* b = dynamic_cast<bosses::BossManager*>(c); b && b->IsActiveAndEnabled()) out.push_back(b);
    return out;
}

TEST(BossStages, EachBossComesOnceAtItsZoneAndFallingUnlocksTheNextLevel) {
    // A boss met again later in the campaign comes back with more health.
    std::map<std::string, float> firstHealth;
    for (Stage s : {Stage{"Level1", "Crusher", "UnlockLevel2"}, Stage{"Level2", "Fortress", "UnlockLevel3"},
                    Stage{"Level3", "Warhead", "UnlockLevel4"}, Stage{"Level4", "Crusher", "UnlockLevel5"},
                    Stage{"Level5", "Fortress", "UnlockLevel6"}, Stage{"Level6", "Warhead", "UnlockLevel7"}}) {
        SCOPED_TRACE(s.scene);
        testing_support::TestWorld t(testing_support::GameAssets());
        t.world.LoadSceneNow(s.scene);
        t.UsePhysics();
        t.Frames(5);
        player::Player* hero = player::Player::Instance();
        host::GameObject* zone = t.world.Find("BossEntry");
        ASSERT_NE(zone, nullptr);
        // Copied now, because the zone is gone by the time the boss's place is measured from it.
        const host::Vec3 at = zone->Position();
        EXPECT_TRUE(Bosses(t.world).empty());

        hero->gameObject->SetPosition(host::Vec2{at.x - 0.6f, hero->gameObject->Position().y + 0.1f});
        hero->theBody2D->SetVelocity({0, 0});
        hero->isRight = true;
        for (int i = 0; i < 60 && Bosses(t.world).empty(); ++i) t.Frames(1);
        hero->isRight = false;
        // Two more frames give a second boss the chance to appear before exactly one is demanded.
        t.Frames(2);
        std::vector<bosses::BossManager*> bosses = Bosses(t.world);
        ASSERT_EQ(bosses.size(), 1u);
        EXPECT_EQ(t.world.Find("BossEntry"), nullptr);
        bosses::BossManager* boss = bosses[0];
        EXPECT_EQ(boss->bossName, s.boss);
        EXPECT_NEAR(boss->gameObject->Position().x, at.x + 17.0f, 1e-3);
        EXPECT_FLOAT_EQ(boss->gameObject->Position().z, 0.0f);
        // Emplace keeps an entry that exists: Crusher is stored at Level1, and at Level4 isNew is
        // false and first still holds the Level1 health.
        auto [first, isNew] = firstHealth.emplace(s.boss, boss->health->maxHealth);
        if (!isNew) {
            EXPECT_GT(boss->health->maxHealth, first->second);
        }

        auto* manager = level::GameManager::Instance();
        // The key must be absent here, or finding it after the kill would prove nothing.
        EXPECT_FALSE(host::Settings::HasKey(s.unlock));
        host::Audio::ClearHistory();
        boss->health->Decrease(boss->health->maxHealth);
        t.Frames(40);
        EXPECT_EQ(host::Audio::CountPlayed("boss_explosion"), 1);
        EXPECT_EQ(host::Audio::CountPlayed("level_complete"), 1);
        EXPECT_TRUE(manager->LevelComplete());
        EXPECT_EQ(host::Settings::GetInt(s.unlock), 1);
        EXPECT_TRUE(manager->panelComplete->ActiveSelf());
        EXPECT_TRUE(Bosses(t.world).empty());
    }
}

TEST(BossStages, TheMenuButtonOfACompletePanelOverAPausedGameLoadsARunningScene) {
    testing_support::TestWorld t(testing_support::GameAssets());
    t.world.LoadBuildList();
    t.world.LoadSceneNow("Level2");
    t.UsePhysics();
    t.Frames(2);
    level::GameManager::Instance()->GameComplete();
    t.Frames(40);
    // The last life went while the panel waited: the buy-life offer paused the game beneath it.
    level::GameManager::Instance()->DisplayBuyLife();
    ASSERT_EQ(host::Time::TimeScale(), 0.0f);
    level::GameManager::Instance()->BackMenuComplete();
    t.Frames(2);
    EXPECT_EQ(t.world.SceneName(), t.world.BuildList().front());
    EXPECT_EQ(host::Time::TimeScale(), 1.0f);
    // Counted after the menu has loaded, so three frames must add exactly three steps; a game
    // still paused would fall short.
    const uint64_t steps = t.world.PhysicsStepCount();
    t.Frames(3);
    EXPECT_EQ(t.world.PhysicsStepCount(), steps + 3);
}

}  // namespace
