// The six levels as the campaign strings them together: in the build list in order, each
// writing the key that unlocks the next, each starting with the hero standing on its ground,
// each with a look of its own, each with an arena that starts when the hero walks into it, the
// levels' arenas running the six wave tables in order. (Their layouts are checked by
// tools/levels/check_levels.py; their bosses by the boss stages test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "arena/ArenaController.h"
#include "host/physics/Body.h"
#include "host/view/Camera.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace {

arena::ArenaController* RunningArena(host::World& world) {
    for (host::Component* c : world.AllComponents()) {
        auto* a = dynamic_cast<arena::ArenaController*>(c);
        if (a && !a->gameObject->IsDestroyed()) return a;
    }
    return nullptr;
}

TEST(Campaign, SixLevelsInOrderEachUnlockingTheNextEachWithItsOwnLookAndArena) {
    std::vector<std::string> list;
    {
        testing_support::TestWorld menus(testing_support::GameAssets());
        menus.world.LoadBuildList();
        list = menus.world.BuildList();
    }
    auto at = [&](const std::string& scene) { return std::find(list.begin(), list.end(), scene) - list.begin(); };

    std::vector<std::array<float, 3>> looks;
    for (int n = 1; n <= 6; ++n) {
        const std::string scene = "Level" + std::to_string(n);
        SCOPED_TRACE(scene);
        ASSERT_LT(at(scene), static_cast<long>(list.size()));
        if (n > 1) {
            EXPECT_EQ(at(scene), at("Level" + std::to_string(n - 1)) + 1);
        }

        testing_support::TestWorld t(testing_support::GameAssets());
        t.world.LoadSceneNow(scene);
        t.UsePhysics();
        t.Frames(90);
        player::Player* hero = player::Player::Instance();
        ASSERT_NE(hero, nullptr);
        EXPECT_NEAR(hero->gameObject->Position().y, 0.76f, 0.05f) << "the hero stands on the start's ground";
        EXPECT_NEAR(hero->theBody2D->Velocity().y, 0.0f, 0.01f);
        EXPECT_EQ(level::GameManager::Instance()->nameNextLevelUnlock, "UnlockLevel" + std::to_string(n + 1));

        auto* camera = t.world.FindFirstActive<host::Camera>();
        ASSERT_NE(camera, nullptr);
        const std::array<float, 3> look{camera->backgroundColor.r, camera->backgroundColor.g,
                                        camera->backgroundColor.b};
        EXPECT_EQ(std::count(looks.begin(), looks.end(), look), 0) << "the same sky as an earlier level";
        looks.push_back(look);

        host::GameObject* zone = t.world.Find("StartArena1");
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(RunningArena(t.world), nullptr);
        // The zone goes once it has started its arena: keep where it was.
        const host::Vec3 zoneAt = zone->Position();
        hero->gameObject->SetPosition(host::Vec2{zoneAt.x - 1.5f, zoneAt.y + 0.76f});
        hero->theBody2D->SetVelocity({0, 0});
        hero->OnRightButtonDown();
        for (int i = 0; i < 60 && !RunningArena(t.world); ++i) t.Frames(1);
        hero->OnRightButtonUp();
        arena::ArenaController* running = RunningArena(t.world);
        ASSERT_NE(running, nullptr) << "walking into the start zone starts no arena";
        EXPECT_EQ(running->levelArena, n);
        EXPECT_GE(hero->gameObject->Position().y, zoneAt.y) << "the hero stands on the arena's floor";
    }
}

}  // namespace
