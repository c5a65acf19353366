// A scene that lacks what an enemy, a boss, an arena or a menu cannot work without is refused as
// it loads, with one line naming the file, the object, the component and what is missing, instead
// of a level that starts and then silently never fights back, never ends or never buys anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRefusal.h"
#include "TestWorld.h"

namespace {

// The hero and the pools, which most of the game's fighters need around them.
#define HERO \
    R"({"name": "Player", "template": "Player"}, {"name": "ObjectPools", "components": [{"type": "ObjectPools"}]})"

// Each row pairs a small scene, broken in one way, with the pieces of text its refusal must hold.
// The rest of a row is there to keep other needs from failing first: the gunner gets its Health
// and Animator so that only the gun is unset, and the buy button points textCoinGun at its own
// UiText. HERO is pasted between raw strings as one literal, which is why the piece after it
// starts with a comma. Rows built from a template may also expect the prefab's file name, since
// the fault is found in that file.
const testing_support::Broken kMissing[] = {
    {"a walker with no hero to hunt",
     R"({"objects": [{"name": "ObjectPools", "components": [{"type": "ObjectPools"}]},
                     {"name": "Walker", "template": "MeleeCrawlerGreen"}]})",
     {"prefabs/MeleeCrawlerGreen.json:", "object \"Walker\"", "component \"EnemyMelee\"",
      "needs a \"Player\" component in the scene"}},
    {"a walker with no pools for its coin and explosion",
     R"({"objects": [{"name": "Player", "template": "Player"}, {"name": "Walker", "template": "MeleeCrawlerGreen"}]})",
     {"component \"EnemyMelee\"", "needs a \"ObjectPools\" component in the scene"}},
    {"an enemy without its health",
     R"({"objects": [)" HERO R"(, {"name": "Walker", "components": [{"type": "EnemyMelee"}]}]})",
     {"object \"Walker\"", "component \"EnemyMelee\"", "needs a \"Health\" component on the same object"}},
    {"a shooter whose gun is not set",
     R"({"objects": [)" HERO R"(, {"name": "Gunner", "components": [{"type": "Health"}, {"type": "Animator"},
                     {"type": "EnemyShoot"}]}]})",
     {"component \"EnemyShoot\"", "field \"gunEnemy\" must be set"}},
    {"a boss with no level to complete",
     R"({"objects": [)" HERO R"(, {"name": "Boss", "template": "Boss1"}]})",
     {"prefabs/Boss1.json:", "component \"Boss1\"", "needs a \"GameManager\" component in the scene"}},
    {"a boss without its health",
     R"({"objects": [)" HERO R"(, {"template": "LevelUI"}, {"name": "Boss", "components": [{"type": "Boss3"}]}]})",
     {"object \"Boss\"", "component \"Boss3\"", "needs a \"HealthBoss\" component on the same object"}},
    {"a boss gun without its health",
     R"({"objects": [)" HERO R"(, {"name": "Gun", "components": [{"type": "GunBoss", "positionBulletBoss": "Gun"}]}]})",
     {"object \"Gun\"", "component \"GunBoss\"", "needs a \"HealthBoss\" component on the same object"}},
    {"an arena with no hero to close in",
     R"({"objects": [{"name": "Arena", "template": "Arena1"}]})",
     {"prefabs/Arena1.json:", "component \"ArenaController\"", "needs a \"Player\" component in the scene"}},
    {"a level button off the map",
     R"({"objects": [{"name": "Button", "components": [{"type": "LevelButton", "nameLevel": "Level1",
                     "checkPositionGenerator": "CheckpointLevel1"}]}]})",
     {"object \"Button\"", "component \"LevelButton\"", "needs a \"LevelManager\" component in the scene"}},
    {"an upgrade button outside the upgrade scene",
     R"({"objects": [{"name": "Buy", "components": [{"type": "UiText"}, {"type": "ButtonGunManager",
                     "nameLevel": "LevelGun1", "textCoinGun": "Buy"}]}]})",
     {"component \"ButtonGunManager\"", "needs a \"UpgradeManage\" component in the scene"}},
    {"a map without its coin count",
     R"({"objects": [{"name": "Map", "components": [{"type": "LevelManager"}]}]})",
     {"object \"Map\"", "component \"LevelManager\"", "field \"textCoin\" must be set"}},
    {"a shop without its coin count",
     R"({"objects": [{"name": "Shop", "components": [{"type": "ShopManager"}]}]})",
     {"component \"ShopManager\"", "field \"textCoin\" must be set"}},
};

#undef HERO

// Runs the whole table in one test. To cover a new need, add a row that leaves out just that one
// thing; if two were missing, the message might name the other and the row would fail for the
// wrong reason.
TEST(ComponentNeeds, AScenePartMissingWhatItNeedsIsRefusedAtLoadInOneLine) {
    // Made before the rows are tried, so that the game's assets are set up for the templates they
    // name, and kept to the end for the object count.
    testing_support::TestWorld t(testing_support::GameAssets());
    for (const auto& m : kMissing) testing_support::ExpectRefused(m, "Needs.json");
    // Checked once after the last row, so an object left in this world by any of the refused
    // scenes shows up here.
    EXPECT_EQ(t.world.ObjectCount(), 0u) << "nothing of a refused scene is built";
}

}  // namespace
