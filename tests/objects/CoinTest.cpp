// Coins: the launch draws, landing and resting, the ground probes, falling when the ground goes.
#include <set>

#include <gtest/gtest.h>

#include "ObjectsWorld.h"
#include "host/core/Random.h"

namespace {

using objects::Coin;
using objects_test::GroundObject;
using objects_test::ObjectsWorld;

/// Spawns and launches coins under successive seeds until one flies with the wanted sideways speed.
Coin* LaunchWithH(ObjectsWorld& w, host::Vec3 at, float h) {
    for (uint64_t seed = 1; seed < 500; ++seed) {
        host::Random::Seed(seed);
        Coin* coin = Coin::Spawn(at);
        w.Frames(1);
        if (coin->theBody2D->Velocity().x == h) return coin;
        // Back to the pool as the player would leave it, still: a moving body keeps its velocity
        // for its next spawn's first step.
        coin->theBody2D->SetVelocity({0.0f, 0.0f});
        coin->gameObject->SetActive(false);
    }
    return nullptr;
}

TEST(Coin, LaunchDrawsSidewaysMinus3To2AndUpwards5Or6) {
    ObjectsWorld w;
    w.Load(GroundObject());
    std::set<int> hs, vs;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        host::Random::Seed(seed);
        Coin* coin = Coin::Spawn({0.0f, 3.0f, 0.0f});
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->checkCoinBorn);
        w.Frames(1);
        EXPECT_FALSE(coin->checkCoinBorn);
        host::Vec2 v = coin->theBody2D->Velocity();
        hs.insert(static_cast<int>(v.x));
        vs.insert(static_cast<int>(v.y));
        EXPECT_EQ(coin->theBody2D->GravityScale(), 1.0f);
        coin->gameObject->SetActive(false);
    }
    EXPECT_EQ(hs, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    EXPECT_EQ(vs, (std::set<int>{5, 6}));
}

TEST(Coin, LaunchedStraightUpLandsWhereItWasSpawnedAndRests) {
    ObjectsWorld w;
    w.Load(GroundObject());
    Coin* coin = LaunchWithH(w, {2.0f, 1.0f, 0.0f}, 0.0f);
    ASSERT_NE(coin, nullptr);
    EXPECT_GT(coin->theBody2D->Velocity().y, 0.0f);
    w.Frames(90);
    const host::Vec3 landed = coin->gameObject->Position();
    EXPECT_NEAR(landed.x, 2.0f, 1e-3f);
    // The feet (0.25 below the centre) end up on the surface or just inside it.
    EXPECT_GT(landed.y, 0.25f - 0.2f);
    EXPECT_LE(landed.y, 0.25f + 0.1f);
    EXPECT_EQ(coin->theBody2D->Velocity(), (host::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(coin->theBody2D->GravityScale(), 0.0f);
    w.Frames(60);
    EXPECT_EQ(coin->gameObject->Position(), landed);
}

TEST(Coin, GroundTestNeedsAPlatformWithinDistanceAndNoRise) {
    struct Case {
        const char* what;
        float feetY;  ///< height of both probes; the ground's top is 0
        float vy;
        bool grounded;
    };
    const Case cases[] = {
        {"rising with the probes inside the platform", -0.2f, 0.5f, false},
        {"still with the probes inside the platform", -0.2f, 0.0f, true},
        {"falling with the probes inside the platform", -0.2f, -3.0f, true},
        {"falling just above the surface", 0.05f, -3.0f, true},
        {"falling beyond the probe length", 0.15f, -3.0f, false},
    };
    ObjectsWorld w;
    w.Load(GroundObject());
    Coin* coin = w.PlaceCoin({0.0f, 3.0f});
    w.Frames(1);
    for (const Case& c : cases) {
        coin->gameObject->SetPosition(host::Vec2{0.0f, c.feetY + 0.25f});
        coin->theBody2D->SetVelocity({0.0f, c.vy});
        EXPECT_EQ(coin->CheckIsGround(), c.grounded) << c.what;
    }
}

TEST(Coin, WithoutAPlatformUnderItsProbesItKeepsFalling) {
    struct Case {
        const char* what;
        const char* groundLayer;
        bool clearProbes;
    };
    const Case cases[] = {
        {"ground on another layer", "Default", false},
        {"no probes", "Platform", true},
    };
    for (const Case& c : cases) {
        ObjectsWorld w;
        w.Load(GroundObject(c.groundLayer));
        Coin* coin = w.PlaceCoin({0.0f, 1.0f});
        if (c.clearProbes) coin->positions.clear();
        w.Frames(60);
        EXPECT_EQ(coin->theBody2D->GravityScale(), 1.0f) << c.what;
        EXPECT_LT(coin->theBody2D->Velocity().y, -10.0f) << c.what;
        EXPECT_LT(coin->gameObject->Position().y, -5.0f) << c.what;
    }
}

TEST(Coin, RestingCoinFallsAgainWhenItsPlatformGoesAway) {
    ObjectsWorld w;
    w.Load(GroundObject());
    Coin* coin = w.PlaceCoin({0.0f, 0.5f});
    // Long enough for Box2D to put a still body to sleep.
    w.Frames(120);
    ASSERT_EQ(coin->theBody2D->GravityScale(), 0.0f);
    // Held still without gravity it leaves the step; losing its ground must still wake it.
    EXPECT_FALSE(coin->theBody2D->IsAwake());
    const float restY = coin->gameObject->Position().y;
    w.tw.world.Destroy(w.tw.world.Find("Ground"));
    w.Frames(30);
    EXPECT_EQ(coin->theBody2D->GravityScale(), 1.0f);
    EXPECT_LT(coin->gameObject->Position().y, restY - 1.0f);
}

}  // namespace
