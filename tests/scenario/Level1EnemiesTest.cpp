// The first level's enemies as a player meets them: the list the player keeps, a kill with its
// explosion, sound, wreck and coin, and jump dust that never comes out of the turret bullets' slot.
#include <gtest/gtest.h>

#include "Level1Scene.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyTally.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/audio/Audio.h"
#include "host/physics/Body.h"
#include "level/GameManager.h"
#include "objects/Coin.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

// Plays the loaded level in process and judges events by what becomes active in the pool's slots.
// The base class brings the hero to the ground before the pool is fetched, and the tests then
// drive the hero through its own flags and wait a limited number of frames. Active leaves out
// deactivated objects in a slot's list, so its size counts what is in play.
class Level1Enemies : public scenario::Level1Scene {
  protected:
    void SetUp() override {
        Level1Scene::SetUp();
        pool = foundation::ObjectPools::Instance();
    }
    std::vector<host::GameObject*> Active(int slot) const {
        std::vector<host::GameObject*> out;
        for (host::GameObject* o : pool->listPool[static_cast<size_t>(slot)])
            if (o->ActiveInHierarchy()) out.push_back(o);
        return out;
    }

    foundation::ObjectPools* pool = nullptr;
};

TEST_F(Level1Enemies, TheCrawlerAfterTheCratesDiesOnceAndLeavesACoinToCollect) {
    size_t enemies = 0;
    // Counting through the world's components gives a figure that does not depend on the player's
    // list, which is then compared with it.
    for (host::Component* c : t.world.AllComponents()) enemies += dynamic_cast<enemies::EnemyManager*>(c) ? 1 : 0;
    ASSERT_GE(enemies, 8u);
    EXPECT_EQ(hero->listEnemy.size(), enemies);

    host::Ref<host::GameObject> crawler = t.world.Find("Crawler1");
    ASSERT_TRUE(crawler);
    const float at = crawler->Position().x;
    hero->gameObject->SetPosition(host::Vec2{at - 5.0f, 0.76f});
    hero->theBody2D->SetVelocity({0, 0});
    host::Audio::ClearHistory();
    hero->gunPlay->isFiring = true;
    // The Ref turns false when the crawler is destroyed, so the wait ends on that frame, before
    // the explosion and wreck have had time to leave their slots.
    ASSERT_TRUE(Until([&] { return !crawler; }, 180));
    hero->gunPlay->isFiring = false;
    EXPECT_EQ(Active(foundation::kSlotExplosion).size(), 1u);
    EXPECT_EQ(Active(foundation::kSlotMeleeDeath).size(), 1u);
    EXPECT_EQ(host::Audio::CountPlayed("enemy_death"), 1);
    EXPECT_EQ(hero->listEnemy.size(), enemies - 1);
    EXPECT_EQ(enemies::EnemyTally::Killed(), 1);
    // The coin may come from either of two slots, so both are merged before exactly one is
    // required.
    std::vector<host::GameObject*> coins = Active(foundation::kSlotCoinFirst);
    for (host::GameObject* c : Active(foundation::kSlotCoinSecond)) coins.push_back(c);
    ASSERT_EQ(coins.size(), 1u);

    // The coin falls and rests; walking over it collects it.
    host::GameObject* coin = coins[0];
    ASSERT_TRUE(Until([&] { return coin->GetComponent<objects::Coin>()->CheckIsGround(); }, 180));
    level::GameManager* manager = level::GameManager::Instance();
    const int before = manager->AmountCoint;
    const int worth = coin->GetComponent<objects::Coin>()->amountCoin;
    hero->gameObject->SetPosition(host::Vec2{coin->Position().x - 1.5f, 0.76f});
    hero->isRight = true;
    ASSERT_TRUE(Until([&] { return !coin->ActiveInHierarchy(); }, 120));
    hero->isRight = false;
    EXPECT_EQ(manager->AmountCoint, before + worth);
}

TEST_F(Level1Enemies, JumpDustComesFromItsOwnSlotAndNeverAsATurretBullet) {
    hero->isJumpCheck = true;
    ASSERT_TRUE(Until([&] { return !Active(foundation::kSlotJumpEffect).empty(); }, 60));
    // rfind with start 0 returns 0 only if the name begins with JumpEffect. Inactive objects are
    // checked too, since one wrongly put in this slot could be handed out later.
    for (host::GameObject* o : pool->listPool[foundation::kSlotTurret4Bullet])
        EXPECT_NE(o->name.rfind("JumpEffect", 0), 0u) << o->name;
    EXPECT_TRUE(Active(foundation::kSlotTurret4Bullet).empty());
}

}  // namespace
