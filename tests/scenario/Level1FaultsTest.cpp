// Faults a player met in the first level: a girder's side that held the hero, a revival far behind,
// piled-up coin texts and a lives label that changed its format.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/physics/Body.h"
#include "host/ui/UiText.h"
#include "host/view/TextRenderer.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace {

class Level1Faults : public ::testing::Test {
  protected:
    void SetUp() override {
        t.world.LoadSceneNow("Level1");
        t.UsePhysics();
        hero = player::Player::Instance();
        ASSERT_NE(hero, nullptr);
    }
    host::Vec3 At() const { return hero->gameObject->Position(); }

    testing_support::TestWorld t{testing_support::GameAssets()};
    player::Player* hero = nullptr;
};

TEST_F(Level1Faults, HoldingRightIntoAGirderSideNeverHoldsTheHeroInTheAir) {
    // The jump meets the left side of Ledge1 and right stays held.
    t.Play("0 hold space\n10 hold right\n180 tap up", 270);
    float highest = 0.0f;
    bool grounded = false;
    for (int f = 0; f < 60; ++f) {
        t.Frames(1);
        highest = std::max(highest, At().y);
        grounded = grounded || hero->CheckIsGround();
    }
    EXPECT_TRUE(grounded) << "still hanging at x " << At().x << ", y " << At().y;
    EXPECT_LT(At().y, 1.0f);
}

TEST_F(Level1Faults, ALongGroundRunsSmoothlyAndBringsTheHeroBackNearWhereItDied) {
    // Past the crates of the warm-up yard, on the ground's first stretch, with the yard's enemies away.
    t.Frames(20);
    for (const char* name : {"Crawler1", "Scrapper1"})
        if (host::GameObject* enemy = t.world.Find(name)) enemy->SetActive(false);
    hero->gameObject->SetPosition(host::Vec2{14.5f, 0.76f});
    t.Play("10 hold right", 40);
    float slowest = hero->speed;
    while (At().x < 26.0f && t.world.FrameCount() < 600) {
        t.Frames(1);
        slowest = std::min(slowest, hero->theBody2D->Velocity().x);
    }
    ASSERT_GE(At().x, 26.0f);
    EXPECT_GT(slowest, 0.9f * hero->speed) << "the hero snags on the ground";
    float died = At().x;
    hero->theHealth->Decrease(hero->theHealth->maxHealth);
    t.Play("", static_cast<int>(hero->timeRevival * 60.0f) + 10);
    ASSERT_EQ(hero->state, player::PlayState::Alive);
    EXPECT_GT(hero->positionRevival.x, died - 5.0f);
    EXPECT_LE(hero->positionRevival.x, died);
}

TEST_F(Level1Faults, CoinsTakenTogetherShowTextsThatDoNotCoverEachOther) {
    t.Frames(20);
    foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    ASSERT_NE(pools, nullptr);
    host::Vec3 at = At();
    for (int i = 0; i < 4; ++i) hero->OnDeactivateCoin(pools->GetPooledObject(foundation::kSlotCoinFirst, at, 0.0f));
    t.Frames(3);
    std::vector<float> heights;
    for (host::GameObject* text : pools->listPool[foundation::kSlotCoinText]) {
        if (!text->ActiveInHierarchy()) continue;
        heights.push_back(text->Position().y);
        EXPECT_EQ(text->GetComponentInChildren<host::TextRenderer>()->text, "+ 10");
    }
    ASSERT_EQ(heights.size(), 4u);
    std::sort(heights.begin(), heights.end());
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_GE(heights[i] - heights[i - 1], 0.45f) << "text " << i;
}

}  // namespace
