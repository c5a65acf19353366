// The first level loaded headless with physics, the hero standing and everything started:
// the common ground of the scenario tests that play parts of it.
#pragma once

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "player/Player.h"

namespace scenario {

class Level1Scene : public ::testing::Test {
  protected:
    void SetUp() override {
        t.world.LoadSceneNow("Level1");
        t.UsePhysics();
        t.Frames(30);  // on the ground, everything started
        hero = player::Player::Instance();
        ASSERT_NE(hero, nullptr);
    }
    /// Frames until `done` holds, at most `limit`; whether it came.
    template <class F>
    bool Until(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) t.Frames(1);
        return done();
    }

    testing_support::TestWorld t{testing_support::GameAssets()};
    player::Player* hero = nullptr;
};

}  // namespace scenario
