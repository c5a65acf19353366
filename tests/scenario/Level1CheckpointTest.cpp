// The first level's checkpoint as a player meets it: reached once, the next run starts there.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "foundation/Health.h"
#include "host/scene/Animator.h"
#include "host/store/Settings.h"
#include "level/SavePosition.h"
#include "player/Player.h"

namespace {

// Two scenarios in Level1 joined by one stored setting: touching the marker sets its key to 1, and
// a scene load that finds the key set starts the hero where the marker hangs. The first test earns
// the setting by walking, then reloads; the second writes it before loading and kills the hero
// during the drop.
TEST(Level1Checkpoint, ReachedOnceTheNextRunStartsAtTheMarker) {
    testing_support::TestWorld t{testing_support::GameAssets()};
    t.UsePhysics();
    t.world.LoadSceneNow("Level1");
    t.Frames(30);
    player::Player* hero = player::Player::Instance();
    level::SavePosition* marker = level::SavePosition::Instance();
    ASSERT_TRUE(hero && marker);
    const std::string key = marker->checkPositionGenerator;
    EXPECT_EQ(key, "CheckpointLevel1");
    // Taken before the marker drops, because the drop and the next start are both measured from
    // this position.
    const host::Vec3 hanging = marker->gameObject->Position();
    EXPECT_FALSE(host::Settings::HasKey(key));

    // Walk back to it from the spikes.
    hero->gameObject->SetPosition(host::Vec2{hanging.x + 1.5f, 0.76f});
    t.Play("0 hold left\n20 release left", 50);
    EXPECT_EQ(host::Settings::GetInt(key), 1);
    EXPECT_LT(marker->gameObject->Position().y, hanging.y - 2.5f);
    EXPECT_EQ(marker->gameObject->GetComponent<host::Animator>()->CurrentStateName(), "Up");

    t.world.LoadSceneNow("Level1");
    hero = player::Player::Instance();
    // No frame has run since the load, so exact equality holds; after the 60-frame fall x gets a
    // tolerance.
    EXPECT_EQ(hero->gameObject->Position().x, hanging.x);
    EXPECT_EQ(hero->gameObject->Position().y, hanging.y);
    t.Frames(60);
    EXPECT_NEAR(hero->gameObject->Position().x, hanging.x, 0.05f);
    EXPECT_TRUE(hero->CheckIsGround());
    EXPECT_EQ(hero->state, player::PlayState::Alive);
}

TEST(Level1Checkpoint, ADeathInTheFallFromTheMarkerComesBackAtTheMarkerNotAtTheLevelsStart) {
    testing_support::TestWorld t{testing_support::GameAssets()};
    t.UsePhysics();
    host::Settings::SetInt("CheckpointLevel1", 1);
    t.world.LoadSceneNow("Level1");
    player::Player* hero = player::Player::Instance();
    const host::Vec3 hanging = level::SavePosition::Instance()->gameObject->Position();
    t.Frames(3);
    ASSERT_FALSE(hero->CheckIsGround()) << "still falling from the marker";
    // A full maxHealth of damage kills in one call, and the state changes before another frame
    // runs.
    hero->theHealth->Decrease(hero->theHealth->maxHealth);
    ASSERT_EQ(hero->state, player::PlayState::Revival);
    // The 600-frame cap turns a revival that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 600 && hero->state != player::PlayState::Alive; ++i) t.Frames(1);
    ASSERT_EQ(hero->state, player::PlayState::Alive);
    EXPECT_NEAR(hero->gameObject->Position().x, hanging.x, 0.5f);
}

}  // namespace
