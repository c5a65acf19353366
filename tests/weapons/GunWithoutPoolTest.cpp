// A scene without an object pool: the held trigger fires nothing, says so once, and the game goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "host/core/Log.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

TEST(GunWithoutPool, FiringInASceneWithoutAPoolIsSkippedAndReportedOnce) {
    testing_support::TestWorld t{testing_support::GameAssets()};
    t.world.LoadSceneNow("HudCheck");
    t.UsePhysics();
    t.Frames(2);
    player::Player* hero = player::Player::Instance();
    ASSERT_NE(hero, nullptr);
    host::Log::Clear();
    hero->gunPlay->isFiring = true;
    t.Frames(90);
    const auto& lines = host::Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no ObjectPools") != std::string::npos; }),
              1);
    EXPECT_EQ(hero->gunPlay->lastFireTime, 0.0f);
    EXPECT_EQ(hero->state, player::PlayState::Alive);
}

}  // namespace
