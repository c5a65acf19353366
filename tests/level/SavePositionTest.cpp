// The checkpoint marker on a test yard: it hangs until the player comes near, drops at its
// fixed speed, records the level's key once it stands, and the next load starts the player there.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "host/scene/Animator.h"
#include "host/scene/SceneData.h"
#include "host/store/Settings.h"
#include "level/SavePosition.h"
#include "player/Player.h"

namespace {

constexpr const char* kKey = "CheckpointYard";

std::string Yard(float markerY = 4.0f) {
    return std::string(R"({"objects": [
        {"name": "Ground", "tag": "Platform", "layer": "Platform", "position": [0, -0.5],
         "components": [{"type": "BoxCollider", "size": [60, 1]}]},
        {"name": "Hero", "template": "Player", "position": [-10, 0.76]},
        {"name": "Marker", "template": "Checkpoint", "position": [6, )") +
           std::to_string(markerY) + R"(],
         "components": [{"type": "SavePosition", "checkPositionGenerator": "CheckpointYard"}]}]})";
}

class Checkpoint : public ::testing::Test {
  protected:
    void SetUp() override {
        t.UsePhysics();
        Load();
    }
    void Load(float markerY = 4.0f) {
        t.Load(Yard(markerY));
        t.Frames(20);  // the hero stands, the marker hangs
        hero = player::Player::Instance();
        marker = level::SavePosition::Instance();
        ASSERT_TRUE(hero && marker);
    }
    void Put(float x) {
        hero->gameObject->SetPosition(host::Vec2{x, 0.76f});
        hero->theBody2D->SetVelocity({0, 0});
    }
    float MarkerY() const { return marker->gameObject->Position().y; }
    bool Recorded() const { return host::Settings::HasKey(kKey); }
    std::string Look() const { return marker->gameObject->GetComponent<host::Animator>()->CurrentStateName(); }

    testing_support::TestWorld t{testing_support::GameAssets()};
    player::Player* hero = nullptr;
    level::SavePosition* marker = nullptr;
};

TEST_F(Checkpoint, HangsUntilThePlayerIsNearThenFallsAtFifteenAndRecordsStanding) {
    EXPECT_EQ(MarkerY(), 4.0f);
    EXPECT_FALSE(Recorded());
    EXPECT_EQ(Look(), "Down");
    Put(3.9f);  // 2.1 units away: still out of reach
    t.Frames(5);
    EXPECT_EQ(MarkerY(), 4.0f);

    Put(4.5f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(MarkerY(), 4.0f - 15.0f / 60.0f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(MarkerY(), 4.0f - 2 * 15.0f / 60.0f);
    EXPECT_FALSE(Recorded());
    t.Frames(20);
    // The foot stands on the ground, not sunk into it.
    float foot = marker->theTranform->Position().y;
    EXPECT_GT(foot, 0.0f);
    EXPECT_LT(foot, level::SavePosition::kProbe);
    EXPECT_EQ(host::Settings::GetInt(kKey), 1);
    EXPECT_EQ(Look(), "Up");

    // Standing, it stays put and keeps the key at 1 even after the map wrote 0.
    host::Settings::SetInt(kKey, 0);
    Put(20.0f);
    t.Frames(2);
    EXPECT_EQ(host::Settings::GetInt(kKey), 1);
    EXPECT_FLOAT_EQ(marker->theTranform->Position().y, foot);
}

TEST_F(Checkpoint, TurningBackLeavesTheMarkerInTheAir) {
    Put(5.0f);
    t.Frames(4);
    float stopped = MarkerY();
    EXPECT_LT(stopped, 4.0f);
    Put(1.0f);
    t.Frames(30);
    EXPECT_EQ(MarkerY(), stopped);
    EXPECT_FALSE(Recorded());
    EXPECT_EQ(Look(), "Down");
}

TEST_F(Checkpoint, NeitherDropsNorWritesWhileThePlayerComesBack) {
    Put(5.0f);
    hero->state = player::PlayState::Revival;
    t.Frames(10);
    EXPECT_EQ(MarkerY(), 4.0f);
    // A marker already standing writes nothing either until the player is alive again.
    host::Settings::OpenInMemory();
    t.Load(Yard(1.0f + 0.05f));
    t.world.StartPending();
    hero = player::Player::Instance();
    hero->state = player::PlayState::Revival;
    t.Frames(5);
    EXPECT_FALSE(Recorded());
    hero->state = player::PlayState::Alive;
    t.Frames(1);
    EXPECT_EQ(host::Settings::GetInt(kKey), 1);
}

TEST_F(Checkpoint, ALoadWithTheKeyAtOneStartsThePlayerAtTheHangingMarker) {
    struct Case {
        bool present;
        int value;
        bool atMarker;
    };
    for (Case c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}}) {
        host::Settings::OpenInMemory();
        if (c.present) host::Settings::SetInt(kKey, c.value);
        t.Load(Yard());
        host::GameObject* heroObject = t.world.Find("Hero");
        ASSERT_NE(heroObject, nullptr);
        // Placed at creation, before any frame: the marker has not moved yet.
        host::Vec3 at = heroObject->Position();
        EXPECT_EQ(at.x, c.atMarker ? 6.0f : -10.0f) << c.present << c.value;
        EXPECT_EQ(at.y, c.atMarker ? 4.0f : 0.76f) << c.present << c.value;
        EXPECT_EQ(at.z, 0.0f);
    }
    // The player falls with the marker under it, which lands and records again.
    t.Frames(60);
    EXPECT_NEAR(t.world.Find("Hero")->Position().x, 6.0f, 0.01f);
    EXPECT_EQ(t.world.Find("Marker")->GetComponent<host::Animator>()->CurrentStateName(), "Up");
}

TEST(CheckpointData, AMarkerWithoutAKeyNameIsRefusedAtLoad) {
    testing_support::TestWorld t{testing_support::GameAssets()};
    try {
        host::SceneLoader::ParseScene(R"({"objects": [{"name": "Marker", "template": "Checkpoint",
            "components": [{"type": "SavePosition", "checkPositionGenerator": ""}]}]})",
                                      "NoKey.json");
        FAIL() << "loaded";
    } catch (const host::LoadError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("NoKey.json:2"), std::string::npos) << what;
        EXPECT_NE(what.find("field \"checkPositionGenerator\""), std::string::npos) << what;
    }
}

}  // namespace
