// The six levels as the campaign strings them together: in the build list in order, each
// writing the key that unlocks the next, each starting with the hero standing on its ground,
// each with a look of its own. (Their layouts are checked by tools/levels/check_levels.py.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "host/physics/Body.h"
#include "host/view/Camera.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace {

TEST(Campaign, SixLevelsInOrderEachUnlockingTheNextEachStandingOnItsOwnGround) {
    testing_support::TestWorld t(testing_support::GameAssets());
    t.world.LoadBuildList();
    const std::vector<std::string>& list = t.world.BuildList();
    auto at = [&](const std::string& scene) { return std::find(list.begin(), list.end(), scene) - list.begin(); };

    std::vector<std::array<float, 3>> looks;
    for (int n = 1; n <= 6; ++n) {
        const std::string scene = "Level" + std::to_string(n);
        SCOPED_TRACE(scene);
        ASSERT_LT(at(scene), static_cast<long>(list.size()));
        if (n > 1) {
            EXPECT_EQ(at(scene), at("Level" + std::to_string(n - 1)) + 1);
        }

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
    }
}

}  // namespace
