// The gun and the player's bullets on the shooting range: shot intervals, gun-2 fans, the gun-3 burst,
// the gun-4 chain, contact rules, speeds, the arm poses and the silent gun during revival.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "enemies/EnemyManager.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "host/app/InputScript.h"
#include "host/core/Input.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Animator.h"
#include "host/scene/Assets.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/view/TextRenderer.h"
#include "objects/BoxController.h"
#include "player/Player.h"
#include "weapons/Bullet1.h"
#include "weapons/Bullet2.h"
#include "weapons/Bullet3.h"
#include "weapons/Bullet4.h"
#include "weapons/Bullet5.h"
#include "weapons/GunPlay.h"
#include "weapons/ListParamGun.h"

namespace {

using host::Vec2;
using host::Vec3;
using weapons::GunStyle;

// Drives the player's gun through the WeaponsRange scene, one physics step at a time, and checks
// what comes out of the object pool. SetUp finds the player, its gun and the pool; a test then
// clears the range, puts back the targets it wants, fires through Shoot or by holding isFiring,
// and reads bullets, enemies and pool slots. Slots 1 to 5 hold the bullets of the gun with that
// number, slot 19 the damage numbers. Bullets outlive the shot that made them, so a test that
// fires in rounds waits for the slot to empty in between.
constexpr float kStep = 1.0f / 60.0f;

class WeaponsRangeTest : public ::testing::Test {
  protected:
    // Must stay above `world`: members are initialised in the order they are declared, and the
    // reference binds to a part of `t`.
    testing_support::TestWorld t{testing_support::GameAssets()};
    host::World& world = t.world;
    player::Player* p = nullptr;
    weapons::GunPlay* gun = nullptr;
    foundation::ObjectPools* pool = nullptr;

    // Fixtures that override this have to call it first, since the pointers below are null until
    // the scene is loaded.
    void SetUp() override {
        world.LoadSceneNow("WeaponsRange");
        t.UsePhysics();
        p = world.FindFirstActive<player::Player>();
        ASSERT_NE(p, nullptr);
        std::vector<weapons::GunPlay*> guns;
        p->gameObject->GetComponentsInChildren(guns);
        // The range adds the gun to the player; a second one would fire every shot twice.
        ASSERT_EQ(guns.size(), 1u);
        gun = guns[0];
        pool = world.FindFirstActive<foundation::ObjectPools>();
        // Comes before the tests read Muzzle(), whose height they use to line up targets.
        Steps(20);  // the player settles on the ground
        // Refilled by hand so that the order is known, Enemy1 to Enemy5. The gun-4 tests replace
        // the list, because there the order decides which enemy is struck next.
        p->listEnemy.clear();
        for (int i = 1; i <= 5; ++i) p->listEnemy.push_back(Enemy(i));
    }
    /// Plays `frames` frames of recorded input whose frame numbers count from now.
    void Run(const std::string& script, int frames) { t.Play(script, frames); }
    /// Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        // The target is an absolute step count because a frame need not run exactly one physics
        // step. With the 0.05 s steps of the arm pose test, one step spans about three frames of
        // 1/60 s.
        uint64_t until = world.PhysicsStepCount() + static_cast<uint64_t>(n);
        while (world.PhysicsStepCount() < until) {
            host::Input::BeginFrame();
            world.Frame(1.0 / 60.0);
        }
    }
    enemies::EnemyManager* Enemy(int i) {
        // Neither lookup is checked, so the scene must hold Enemy1 to Enemy5, each with an
        // EnemyManager.
        return world.Find("Enemy" + std::to_string(i))->GetComponent<enemies::EnemyManager>();
    }
    // A running total over all hits so far, not the damage of the last one: three hits of 50 read
    // as 150.
    float Damage(int i) { return Enemy(i)->health->damage; }
    /// The gun fires in the next physics step whatever its interval.
    void Arm() { gun->lastFireTime = -100.0f; }
    /// One shot of `style`, then the trigger is let go.
    void Shoot(GunStyle style) {
        // The style is set before the step because the gun fires inside it. When this returns, the
        // bullets have already been through that one step, which callers counting steps or
        // distances must allow for.
        p->gunStyle = style;
        Arm();
        gun->isFiring = true;
        Steps(1);
        gun->isFiring = false;
    }
    // A snapshot in pool order. The fan and burst tests rely on that order to match the n-th
    // bullet with the n-th expected direction.
    std::vector<host::GameObject*> Active(int slot) {
        std::vector<host::GameObject*> out;
        for (host::GameObject* o : pool->listPool[static_cast<size_t>(slot)])
            if (o->ActiveInHierarchy()) out.push_back(o);
        return out;
    }
    /// Everything the bullets could strike goes out of the way, far above the range.
    void ClearRange() {
        // Enemy1 lands at x 43 and Enemy5 at x 55, three units apart so that they do not overlap.
        // They remain in the player's enemy list.
        for (int i = 1; i <= 5; ++i)
            Enemy(i)->gameObject->SetPosition(Vec2{40.0f + 3.0f * static_cast<float>(i), 30.0f});
        for (const char* name : {"Wall", "Box", "ItemBox", "Boss"}) world.Find(name)->SetPosition(Vec2{0.0f, 40.0f});
    }
    // Read it after the player has settled, and again if the player has moved or turned.
    Vec3 Muzzle() const { return gun->gameObject->Position(); }
};

// ---- firing ----

// How often each gun fires with the trigger held, by its row in the gun table: the physics steps
// (1/60 s) from one shot to the next, as a player counts them.
struct IntervalCase {
    GunStyle style;
    int level;
    // The smallest gap allowed; the test also accepts one step more. 30 steps are 0.5 s, 18 are
    // 0.3 s and 24 are 0.4 s.
    int stepsBetweenShots;
    // Compared only at the first shot, when no older bullets share the pool slot.
    int bulletsPerShot;
};
// Test listings name the case, not the bytes of the value.
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << "gun " << static_cast<int>(c.style) + 1 << " level " << c.level;
}

class GunInterval : public WeaponsRangeTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(GunInterval, HeldTriggerFiresOncePerIntervalOfItsRow) {
    const IntervalCase c = GetParam();
    // The enum counts from 0 and the guns from 1. The same number picks the level setting and the
    // pool slot, so Gun4 gives "LevelGun4" and slot 4.
    const int kind = static_cast<int>(c.style) + 1;
    host::Settings::SetInt("LevelGun" + std::to_string(kind), c.level);
    ClearRange();
    p->gunStyle = c.style;
    Arm();
    gun->isFiring = true;
    std::vector<int> shots;
    // A shot shows itself by a new lastFireTime. The value left by Arm is the starting point, so
    // the first shot counts as a change too.
    float last = gun->lastFireTime;
    // Long enough for several gaps even for the slowest row: at 30 steps the shots leave at about
    // 1, 31, 61, 91 and 121.
    for (int step = 1; step <= 150; ++step) {
        Steps(1);
        if (gun->lastFireTime == last) continue;
        last = gun->lastFireTime;
        if (shots.empty()) {
            // Later shots would be counted together with bullets still in flight.
            EXPECT_EQ(static_cast<int>(Active(kind).size()), c.bulletsPerShot);
        }
        shots.push_back(step);
    }
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front(), 1) << "a gun ready to fire shoots at the first step its trigger is held";
    for (size_t i = 1; i < shots.size(); ++i) {
        // Level time is a sum of floats: a shot may leave one step after its interval, never before.
        EXPECT_GE(shots[i] - shots[i - 1], c.stepsBetweenShots) << "shot " << i;
        EXPECT_LE(shots[i] - shots[i - 1], c.stepsBetweenShots + 1) << "shot " << i;
    }
}

// Each row reads style, level, steps between shots, bullets per shot. Gun 2 at level 0 fires five
// bullets every 30 steps; gun 5 at level 0 fires one at every step.
INSTANTIATE_TEST_SUITE_P(
    GunTable, GunInterval,
    ::testing::Values(IntervalCase{GunStyle::Gun1, 0, 30, 1}, IntervalCase{GunStyle::Gun1, 3, 18, 1},
                      IntervalCase{GunStyle::Gun2, 0, 30, 5}, IntervalCase{GunStyle::Gun3, 2, 18, 1},
                      IntervalCase{GunStyle::Gun4, 0, 24, 1}, IntervalCase{GunStyle::Gun5, 0, 1, 1}));

TEST_F(WeaponsRangeTest, GunTwoFansFiveBulletsTowardsTheFacing) {
    ClearRange();
    // Vertical part of the direction for a horizontal part of 1 or -1, in the order the bullets
    // lie in the pool: the straight one, two rising, two falling.
    const float rises[5] = {0.0f, 0.18f, 0.36f, -0.18f, -0.36f};
    for (float facing : {1.0f, -1.0f}) {
        // The sign of the x scale is the facing. The absolute value drops the sign left by the
        // previous round and keeps the size.
        p->gameObject->SetLocalScale(
            {facing * std::fabs(p->gameObject->LocalScale().x), p->gameObject->LocalScale().y});
        Shoot(GunStyle::Gun2);
        std::vector<host::GameObject*> fan = Active(2);
        ASSERT_EQ(fan.size(), 5u);
        for (size_t i = 0; i < fan.size(); ++i) {
            auto* b = fan[i]->GetComponent<weapons::Bullet2>();
            EXPECT_FLOAT_EQ(b->direction.x, facing);
            EXPECT_FLOAT_EQ(b->direction.y, rises[i]);
        }
        // Positions are taken after the step that fired the shot, so only the two steps that
        // follow are measured.
        std::vector<Vec2> from;
        for (auto* o : fan) from.push_back(o->Position2());
        Steps(2);
        for (size_t i = 0; i < fan.size(); ++i) {
            Vec2 moved = fan[i]->Position2() - from[i];
            auto* b = fan[i]->GetComponent<weapons::Bullet2>();
            // The length is the same for all five bullets, so the direction is normalised before
            // the speed is applied. Otherwise the steepest one, (1, 0.36), would fly about 6% too
            // far.
            EXPECT_NEAR(moved.Length(), 2 * b->speedDefault * kStep, 1e-3f);
            // Facing left turns the slope round: a rise of 0.36 over -1 gives -0.36, though the
            // bullet still climbs.
            EXPECT_NEAR(moved.y / moved.x, rises[i] / facing, 1e-3f);
            EXPECT_GT(moved.x * facing, 0.0f);
        }
        // Lets the whole fan expire, as the next facing expects exactly five active bullets in the
        // slot.
        Steps(60);
        EXPECT_TRUE(Active(2).empty());
    }
}

TEST_F(WeaponsRangeTest, BulletsFlyFasterWhileThePlayerRuns) {
    ClearRange();
    for (bool running : {false, true}) {
        p->isRight = running;
        Steps(10);
        // Makes sure that the player really moves, or stands, before the bonus is judged; ten
        // steps are given for the change to take effect.
        ASSERT_EQ(p->theBody2D->Velocity().x != 0.0f, running);
        Shoot(GunStyle::Gun1);
        auto* b1 = Active(1).at(0)->GetComponent<weapons::Bullet1>();
        Shoot(GunStyle::Gun2);
        // The first bullet of the fan is the level one, so its whole speed shows in x.
        auto* b2 = Active(2).at(0)->GetComponent<weapons::Bullet2>();
        Vec2 from = b2->gameObject->Position2();
        Steps(1);
        // The player's running speed is added in full to the bullet's default speed; a standing
        // player adds nothing.
        float bonus = running ? p->speed : 0.0f;
        EXPECT_FLOAT_EQ(b1->speed, b1->speedDefault + bonus);
        EXPECT_NEAR(b1->theBody2D->Velocity().x, b1->speedDefault + bonus, 1e-3f);
        EXPECT_NEAR(b2->gameObject->Position().x - from.x, (b2->speedDefault + bonus) * kStep, 1e-3f);
        // Stops the player and lets the bullets run out, so that at(0) in the next round is a new
        // bullet.
        p->isRight = false;
        Steps(60);
    }
}

// ---- the gun-3 burst ----

TEST_F(WeaponsRangeTest, GunThreeShellBurstsIntoSixFragmentsThatDoNotMirror) {
    host::Settings::SetInt("LevelGun3", 2);  // lifetime 0.4 s
    ClearRange();
    const float k = 1.5582969f;
    // Three fragments go right and then three left, whichever way the player faces; both rounds
    // use this same table. Only the directions count, as they are normalised below: (1, k) becomes
    // about (0.54, 0.84).
    const Vec2 expected[6] = {{1, k}, {1, -k}, {1, 0}, {-1, k}, {-1, -k}, {-1, 0}};
    for (float facing : {1.0f, -1.0f}) {
        p->gameObject->SetLocalScale(
            {facing * std::fabs(p->gameObject->LocalScale().x), p->gameObject->LocalScale().y});
        Shoot(GunStyle::Gun3);
        auto* shell = Active(3).at(0)->GetComponent<weapons::Bullet3>();
        EXPECT_FALSE(shell->checkDeactivate);
        // Starts at 1 for the step Shoot has already run.
        int flight = 1;
        while (shell->gameObject->ActiveInHierarchy() && flight < 100) {
            Steps(1);
            ++flight;
        }
        // 0.4 s are 24 steps, and one step either way is accepted, so the loop may run 23 to 25
        // times.
        EXPECT_NEAR(static_cast<float>(flight - 1) * kStep, 0.4f, kStep + 1e-4f);
        // Shell and fragments share slot 3. The shell is inactive by now, so the six found here
        // are all fragments.
        std::vector<host::GameObject*> burst = Active(3);
        ASSERT_EQ(burst.size(), 6u);
        std::vector<Vec2> from;
        for (auto* o : burst) from.push_back(o->Position2());
        Steps(1);
        for (size_t i = 0; i < 6; ++i) {
            auto* f = burst[i]->GetComponent<weapons::Bullet3>();
            EXPECT_TRUE(f->checkDeactivate);
            // Matches the table: the last three fragments are those that fly left.
            EXPECT_EQ(f->checkBackward, i >= 3);
            Vec2 moved = burst[i]->Position2() - from[i];
            Vec2 want = expected[i].Normalized() * (f->speedDefault * kStep);
            EXPECT_NEAR(moved.x, want.x, 1e-3f) << "fragment " << i + 1;
            EXPECT_NEAR(moved.y, want.y, 1e-3f) << "fragment " << i + 1;
        }
        // Fragments live 0.4 / 1.7 s, about 14 steps.
        Steps(11);
        // Twelve steps after the burst, one above and eleven here, which is short of the 14 or so
        // they live. The four that follow make sixteen, which is past it.
        EXPECT_EQ(Active(3).size(), 6u);
        Steps(4);
        EXPECT_TRUE(Active(3).empty());
        // The objects go back to the pool and may leave it again as a whole shell, so the marks of
        // a fragment must be gone.
        for (auto* o : burst) {
            auto* f = o->GetComponent<weapons::Bullet3>();
            EXPECT_FALSE(f->checkDeactivate || f->checkBackward);
        }
    }
}

// ---- the gun-4 chain ----

struct ChainCase {
    const char* name;
    // World x, with index 0 for Enemy1. At most five entries, as the scene's own enemies are moved
    // into place.
    std::vector<float> enemyX;     ///< Enemy1 … EnemyN along the gun's line
    // Needs one entry for each in enemyX, since both are read with the same index.
    std::vector<float> damageOut;  ///< expected damage per enemy
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class GunFourChain : public WeaponsRangeTest, public ::testing::WithParamInterface<ChainCase> {};

// With enemies at 4, 8, 12, 16 and 20 the list runs from Enemy5 to Enemy1. From Enemy1 the far
// ones are out of reach and Enemy2 is listed before Enemy1 itself, so the bolt moves on to Enemy2,
// and so forth. The first hit and three jumps make four hits, and Enemy5 stays at 0.
TEST_P(GunFourChain, BoltJumpsToTheFirstListedEnemyInReach) {
    const ChainCase c = GetParam();
    ClearRange();
    const float y = Muzzle().y;
    for (size_t i = 0; i < c.enemyX.size(); ++i)
        Enemy(static_cast<int>(i) + 1)->gameObject->SetPosition(Vec2{c.enemyX[i], y});
    // Listed from the far end: after each hit, the first enemy in reach is the next one on.
    p->listEnemy.clear();
    for (int i = static_cast<int>(c.enemyX.size()); i >= 1; --i) p->listEnemy.push_back(Enemy(i));
    Steps(1);
    Shoot(GunStyle::Gun4);
    auto* bolt = Active(4).at(0)->GetComponent<weapons::Bullet4>();
    // The number of jumps left: three in a new bolt.
    EXPECT_EQ(bolt->indexBulletDeath, 3);
    for (int i = 0; i < 200 && bolt->gameObject->ActiveInHierarchy(); ++i) Steps(1);
    EXPECT_FALSE(bolt->gameObject->ActiveInHierarchy());
    for (size_t i = 0; i < c.enemyX.size(); ++i)
        EXPECT_FLOAT_EQ(Damage(static_cast<int>(i) + 1), c.damageOut[i]) << "Enemy" << i + 1;
    // Back in the pool with its full chain for the next flight.
    EXPECT_EQ(bolt->indexBulletDeath, 3);
    EXPECT_FALSE(bolt->enemyTarget);
}

// In the second chain the gap of 8 units is beyond a jump, while the gaps of 4 in the first are
// within it.
INSTANTIATE_TEST_SUITE_P(Chains, GunFourChain,
                         ::testing::Values(ChainCase{"FourHitsThenItEnds", {4, 8, 12, 16, 20}, {50, 50, 50, 50, 0}},
                                           ChainCase{"OneEnemyInReachEndsAtTheFirstHit", {4, 12}, {50, 0}}),
                         [](const ::testing::TestParamInfo<ChainCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(WeaponsRangeTest, BoltThatHitsAWallAfterJumpsStartsItsNextFlightWithTheFullChain) {
    ClearRange();
    const float y = Muzzle().y;
    Enemy(1)->gameObject->SetPosition(Vec2{4, y});
    Enemy(2)->gameObject->SetPosition(Vec2{8, y});
    world.Find("Wall")->SetPosition(Vec2{8.0f + 4.0f, 1.0f});
    // Far one first, as in the chain test, so that the jump from Enemy1 goes to Enemy2 and not
    // back to where the bolt already is.
    p->listEnemy = {Enemy(2), Enemy(1)};
    Steps(1);
    Shoot(GunStyle::Gun4);
    auto* bolt = Active(4).at(0)->GetComponent<weapons::Bullet4>();
    int lowest = bolt->indexBulletDeath;
    for (int i = 0; i < 200 && bolt->gameObject->ActiveInHierarchy(); ++i) {
        Steps(1);
        // Sampled only in flight: a bolt returned to the pool has its count back at 3, which would
        // hide nothing but also prove nothing. A lowest value under 3 shows that it did jump.
        if (bolt->gameObject->ActiveInHierarchy()) lowest = std::min(lowest, bolt->indexBulletDeath);
    }
    EXPECT_LT(lowest, 3);
    EXPECT_EQ(bolt->indexBulletDeath, 3);
    EXPECT_FALSE(bolt->enemyTarget);
}

// ---- contact rules ----

struct ContactCase {
    const char* name;
    GunStyle style;
    const char* target;  ///< the object put in the bullets' way
    // Used only when the target has an EnemyManager; likewise checkVo counts only for a
    // BoxController.
    float timeArmor;
    bool checkVo;
    // Set in every case, but it matters only for those that fire gun 1.
    int levelGun1;
    // Whether the bullet was seen beyond x 5, one unit past the target's centre at x 4.
    bool bulletPasses;
    // Read only from a target that has an EnemyManager. The boss rows leave it 0 and rely on the
    // number shown.
    float damage;        ///< dealt to the target enemy
    const char* number;  ///< damage number shown, or nullptr
    bool targetRemoved;
    int effectSlot;  ///< pool slot of an effect shown at the target, or -1
};
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactRule : public WeaponsRangeTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactRule, BulletMeetsTarget) {
    const ContactCase c = GetParam();
    host::Settings::SetInt("LevelGun1", c.levelGun1);
    ClearRange();
    // A Ref turns empty when its object is destroyed, which is how removal is detected below; a
    // plain pointer would dangle.
    host::Ref<host::GameObject> target = world.Find(c.target);
    const float y = Muzzle().y;
    // The wall keeps a height of its own; the other targets are centred on the line of fire.
    target->SetPosition(Vec2{4, std::string(c.target) == "Wall" ? 1.0f : y});
    if (auto* e = target->GetComponent<enemies::EnemyManager>()) e->timeArmor = c.timeArmor;
    if (auto* box = target->GetComponent<objects::BoxController>()) box->checkVo = c.checkVo;
    Steps(1);
    const int kind = static_cast<int>(c.style) + 1;
    Shoot(c.style);
    host::GameObject* bullet = Active(kind).at(0);
    bool passed = false;
    // Stops early once the bullet is back in the pool. `passed` is kept once set, so a bullet that
    // passes and expires later still counts.
    for (int i = 0; i < 40 && bullet->ActiveInHierarchy(); ++i) {
        Steps(1);
        passed = passed || bullet->Position().x > 5.0f;
    }
    EXPECT_EQ(passed, c.bulletPasses);
    // A broken box may already be gone here, so the Ref is tested before it is used.
    if (auto* e = target ? target->GetComponent<enemies::EnemyManager>() : nullptr) {
        EXPECT_FLOAT_EQ(e->health->damage, c.damage);
    }
    std::vector<host::GameObject*> numbers = Active(19);
    if (c.number) {
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->GetComponentInChildren<host::TextRenderer>()->text, c.number);
        // The number appears 0.7 above the point that was hit, which here is the height of the
        // muzzle.
        EXPECT_NEAR(numbers[0]->Position().y - 0.7f, y, 0.05f);
    } else {
        EXPECT_TRUE(numbers.empty());
    }
    Steps(1);  // destruction takes effect at the end of the frame
    EXPECT_EQ(!target, c.targetRemoved);
    if (c.effectSlot >= 0) {
        EXPECT_EQ(Active(c.effectSlot).size(), 1u);
    }
}

// After style and target come timeArmor, checkVo, gun-1 level, passes, damage, number, removed and
// effect slot. "FlameBurnsAnEnemyOnceAndFliesOn" thus expects one hit of 50, one number "50" and a
// flame that goes on beyond the enemy.
INSTANTIATE_TEST_SUITE_P(
    Targets, ContactRule,
    ::testing::Values(
        ContactCase{"EnemyTakesTheGunTableDamage", GunStyle::Gun1, "Enemy1", 0, false, 0, false, 50, "50", false, -1},
        ContactCase{"UpgradedGunShowsItsDamage", GunStyle::Gun1, "Enemy1", 0, false, 1, false, 100, "100", false, -1},
        ContactCase{"ArmouredEnemyAbsorbsTheBullet", GunStyle::Gun1, "Enemy1", 2, false, 0, false, 0, nullptr, false,
                    -1},
        ContactCase{"FreshBoxBreaks", GunStyle::Gun1, "Box", 0, false, 0, false, 0, nullptr, true, -1},
        ContactCase{"StruckBoxLetsTheBulletPass", GunStyle::Gun1, "Box", 0, true, 0, true, 0, nullptr, false, -1},
        ContactCase{"WallStopsTheBullet", GunStyle::Gun1, "Wall", 0, false, 0, false, 0, nullptr, false, -1},
        ContactCase{"ItemBoxGoesWithItsEffect", GunStyle::Gun1, "ItemBox", 0, false, 0, false, 0, nullptr, true, 20},
        ContactCase{"BossShowsTheHitEffectAndNumber", GunStyle::Gun1, "Boss", 0, false, 0, false, 0, "50", false, 15},
        ContactCase{"FlameStopsAtWalls", GunStyle::Gun5, "Wall", 0, false, 0, false, 0, nullptr, false, -1},
        ContactCase{"FlameBurnsAnEnemyOnceAndFliesOn", GunStyle::Gun5, "Enemy1", 0, false, 0, true, 50, "50", false,
                    -1},
        ContactCase{"ArmouredEnemyDoesNotBurn", GunStyle::Gun5, "Enemy1", 2, false, 0, true, 0, nullptr, false, -1},
        ContactCase{"FlameBreaksABoxAndFliesOn", GunStyle::Gun5, "Box", 0, false, 0, true, 0, nullptr, true, -1},
        ContactCase{"FlameOpensAnItemBox", GunStyle::Gun5, "ItemBox", 0, false, 0, true, 0, nullptr, true, 20},
        ContactCase{"FlameBurnsTheBoss", GunStyle::Gun5, "Boss", 0, false, 0, true, 0, "50", false, -1}),
    [](const ::testing::TestParamInfo<ContactCase>& param) { return std::string(param.param.name); });

// ---- arm poses and revival ----

class ArmPoseTest : public WeaponsRangeTest {
  protected:
    host::Animator* arm = nullptr;

    // The base runs first because `p` comes from it. Clearing the range keeps targets from
    // interfering with the poses.
    void SetUp() override {
        WeaponsRangeTest::SetUp();
        ClearRange();
        arm = p->theArm->GetComponent<host::Animator>();  // the player's own arm poses
        ASSERT_NE(arm, nullptr);
    }
};

TEST_F(ArmPoseTest, ArmRestsOnlyAfterMoreThanATenthOfASecondReleased) {
    // With 0.05 s steps, two released steps make exactly 0.1 s: not yet more than 0.1 s.
    world.fixedDeltaTime = 0.05f;
    Run("0 hold space", 1);
    Steps(4);
    EXPECT_TRUE(gun->isFiring);
    EXPECT_EQ(arm->CurrentStateName(), "Firing");
    // The key is read after the frame's physics steps, which still fire.
    Run("0 release space", 1);
    ASSERT_FALSE(gun->isFiring);
    Steps(2);
    EXPECT_FLOAT_EQ(gun->timeNotFiring, 0.1f);
    EXPECT_EQ(arm->CurrentStateName(), "Firing");
    Steps(1);
    // The third released step brings the time to 0.15 s, the first value above 0.1 s.
    EXPECT_EQ(arm->CurrentStateName(), "Idle");
}

TEST_F(ArmPoseTest, NoShotAndNoPoseWhileThePlayerIsInRevival) {
    p->state = player::PlayState::Revival;
    // The gun with the shortest interval in the table above, one step, so thirty steps would
    // surely show a shot if revival did not hold it back.
    p->gunStyle = GunStyle::Gun5;
    gun->isFiring = true;
    Steps(30);
    // Still its starting value, as this test does not call Arm.
    EXPECT_EQ(gun->lastFireTime, 0.0f);
    EXPECT_TRUE(Active(5).empty());
    EXPECT_EQ(arm->CurrentStateName(), "Idle");
    p->state = player::PlayState::Alive;
    Steps(1);
    EXPECT_EQ(Active(5).size(), 1u);
    EXPECT_EQ(arm->CurrentStateName(), "Firing");
}

TEST_F(WeaponsRangeTest, TooFewPickUpsForTheGunKindMeansNoShot) {
    ClearRange();
    // Three entries serve guns 1 to 3. Gun 4 would need a fourth and stays silent, while gun 3
    // uses the last one and still fires.
    gun->theItemGun.resize(3);
    Shoot(GunStyle::Gun4);
    EXPECT_TRUE(Active(4).empty());
    Shoot(GunStyle::Gun3);
    EXPECT_EQ(Active(3).size(), 1u);
}

TEST_F(WeaponsRangeTest, APointBlankHitDealsTheGunTableDamageFromTheFirstShot) {
    ClearRange();
    // An enemy right at the muzzle: the bullet touches it in the very step it leaves the gun.
    Enemy(1)->gameObject->SetPosition(Vec2{Muzzle().x + 0.15f, Muzzle().y});
    Steps(2);
    for (int shot = 1; shot <= 3; ++shot) {
        Shoot(GunStyle::Gun1);
        Steps(2);
        // Damage adds up to 50, 100 and 150, so a first bullet that dealt nothing would show at
        // once.
        EXPECT_FLOAT_EQ(Damage(1), 50.0f * static_cast<float>(shot)) << "shot " << shot;
    }
}

}  // namespace
