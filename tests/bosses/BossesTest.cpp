// The bosses on the game's own templates, in a flat yard with the level pool, the player and the
// level's interface: boss health and its bar, one death that completes the level, the first boss's
// aim and skills, boss bullets, the guns' keys, and the third boss's rockets and escorts.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/BossCamera.h"
#include "bosses/BulletBoss.h"
#include "bosses/GunBoss.h"
#include "bosses/HealthBoss.h"
#include "enemies/EnemyShoot.h"
#include "enemies/EnemyYard.h"
#include "foundation/Health.h"
#include "foundation/SavedProgress.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/physics/Body.h"
#include "host/scene/Assets.h"
#include "host/store/Settings.h"
#include "host/view/Camera.h"
#include "host/view/SpriteRenderer.h"
#include "level/GameManager.h"
#include "player/FollowPlayer.h"
#include "player/Player.h"

namespace {

using enemies_test::EnemyYard;
using foundation::kSlotBoss3Bullet;
using foundation::kSlotBossBullet;
using foundation::kSlotExplosion;

/// The yard with the level's interface (for the completion) and one boss template placed at x 10.
class BossYard : public ::testing::Test {
  protected:
    // `overrides` is the inside of a JSON array: one or more component objects separated by
    // commas, without the brackets. Tests that pass "timeDelaySkill": 1000 keep the boss from
    // choosing a skill by itself during their few seconds of game time, so they can start attacks
    // by hand or look at health undisturbed.
    void LoadBoss(const std::string& templ, const std::string& overrides = "", float heroX = -20.0f) {
        std::string objects = R"({"name": "LevelUI", "template": "LevelUI", "components": [)"
                              R"({"type": "GameManager", "nameNextLevelUnlock": "UnlockNext"}]})";
        // The leading comma joins this object to LevelUI in the same list. Its closing brace waits
        // until the optional components have been added.
        objects += R"(, {"name": "Boss", "template": ")" + templ + R"(", "position": [10, 2.5])";
        if (!overrides.empty()) objects += R"(, "components": [)" + overrides + "]";
        objects += "}";
        yard.Load(objects, heroX);
        yard.Frames(1);
    }
    // Searches by name on every call, so the result is null once a dead boss has left the world.
    // After another LoadBoss in the same test, take a new pointer, because an old one belongs to
    // the scene before.
    template <class T>
    T* Boss() const {
        host::GameObject* o = yard.tw.world.Find("Boss");
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Guns are children of the boss, hence the path. The result is null after the gun has been
    // shot off and a frame has removed it.
    bosses::GunBoss* Gun(const std::string& name) const {
        host::GameObject* o = yard.tw.world.Find("Boss/" + name);
        return o ? o->GetComponent<bosses::GunBoss>() : nullptr;
    }
    /// Brings a HealthBoss to empty in one hit.
    static void Empty(bosses::HealthBoss* h) { h->Decrease(h->maxHealth - h->damage); }
    // Counts the slot's objects in use at this moment, not those ever fired: a bullet that has hit
    // something is switched off and drops out of the count.
    size_t CountActive(int slot) const { return yard.Active(slot).size(); }

    EnemyYard yard;
};

// ---- boss health ----------------------------------------------------------------------------

TEST_F(BossYard, HitsOfThirtyOnAHundredShrinkTheBarAndFlashThenTheFourthKillsOnce) {
    LoadBoss("Boss1", R"({"type": "HealthBoss", "maxHealth": 100}, {"type": "Boss1", "timeDelaySkill": 1000})");
    auto* boss = Boss<bosses::Boss1>();
    auto* health = Boss<bosses::HealthBoss>();
    ASSERT_NE(boss, nullptr);
    host::GameObject* fill = health->valueHealth.Get();
    ASSERT_NE(fill, nullptr);
    auto* sprite = boss->gameObject->GetComponent<host::SpriteRenderer>();
    // The fill's x scale is the share of health left: 100 - 30 = 70 gives 0.7, then 0.4 and 0.1.
    // The tint is read before a frame runs, because the hit itself sets it, while the bar is read
    // after one.
    for (float left : {0.7f, 0.4f, 0.1f}) {
        health->Decrease(30);
        EXPECT_NEAR(sprite->color.a, 230.0f / 255.0f, 1e-4) << "a hit the boss survives flashes it";
        yard.Frames(1);
        EXPECT_NEAR(fill->LocalScale().x, left, 1e-4);
        yard.Frames(10);  // the flash is over after 0.1 s of game time
        EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    }
    // Only 10 of the 100 is left, so this hit of 30 empties the boss. The explosion and the
    // completion are checked before the next frame, so both must happen inside the call; the boss
    // object itself is gone a frame later.
    health->Decrease(30);
    health->Decrease(30);  // a second emptying hit in the same frame
    EXPECT_EQ(CountActive(kSlotExplosion), 1u);
    EXPECT_TRUE(level::GameManager::Instance()->LevelComplete());
    yard.Frames(1);
    EXPECT_EQ(yard.tw.world.Find("Boss"), nullptr);
}

TEST_F(BossYard, WithFlashesSwitchedOffAHitLeavesBossAndHeroUntinted) {
    // The camera's shake is a switch of its own: switching it off leaves the flashes.
    foundation::SavedProgress::SetCameraShake(false);
    // Saved switches outlive the scene, so the test turns both back on before it ends.
    foundation::SavedProgress::SetFlashes(false);
    LoadBoss("Boss1", R"({"type": "HealthBoss", "maxHealth": 100}, {"type": "Boss1", "timeDelaySkill": 1000})");
    auto* boss = Boss<bosses::Boss1>();
    Boss<bosses::HealthBoss>()->Decrease(30);
    EXPECT_FLOAT_EQ(boss->gameObject->GetComponent<host::SpriteRenderer>()->color.a, 1.0f);
    player::Player* hero = player::Player::Instance();
    ASSERT_NE(hero, nullptr);
    hero->theHealth->Decrease(10);
    yard.Frames(1);
    EXPECT_FLOAT_EQ(hero->gameObject->GetComponent<host::SpriteRenderer>()->color.g, 1.0f);

    // The boss is already loaded when the switch goes back on, and the next hit must flash. The
    // switch therefore has to be read at each hit, not remembered from the load.
    foundation::SavedProgress::SetFlashes(true);
    Boss<bosses::HealthBoss>()->Decrease(30);
    EXPECT_LT(boss->gameObject->GetComponent<host::SpriteRenderer>()->color.a, 1.0f);
    foundation::SavedProgress::SetCameraShake(true);
}

TEST_F(BossYard, AHitBeyondFullHealthKillsWithoutAFlash) {
    LoadBoss("Boss1", R"({"type": "HealthBoss", "maxHealth": 100}, {"type": "Boss1", "timeDelaySkill": 1000})");
    auto* health = Boss<bosses::HealthBoss>();
    int flashes = 0, deaths = 0;
    // These are assigned, so the counters take the place of the callbacks the boss had. One hit
    // must reach exactly one of the two: OnDecreased when health is left, OnEmpty when none is.
    health->OnDecreased = [&] { ++flashes; };
    health->OnEmpty = [&] { ++deaths; };
    health->Decrease(150);
    EXPECT_EQ(flashes, 0);
    EXPECT_EQ(deaths, 1);
    // `damage` is the health lost so far, so what remains is maxHealth - damage. Emptying sets it
    // back to 0; it does not stay at 100 or run on to 150.
    EXPECT_FLOAT_EQ(health->damage, 0.0f);
}

TEST(HealthBossData, AFullHealthOfZeroIsRefusedAtLoad) {
    testing_support::TestWorld t(testing_support::GameAssets());
    try {
        // The bar shows health as a share of maxHealth, which has no meaning for a full health of
        // 0. The load must stop with a LoadError naming the field; reaching FAIL means the scene
        // was accepted.
        t.Load(R"({"objects": [{"name": "Gun", "components": [{"type": "HealthBoss", "maxHealth": 0}]}]})");
        FAIL() << "the scene loaded";
    } catch (const host::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("maxHealth must be above 0"), std::string::npos) << e.what();
    }
}

// ---- completion -----------------------------------------------------------------------------

TEST_F(BossYard, TheBossFallingUnlocksTheNextLevelAndShowsThePanelHalfASecondLater) {
    LoadBoss("Boss1", R"({"type": "Boss1", "timeDelaySkill": 1000})");
    auto* manager = level::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    Empty(Boss<bosses::HealthBoss>());
    // Read before any frame has run: the unlock is stored in the same call that empties the boss,
    // and does not wait for the panel.
    EXPECT_EQ(host::Settings::GetInt("UnlockNext"), 1);
    // At 60 frames a second, 25 frames are about 0.42 s, short of the half second, and the 10
    // after them bring it to about 0.58 s, just past it.
    yard.Frames(25);
    EXPECT_FALSE(manager->panelComplete->ActiveSelf());
    yard.Frames(10);
    EXPECT_TRUE(manager->panelComplete->ActiveSelf());
}

// ---- the first boss -------------------------------------------------------------------------

TEST(Boss1Aim, TargetAnglesPointTheGunAtThePlayer) {
    struct Case {
        host::Vec2 d;
        float angle;
    };
    // Starting from left, each quarter turn counterclockwise adds 90: left is -20, down 70, right
    // 160 and up 250. The next quarter would give 340, which is left again, so the seam where the
    // angle jumps by 360 lies at straight left.
    for (Case c : {Case{{-1, 0}, -20}, Case{{0, -1}, 70}, Case{{0, 1}, 250}, Case{{1, 0}, 160}})
        EXPECT_NEAR(bosses::Boss1::TargetAngle(c.d), c.angle, 1e-3) << c.d.x << "," << c.d.y;
}

TEST(Boss1Aim, TheTurnTakesTheShortWayThroughTheSeam) {
    float a = 330.0f;
    // Each call turns by 5 degrees. From 335 the step reaches 340, which becomes -20, and the same
    // call steps once more to -15, so the call that meets the seam covers 10 degrees. The repeated
    // 0 shows that the gun rests once it is on target.
    for (float expected : {335.0f, -15.0f, -10.0f, -5.0f, 0.0f, 0.0f}) {
        a = bosses::Boss1::Turn(a, 0.0f);
        EXPECT_FLOAT_EQ(a, expected);
    }
    // From -15 to 300 is 315 degrees upwards but 45 downwards through the seam, so the turn must
    // go down.
    EXPECT_FLOAT_EQ(bosses::Boss1::Turn(-15.0f, 300.0f), 340.0f - 5.0f + 5.0f - 5.0f);  // -15 → -20 → 340 → 335
}

TEST_F(BossYard, EachSkillFiresItsExactNumberOfShotsAndTheGunHoldsMeanwhile) {
    struct Case {
        int skill;
        size_t shots;
    };
    for (Case c : {Case{1, 4}, Case{2, 6}, Case{3, 10}}) {
        LoadBoss("Boss1", R"({"type": "Boss1", "timeDelaySkill": 1000})");
        auto* boss = Boss<bosses::Boss1>();
        yard.PlaceHero(4.0f);
        yard.Frames(30);
        // The routine is started directly, without the skill clock that would normally raise this
        // flag. The aim holds while the flag is up, and the routine must lower it after its last
        // shot.
        boss->isFiring = true;
        boss->StartRoutine(c.skill == 1 ? boss->Firing1() : c.skill == 2 ? boss->Firing2() : boss->Firing3());
        const float held = boss->currentAngle;
        // The player moves away, out of reach of every shot; the aim must not follow while the skill runs.
        yard.PlaceHero(-35.0f);
        yard.Frames(20);
        EXPECT_FLOAT_EQ(boss->currentAngle, held) << "skill " << c.skill;
        // With the 20 frames before, this makes 200 frames, about 3.3 s. That is below the 5 s a
        // shot lives, so none has run out and the count equals the number fired.
        yard.Frames(180);  // every routine is over; the first shots still fly (5 s life)
        EXPECT_FALSE(boss->isFiring) << "skill " << c.skill;
        EXPECT_EQ(CountActive(kSlotBossBullet), c.shots) << "skill " << c.skill;
        yard.Frames(2);
        EXPECT_NE(boss->currentAngle, held) << "the aim resumes after the last shot, skill " << c.skill;
    }
}

TEST_F(BossYard, TheSkillClockChoosesAChargesAndTheRoutineFollows) {
    LoadBoss("Boss1", R"({"type": "Boss1", "timeDelaySkill": 0.5, "timeDelayFiringDefault": 0.25})");
    auto* boss = Boss<bosses::Boss1>();
    // The delay of 0.5 s is 30 frames; 40 leaves some room. Stepping one frame at a time stops the
    // loop on the frame of the choice, so the charge below is timed from its beginning.
    for (int i = 0; i < 40 && !boss->isFiring; ++i) yard.Frames(1);
    ASSERT_TRUE(boss->isFiring);
    EXPECT_TRUE(boss->effectFiring->ActiveSelf());
    EXPECT_GE(boss->indexSkill, 1);
    EXPECT_LE(boss->indexSkill, 3);
    // The charge of 0.25 s is 15 frames, so 16 are enough to see it end. The flag of the chosen
    // skill must be down again by then, or the same choice could start its routine twice.
    yard.Frames(16);
    EXPECT_FALSE(boss->effectFiring->ActiveSelf()) << "charged";
    EXPECT_FALSE(boss->isFiring1 || boss->isFiring2 || boss->isFiring3);
    yard.Frames(20);
    EXPECT_GT(CountActive(kSlotBossBullet), 0u);
}

// A boss half off the screen (coming in, or left behind) chooses no attack: a player sees what
// shoots at them. Once all of it is on the screen, the first skill comes at once.
TEST_F(BossYard, NoSkillIsChosenUntilTheWholeBossIsOnTheScreen) {
    yard.Load(
        R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [{"type": "Camera"}]},)"
        R"( {"name": "LevelUI", "template": "LevelUI"}, {"name": "Boss", "template": "Boss1",)"
        R"( "position": [10, 2.5], "components": [{"type": "Boss1", "timeDelaySkill": 0.5}]})");
    auto* boss = Boss<bosses::Boss1>();
    host::GameObject* camera = yard.tw.world.Find("Main Camera");
    host::WorldRect body;
    ASSERT_TRUE(boss->gameObject->GetComponent<host::SpriteRenderer>()->Bounds(body));
    // Makes sure the boss is partly in view. Were it wholly outside, the test would say nothing
    // about a boss that is half visible.
    ASSERT_LT(body.minX, camera->GetComponent<host::Camera>()->ViewRect().maxX) << "half of it shows";
    // Two seconds, four times the skill delay: the clock has long run out and the view alone holds
    // the attack back. That is why two frames are enough once the camera has moved.
    yard.Frames(120);
    EXPECT_FALSE(boss->isFiring);
    EXPECT_EQ(CountActive(kSlotBossBullet), 0u);
    camera->SetPosition({6.0f, 2.0f, -10.0f});
    yard.Frames(2);
    EXPECT_TRUE(boss->isFiring) << "in sight: the first skill at once";
}

// ---- boss bullets ---------------------------------------------------------------------------

TEST_F(BossYard, EveryShotFliesAtItsOwnSpeedWhateverTheBulletDidBefore) {
    LoadBoss("Boss1", R"({"type": "Boss1", "timeDelaySkill": 1000})");
    bosses::BulletBoss* b = bosses::BulletBoss::Fire(kSlotBossBullet, {0, 5, 0}, 1, {1.5f, 0.0f});
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->gameObject->Position().z, -5.0f);
    // Set after Fire and still obeyed, so the velocity is worked out from `speed` in a later step.
    // The direction is not brought to length 1: 10 * 1.5 = 15.
    b->speed = 10.0f;
    yard.Frames(2);
    EXPECT_NEAR(b->theBody2D->Velocity().x, 15.0f, 1e-3) << "speed 10 along a direction 1.5 long";
    // Returned by a hit with a changed speed: the next shot from it starts again at speedDefault.
    b->speed = 99.0f;
    b->gameObject->SetActive(false);
    bosses::BulletBoss* again = bosses::BulletBoss::Fire(kSlotBossBullet, {0, 5, 0}, 1, {1.0f, 0.0f});
    // The pool must hand out the very same bullet again, otherwise the speed check below would
    // pass without testing any reuse.
    ASSERT_EQ(again, b);
    EXPECT_FLOAT_EQ(again->speed, again->speedDefault);
}

TEST_F(BossYard, AShieldedPlayerIsNotHurtButTheBulletIsGoneAndAnUnshieldedOneIs) {
    LoadBoss("Boss1", R"({"type": "Boss1", "timeDelaySkill": 1000})");
    yard.PlaceHero(0.0f);
    yard.Frames(5);
    for (bool shielded : {true, false}) {
        // A shield of 5 s outlasts the 60 frames the bullet is given. The second pass sets it to 0
        // outright, since most of the first pass's time would still be left.
        yard.hero->timeShied = shielded ? 5.0f : 0.0f;
        const float before = yard.hero->theHealth->damage;
        bosses::BulletBoss* b = bosses::BulletBoss::Fire(kSlotBossBullet, {3, 0.8f, 0}, 1, {-1.0f, 0.0f});
        for (int i = 0; i < 60 && b->gameObject->ActiveSelf(); ++i) yard.Frames(1);
        EXPECT_FALSE(b->gameObject->ActiveSelf()) << "shielded " << shielded;
        EXPECT_FLOAT_EQ(yard.hero->theHealth->damage - before, shielded ? 0.0f : b->damage) << "shielded " << shielded;
    }
}

// ---- the gun bosses -------------------------------------------------------------------------

TEST_F(BossYard, ShootingOffGunsRemovesTheirKeysAndAPairsKeyGoesWithItsSecondHalf) {
    LoadBoss("Boss2", R"({"type": "Boss2", "timeDelaySkill": 1000})");
    auto* boss = Boss<bosses::Boss2>();
    using List = std::vector<std::string>;
    EXPECT_EQ(boss->listIndexGunBoss2, (List{"2_1", "2_2", "2_3"}));
    // Gun2_21 and Gun2_22 share the key 2_2. With one of them gone the key must stay, so that the
    // other can still be chosen.
    Empty(Gun("Gun2_21")->health.Get());
    yard.Frames(1);
    EXPECT_EQ(boss->listIndexGunBoss2, (List{"2_1", "2_2", "2_3"}));
    EXPECT_EQ(yard.tw.world.Find("Boss/Gun2_21"), nullptr);
    Empty(Gun("Gun2_22")->health.Get());
    Empty(Gun("Gun2_1")->health.Get());
    yard.Frames(1);
    EXPECT_EQ(boss->listIndexGunBoss2, (List{"2_3"}));
    EXPECT_FALSE(level::GameManager::Instance()->LevelComplete()) << "guns never complete the level";
}

TEST_F(BossYard, EveryGunShowsItsOwnHealthOnABarOfItsOwnTheSameSizeOnEveryGun) {
    const struct {
        const char* boss;
        std::vector<const char*> guns;
    } kBosses[] = {{"Boss2", {"Gun2_1", "Gun2_21", "Gun2_22", "Gun2_3"}}, {"Boss3", {"GunBos3_1", "GunBos3_2"}}};
    for (const auto& b : kBosses) {
        SCOPED_TRACE(b.boss);
        LoadBoss(b.boss, std::string(R"({"type": ")") + b.boss + R"(", "timeDelaySkill": 1000})");
        host::GameObject* hit = nullptr;
        for (const char* name : b.guns) {
            SCOPED_TRACE(name);
            bosses::HealthBoss* h = Gun(name)->health.Get();
            ASSERT_NE(h->valueHealth.Get(), nullptr) << "no bar";
            EXPECT_TRUE(h->valueHealth->ActiveInHierarchy());
            EXPECT_NE(h->valueHealth.Get(), Boss<bosses::HealthBoss>()->valueHealth.Get());
            // Guns of different scales carry bars of one size, smaller than the boss's own.
            EXPECT_NEAR(h->valueHealth->LossyScale().x,
                        yard.tw.world.Find(std::string("Boss/") + b.guns[0] + "/Bar/Fill")->LossyScale().x, 1e-4f);
            EXPECT_LT(h->valueHealth->LossyScale().x, Boss<bosses::HealthBoss>()->valueHealth->LossyScale().x);
            if (!hit) hit = Gun(name)->gameObject;
        }
        // Half the first gun's health: its bar at half, the boss's and the other guns' full.
        bosses::HealthBoss* first = hit->GetComponent<bosses::HealthBoss>();
        // The boss and each gun have a HealthBoss of their own, so this hit must move one bar and
        // leave the rest full. LocalScale gives the share of health; LossyScale above also takes
        // in the parents' scales and so compares sizes on screen.
        first->Decrease(first->maxHealth * 0.5f);
        yard.Frames(1);
        EXPECT_NEAR(first->valueHealth->LocalScale().x, 0.5f, 1e-4f);
        EXPECT_NEAR(Boss<bosses::HealthBoss>()->valueHealth->LocalScale().x, 1.0f, 1e-4f);
        for (size_t i = 1; i < b.guns.size(); ++i)
            EXPECT_NEAR(Gun(b.guns[i])->health->valueHealth->LocalScale().x, 1.0f, 1e-4f) << b.guns[i];
        // The bar goes with its gun.
        Empty(first);
        yard.Frames(1);
        EXPECT_EQ(yard.tw.world.Find(std::string("Boss/") + b.guns[0] + "/Bar"), nullptr);
    }
}

TEST_F(BossYard, BothHalvesOfAPairDyingInOneFrameStillRemoveTheKey) {
    LoadBoss("Boss3", R"({"type": "Boss3", "timeDelaySkill": 1000})");
    auto* boss = Boss<bosses::Boss3>();
    bosses::HealthBoss* a = Gun("GunBos3_1")->health.Get();
    bosses::HealthBoss* b = Gun("GunBos3_2")->health.Get();
    Empty(a);
    Empty(a);  // a second emptying hit: the gun dies once
    Empty(b);
    // No frame has run since the first gun died, so neither gun object need have left the world
    // yet. Removing the key must therefore depend on the guns' deaths, not on whether their
    // objects can still be found.
    EXPECT_EQ(boss->listIndexGunBoss3, (std::vector<std::string>{"3_1"}));
    EXPECT_EQ(CountActive(kSlotExplosion), 2u);
}

TEST_F(BossYard, ASingleKeyIsChosenWithoutARandomDrawAndNoKeyMeansNoAttack) {
    LoadBoss("Boss2", R"({"type": "Boss2", "timeDelaySkill": 1, "listIndexGunBoss2": ["2_3"]})");
    auto* boss = Boss<bosses::Boss2>();
    // Puts the skill clock past due, so that a single physics step makes the choice. Calling the
    // step directly keeps the rest of the world from drawing random numbers between the seed and
    // the check.
    boss->timeCurrentSkill = -10.0f;
    host::Random::Seed(7);
    boss->OnPhysicsStep();
    // If the choice had drawn a number, this would be the second one after seed 7 and would differ
    // from the first one drawn below.
    const uint32_t next = host::Random::NextBits();
    host::Random::Seed(7);
    EXPECT_EQ(next, host::Random::NextBits()) << "the choice drew a number";
    EXPECT_TRUE(Gun("Gun2_3")->isFiring);

    Gun("Gun2_3")->isFiring = false;
    boss->listIndexGunBoss2.clear();
    boss->timeCurrentSkill = -10.0f;
    boss->OnPhysicsStep();
    // With no key left the step gives up before it restarts the clock, so the time stays exactly
    // where the test put it.
    EXPECT_FLOAT_EQ(boss->timeCurrentSkill, -10.0f);
    for (const char* g : {"Gun2_1", "Gun2_21", "Gun2_22", "Gun2_3"}) EXPECT_FALSE(Gun(g)->isFiring) << g;
}

TEST_F(BossYard, TheSpreadGunFiresFourVolleysOfThreeAndTheBurstFourShotsLeft) {
    LoadBoss("Boss2", R"({"type": "Boss2", "timeDelaySkill": 1000})");
    auto* boss = Boss<bosses::Boss2>();
    // Raised by hand in place of the random choice; the boss's own steps then run the charge and
    // the volleys.
    boss->isGunBoss2_1 = true;
    // Four waits of 0.5 s take 120 of the 130 frames and the rest is slack. Four volleys of three
    // make the 12 shots, which must still be flying when they are counted.
    yard.Frames(60 + 130);  // the charge, then four waits of 0.5 s
    EXPECT_EQ(CountActive(kSlotBossBullet), 12u);
    EXPECT_FLOAT_EQ(boss->currentAngle, -50.0f);

    // Clears the spread's shots away so that the next count holds the burst alone. The burst's
    // routine is started on the gun itself and needs no choice or charge by the boss.
    for (host::GameObject* o : yard.Active(kSlotBossBullet)) o->SetActive(false);
    Gun("Gun2_3")->StartRoutine(Gun("Gun2_3")->FiringIE3());
    yard.Frames(40);
    std::vector<host::GameObject*> shots = yard.Active(kSlotBossBullet);
    ASSERT_EQ(shots.size(), 4u);
    for (host::GameObject* o : shots) {
        host::Vec2 v = o->GetComponent<host::Body>()->Velocity();
        EXPECT_NEAR(v.x, -14.0f, 1e-3);
        EXPECT_NEAR(v.y, 0.0f, 1e-3);
    }
}

TEST_F(BossYard, TheWarheadBringsTwoEscortsFiresRocketsNoseFirstAndFallsWithTheEscortsAlive) {
    LoadBoss("Boss3", R"({"type": "Boss3", "timeDelaySkill": 1000})", 0.0f);
    auto* boss = Boss<bosses::Boss3>();
    size_t escorts = 0;
    for (host::Component* c : yard.tw.world.AllComponents()) escorts += dynamic_cast<enemies::EnemyShoot*>(c) ? 1 : 0;
    EXPECT_EQ(escorts, 2u);
    EXPECT_TRUE(yard.hero->listEnemy.empty()) << "escorts are not the player's to count";

    boss->Firing();
    yard.Frames(3);
    std::vector<host::GameObject*> rockets = yard.Active(kSlotBoss3Bullet);
    ASSERT_EQ(rockets.size(), 1u);
    host::GameObject* rocket = rockets[0];
    const host::Vec2 v = rocket->GetComponent<host::Body>()->Velocity();
    EXPECT_NEAR(std::hypot(v.x, v.y), 10.0f, 1e-3);
    // Where the picture's nose points: its art's +x, or −x when the template flips it.
    const bool flipped = rocket->GetComponent<host::SpriteRenderer>()->flipX;
    const float r = rocket->Rotation() * 3.14159265f / 180.0f;
    const host::Vec2 nose = host::Vec2{std::cos(r), std::sin(r)} * (flipped ? -1.0f : 1.0f);
    // The nose has length 1 and the velocity length 10, so the dot product divided by 10 is the
    // cosine of the angle between them. Above 0.999 means the rocket points within about 2.6
    // degrees of its flight.
    EXPECT_GT((nose.x * v.x + nose.y * v.y) / 10.0f, 0.999f);

    Empty(boss->health.Get());
    yard.Frames(5);
    EXPECT_TRUE(level::GameManager::Instance()->LevelComplete());
    // Counted afresh, this time with active components alone, so an escort that was switched off
    // along with the boss would be missed.
    escorts = 0;
    for (host::Component* c : yard.tw.world.AllComponents())
        escorts += dynamic_cast<enemies::EnemyShoot*>(c) && c->IsActiveAndEnabled() ? 1 : 0;
    EXPECT_EQ(escorts, 2u);
}

TEST_F(BossYard, TheWarheadLogsItsChoiceAndAnEmptyKeyListChoosesNothing) {
    LoadBoss("Boss3", R"({"type": "Boss3", "timeDelaySkill": 0.2, "listIndexGunBoss3": []})");
    // One second, five times the delay of 0.2 s, so a choice would have come if the empty list
    // allowed one.
    yard.Frames(60);
    EXPECT_FALSE(Boss<bosses::Boss3>()->isFiring);
    EXPECT_EQ(CountActive(kSlotBoss3Bullet), 0u);

    LoadBoss("Boss3", R"({"type": "Boss3", "timeDelaySkill": 0.2, "listIndexGunBoss3": ["3_1"]})");
    // Emptied after the load, so that the last line can only come from the frames that follow. 15
    // frames are 0.25 s, enough for one delay of 0.2 s.
    host::Log::Clear();
    yard.Frames(15);
    ASSERT_FALSE(host::Log::Lines().empty());
    EXPECT_EQ(host::Log::Lines().back(), "3_1");
    EXPECT_TRUE(Boss<bosses::Boss3>()->isFiring);
}

}  // namespace

namespace {

TEST(BossCameraHold, TheViewLooksAheadToTheBossWithinReachOfTheHeroAndTheLevel) {
    // The view wants its right edge edgeMargin beyond the boss, but may not move further from the
    // hero than halfWidth - heroMargin. For hero 42 and half width 6.2 the boss asks for 51.4 +
    // 0.6 - 6.2 = 45.8 and the hero allows 42 + 5 = 47, so 45.8 is held. For hero 40 the limit is
    // 45, and 45 is held.
    bosses::BossCamera hold;  // edgeMargin 0.6, heroMargin 1.2, no level limits
    struct Case {
        // The reach works both ways: a hero at 55, past the boss, pulls the view to 55 - 5 = 50.
        // At half width 1.0 the reach would be 1.0 - 1.2, below zero, so it counts as none and the
        // view stays on the hero at 44.
        float hero, bossRight, halfWidth, held;
    };
    // A wide screen, a 4:3 one (less look-ahead, the boss's end nearer the edge) and one too
    // narrow to look ahead at all.
    for (Case c : {Case{42, 51.4f, 6.2f, 45.8f}, Case{40, 51.4f, 6.2f, 45}, Case{32, 51.4f, 6.2f, 37},
                   Case{48, 51.4f, 6.2f, 45.8f}, Case{55, 51.4f, 6.2f, 50}, Case{42, 51.4f, 4.6f, 45.4f},
                   Case{45, 51.4f, 4.6f, 47.4f}, Case{44, 51.4f, 1.0f, 44}})
        EXPECT_FLOAT_EQ(hold.HeldX(c.hero, c.bossRight, c.halfWidth), c.held) << c.hero << " " << c.halfWidth;
}

// The view the hold comes to shows every boss whole, guns and bars included, with the hero in it,
// on a wide screen and on a 4:3 one (where a hold made for wide screens cut the Fortress's right
// side off, and so the Fortress never fought).
TEST_F(BossYard, TheHeldViewShowsTheWholeBossAndTheHeroOnEveryScreenShape) {
    struct Shape {
        int w, h;
    };
    // With orthographicSize 3.5 these shapes give half widths of about 6.2 and 4.7, close to the
    // wide and the 4:3 cases of the HeldX test.
    for (Shape shape : {Shape{1280, 720}, Shape{1024, 768}}) {
        for (const char* templ : {"Boss1", "Boss2", "Boss3"}) {
            SCOPED_TRACE(std::string(templ) + " " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
            host::Screen::SetSize(shape.w, shape.h);
            yard.Load(std::string(
                          R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],)"
                          R"( "components": [{"type": "Camera", "orthographicSize": 3.5}, {"type": "FollowPlayer"}]},)"
                          R"( {"name": "LevelUI", "template": "LevelUI"}, {"name": "Boss", "template": ")") +
                          templ + R"(", "position": [10, 2.5]})",
                      5.5f);
            // Two seconds for the camera to travel to the held view before it is measured.
            yard.Frames(120);
            auto* boss = yard.tw.world.Find("Boss")->GetComponent<bosses::BossManager>();
            host::WorldRect whole;
            ASSERT_TRUE(boss->Extent(whole));
            const host::WorldRect view = host::Camera::Main()->ViewRect();
            EXPECT_LE(view.minX, whole.minX);
            EXPECT_GE(view.maxX, whole.maxX) << "the boss's right end is off the screen";
            // Slightly less than the heroMargin of 1.2, which leaves room for a camera that has
            // not quite arrived.
            EXPECT_GE(yard.hero->gameObject->Position().x - view.minX, 1.0f) << "the hero at the screen's edge";
        }
    }
    // The screen size is shared by the whole process, so it is set back for the tests that follow.
    host::Screen::SetSize(1280, 720);
}

TEST_F(BossYard, TheCameraHoldsTheFightAndStaysOnItWhenTheBossFalls) {
    yard.Load(R"({"name": "Main Camera", "position": [0, 2, -10], "components": [{"type": "Camera"},)"
              R"( {"type": "FollowPlayer", "XMaxEnabled": true, "XMaxValue": 30}]},)"
              R"( {"name": "LevelUI", "template": "LevelUI"}, {"name": "Boss", "template": "Boss1",)"
              R"( "position": [10, 2.5], "components": [{"type": "Boss1", "timeDelaySkill": 1000}]})",
              4.0f);
    yard.Frames(3);
    auto* camera = player::FollowPlayer::Instance();
    // The scene sets no lower limit, so the hold must have switched this one on. It pins the
    // camera by giving both limits the same x, which also replaces the level's own upper limit of
    // 30.
    EXPECT_TRUE(camera->XMinEnabled);
    const float held = camera->XMinValue;
    EXPECT_FLOAT_EQ(camera->XMaxValue, held);
    EXPECT_GT(held, 4.0f) << "the view looks ahead of the hero towards the boss";
    Empty(Boss<bosses::HealthBoss>());
    yard.Frames(2);
    EXPECT_TRUE(camera->isCheckGameOver) << "the fall shakes the camera";
    // The boss object has gone by now, yet the limit must neither return to 30 nor move: the view
    // stays where the fight was.
    EXPECT_FLOAT_EQ(camera->XMaxValue, held);
}

}  // namespace
