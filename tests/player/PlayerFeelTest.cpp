// The player's input flags against what is really held (taps inside one frame, keys and
// on-screen controls held through a death), and what the player sees and hears of a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "enemies/EnemyYard.h"
#include "foundation/Health.h"
#include "host/audio/Audio.h"
#include "host/physics/Body.h"
#include "host/ui/UiImage.h"
#include "host/view/SpriteRenderer.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

class PlayerFeel : public ::testing::Test {
  protected:
    testing_support::TestWorld t{testing_support::GameAssets()};
    player::Player* p = nullptr;

    void Load(const char* scene) {
        t.world.LoadSceneNow(scene);
        t.UsePhysics();
        p = player::Player::Instance();
        ASSERT_NE(p, nullptr);
        t.Frames(20);  // on the ground
    }
    float Vx() const { return p->theBody2D->Velocity().x; }
    bool Firing() const { return p->gunPlay && p->gunPlay->isFiring; }
    /// Empties the health, waits for the revival and a few frames after it, replaying `script` from the death on.
    void DieAndComeBack(const std::string& script) {
        p->theHealth->Decrease(p->theHealth->maxHealth);
        ASSERT_EQ(p->state, player::PlayState::Revival);
        t.Play(script, static_cast<int>(p->timeRevival * 60.0f) + 30);
        ASSERT_EQ(p->state, player::PlayState::Alive);
    }
};

TEST_F(PlayerFeel, APressAndReleaseInOneFrameActsOnceAndLetsGo) {
    Load("Playground");
    float x0 = p->gameObject->Position().x;
    t.Play("60 hold left\n60 release left", 180);
    EXPECT_FALSE(p->isLeft);
    EXPECT_NEAR(Vx(), 0.0f, 0.5f) << "the hero runs on with nothing held";
    EXPECT_LT(p->gameObject->Position().x, x0) << "the tap itself still moves the hero";
    EXPECT_GT(p->gameObject->Position().x, x0 - 1.0f);

    t.Play("60 hold space\n60 release space", 120);
    EXPECT_FALSE(Firing()) << "the gun stops when the key is let go";
    // A tap that spans frames is still a press then a release.
    t.Play("0 tap right", 60);
    EXPECT_FALSE(p->isRight);
}

TEST_F(PlayerFeel, AfterARevivalTheFlagsFollowWhatIsHeld) {
    Load("PlayerLives");
    // Held on the keyboard through the death: the hero runs again without a new press.
    t.Play("0 hold right\n0 hold space", 5);
    DieAndComeBack("");
    EXPECT_TRUE(p->isRight);
    EXPECT_GT(Vx(), 0.5f * p->speed);
    EXPECT_TRUE(Firing());

    // Let go while dead: nothing is left held afterwards.
    DieAndComeBack("10 release right\n10 release space");
    EXPECT_FALSE(p->isRight);
    EXPECT_FALSE(Firing());

    // The on-screen left button held through a death, as a thumb would.
    t.Play("0 press ButtonLeft", 5);
    DieAndComeBack("");
    EXPECT_TRUE(p->isLeft);
    EXPECT_LT(Vx(), -0.5f * p->speed);
    t.Play("0 release ButtonLeft", 5);
    EXPECT_FALSE(p->isLeft);
}

TEST_F(PlayerFeel, AHitTheHeroSurvivesIsHeardSeenAndShownInTheHealthBar) {
    Load("PlayerLives");
    host::Audio::ClearHistory();
    auto* look = p->gameObject->GetComponent<host::SpriteRenderer>();
    host::GameObject* bar = t.world.Find("LevelUI/HUD/HealthBar/Fill");
    ASSERT_NE(bar, nullptr);
    auto* fill = bar->GetComponent<host::UiImage>();
    t.Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);

    p->theHealth->Decrease(p->theHealth->maxHealth * 0.25f);
    t.Frames(1);
    EXPECT_EQ(host::Audio::CountPlayed("player_hurt"), 1);
    EXPECT_LT(look->color.g, 0.9f) << "the hero flashes";
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    t.Frames(30);
    EXPECT_FLOAT_EQ(look->color.g, 1.0f) << "and looks itself again half a second later";

    // The hit that takes the life has its own sound; the bar stays empty until the hero is back.
    p->theHealth->Decrease(p->theHealth->maxHealth);
    t.Frames(1);
    EXPECT_EQ(host::Audio::CountPlayed("player_hurt"), 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    t.Frames(static_cast<int>(p->timeRevival * 60.0f) + 10);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);

    // The kill zones a fall passes through cost health without a sound, as the fall's death has none.
    p->checkFalling = true;
    p->theHealth->Decrease(p->theHealth->maxHealth * 0.25f);
    EXPECT_EQ(host::Audio::CountPlayed("player_hurt"), 1);
}

TEST(PlayerOnEnemies, AHeroThatLandsOnAnEnemySlidesOffItInsteadOfStandingThere) {
    struct Case {
        const char* name;
        const char* templ;
        float enemyY;
        float wallX;  ///< a wall's centre left of the enemy, 0 for none
        float heroX;
        bool holdLeft;  ///< the player keeps pushing towards the wall
    };
    const Case cases[] = {
        {"open ground", "MeleeCrawlerGreen", 0.46f, 0.0f, -10.15f, false},
        // Just left of its middle: the first slide goes into the wall and turns.
        {"a wall on the side it slides to first", "MeleeCrawlerGreen", 0.46f, -11.05f, -10.15f, false},
        // The arena's gate: a gunner under the hero, the hero pressed against the gate.
        {"wedged against a gate, pushing into it", "ShooterIdleBlue", 0.71f, -10.9f, -9.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies_test::EnemyYard y;
        std::string objects =
            enemies_test::EnemyYard::Enemy("Enemy", c.templ, -10.0f, c.enemyY, R"({"type": "EnemyMelee", "speed": 0})");
        if (std::string(c.templ) != "MeleeCrawlerGreen")
            objects = enemies_test::EnemyYard::Enemy("Enemy", c.templ, -10.0f, c.enemyY,
                                                     R"({"type": "EnemyShoot", "timeDelayFiring": 100})");
        if (c.wallX != 0.0f)
            objects += R"(, {"name": "Wall", "tag": "Platform5", "layer": "Platform", "position": [)" +
                       std::to_string(c.wallX) + R"(, 3], "components": [{"type": "BoxCollider", "size": [0.5, 6]}]})";
        y.Load(objects, -20.0f);
        y.Frames(10);
        y.PlaceHero(c.heroX, 2.6f);
        y.hero->isLeft = c.holdLeft;
        y.Frames(90);
        const float enemyX = y.Get<enemies::EnemyManager>("Enemy")->gameObject->Position().x;
        EXPECT_GT(std::fabs(y.hero->gameObject->Position().x - enemyX), 0.7f) << "still on top of it";
        EXPECT_TRUE(y.hero->CheckIsGround());
        if (c.wallX != 0.0f) {
            EXPECT_GT(y.hero->gameObject->Position().x, enemyX) << "came off on the side away from the wall";
        }
        EXPECT_GT(y.hero->theHealth->damage, 0.0f) << "touching an enemy hurts";
    }
}

}  // namespace
