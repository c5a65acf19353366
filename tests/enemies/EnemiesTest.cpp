// The walking, shooting and turret enemies: patrols, the two shooter kinds, the turrets' radar and
// aim, and the player's homing bolt finding them through the player's enemy list.
#include <gtest/gtest.h>

#include "EnemyYard.h"
#include "enemies/BulletEnemy.h"
#include "enemies/BulletEnemy4.h"
#include "enemies/Enemy4.h"
#include "enemies/Enemy5.h"
#include "enemies/EnemyMelee.h"
#include "enemies/EnemyShoot.h"
#include "foundation/Health.h"
#include "host/physics/Body.h"
#include "host/scene/Animator.h"
#include "host/view/Camera.h"
#include "host/view/SpriteRenderer.h"
#include "weapons/GunPlay.h"

namespace {

using enemies_test::EnemyYard;
using host::Vec2;
using host::Vec3;

// The list holds a single component without brackets, so more can be joined on after a comma, as
// the homing test does with Health. Speed 0 keeps an enemy where it was placed.
constexpr const char* kStill = R"({"type": "EnemyMelee", "speed": 0})";

TEST(EnemyMelee, WalksItsLegsFacingTheWayItGoes) {
    EnemyYard y;
    y.Load(EnemyYard::Enemy("Crawler", "MeleeCrawlerGreen", 10, 0.52,
                            R"({"type": "EnemyMelee", "speed": -2, "maxDistance": 14})"));
    auto* crawler = y.Get<enemies::EnemyMelee>("Crawler");
    // Taken before the first step, so the last check measures the whole leg from the placed
    // position.
    const float startX = crawler->gameObject->Position().x;
    y.Frames(1);
    EXPECT_FLOAT_EQ(crawler->theBody2D->Velocity().x, -2.0f);
    EXPECT_LT(crawler->gameObject->LocalScale().x, 0.0f);
    // The leg counter runs twice as fast as the walk: 14 / (2 × 2) = 3.5 s and about 7 units.
    y.Frames(208);
    // These two checks bracket the turn. At 60 steps a second 3.5 s is 210 steps: after 1 + 208 =
    // 209 the crawler still heads left, and after 213 it has turned. The few steps back move it
    // about 0.1 units, well inside the 0.3 tolerance below.
    EXPECT_LT(crawler->speed, 0.0f);
    y.Frames(4);
    EXPECT_GT(crawler->speed, 0.0f);
    EXPECT_GT(crawler->gameObject->LocalScale().x, 0.0f);
    EXPECT_NEAR(crawler->gameObject->Position().x - startX, -7.0f, 0.3f);
}

TEST(EnemyShoot, IdleShooterFacesThePlayerAndFiresItsFanOnlyWithinTwentyUnitsArmouredOrNot) {
    EnemyYard y;
    // A last shot at -100 makes firing due from the start, so distance alone holds it back. The 5
    // s of armour outlasts the 32 steps of this test, so the fan is fired while armoured. The
    // placed scale of 2 shows that facing sets x to exactly -1 or 1 instead of flipping the sign
    // of the placed value.
    y.Load(R"({"name": "Gunner", "template": "ShooterIdleSteel", "position": [0, 0.8], "scale": [2, 2],)"
           R"( "components": [{"type": "EnemyShoot", "timeCurrentFiring": -100, "timeArmor": 5}]})",
           -25.0f);
    auto* gunner = y.Get<enemies::EnemyShoot>("Gunner");
    y.Frames(30);  // the clock has run out, but the player is 25 units away
    EXPECT_FLOAT_EQ(gunner->gameObject->LocalScale().x, -1.0f);
    EXPECT_TRUE(y.Active(foundation::kSlotEnemyBullet).empty());
    y.PlaceHero(-15.0f);
    y.Frames(1);
    std::vector<host::GameObject*> fan = y.Active(foundation::kSlotEnemyBullet);
    ASSERT_EQ(fan.size(), 3u);
    // The gunner stands still, so the muzzle and aim points read after the step are where they
    // were when the bullets left, and the directions can be compared exactly.
    const Vec3 muzzle = gunner->gunEnemy->Position();
    // Listed in firing order, because the loop pairs the bullet at index i with the aim point at
    // index i.
    const host::GameObject* aims[] = {gunner->bulletPoint.Get(), gunner->bulletPoint1.Get(),
                                      gunner->bulletPoint2.Get()};
    for (size_t i = 0; i < 3; ++i) {
        auto* b = fan[i]->GetComponent<enemies::BulletEnemy>();
        EXPECT_FLOAT_EQ(b->speed, 2.0f);
        EXPECT_FLOAT_EQ(b->timeDefaulDeactivate, gunner->timeDefaultBulletDeactivate);
        EXPECT_EQ(b->direction, aims[i]->Position() - muzzle);
        EXPECT_LT(b->direction.x, 0.0f);  // towards the player
    }
    y.PlaceHero(15.0f);
    y.Frames(1);
    EXPECT_FLOAT_EQ(gunner->gameObject->LocalScale().x, 1.0f);
}

TEST(EnemyShoot, RunShooterFiresTheStepAfterItFirstSeesThePlayerAheadThroughWallsAndNeverWhileArmoured) {
    struct Case {
        const char* name;
        float heroX;
        float armour;
        bool fires;
    };
    // The wall is present in all three cases, between the gunner at 0 and a player at 4. The first
    // case therefore shows that it blocks neither sight nor shot, and the other two change one
    // condition each.
    const Case cases[] = {{"AheadBehindAWall", 4.0f, 0.0f, true},
                          {"Behind", -4.0f, 0.0f, false},
                          {"AheadWhileArmoured", 4.0f, 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyYard y;
        y.Load(EnemyYard::Enemy("Gunner", "ShooterRunSteel", 0, 0.8, R"({"type": "EnemyShoot", "speed": 0})") +
                   R"(, {"name": "Wall", "tag": "Platform5", "layer": "Platform", "position": [2, 1],)"
                   R"( "components": [{"type": "BoxCollider", "size": [0.5, 2]}]})",
               c.heroX);
        auto* gunner = y.Get<enemies::EnemyShoot>("Gunner");
        // Set before the first step, so that 3 s of armour covers all 12 steps of the case.
        gunner->timeArmor = c.armour;
        y.Frames(1);  // first sighting: the countdown loads
        // Sight depends on the side alone: in the armoured case the player is still seen, and it
        // is the shot that is withheld.
        EXPECT_EQ(gunner->ChecklookPlay(), c.heroX > 0.0f);
        EXPECT_NE(gunner->theAnimator->CurrentStateName(), "Shot");
        y.Frames(1);  // the shot is due; the animation takes it up at its update
        EXPECT_EQ(gunner->theAnimator->CurrentStateName() == "Shot", c.fires);
        y.Frames(10);  // the bullet leaves on the flash frame
        std::vector<host::GameObject*> shots = y.Active(foundation::kSlotEnemyBullet);
        // Asserted, not expected, because the next block indexes the first shot.
        ASSERT_EQ(shots.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            auto* b = shots[0]->GetComponent<enemies::BulletEnemy>();
            EXPECT_FLOAT_EQ(b->speed, 4.0f);
            EXPECT_GT(b->direction.x, 0.0f);
        }
    }
}

TEST(EnemyTurret, AimingTurretActsOnlyInsideItsRadarAndTurnsItsGunToThePlayer) {
    EnemyYard y;
    y.Load(EnemyYard::Enemy("Turret", "Turret4", 0, 0.76, R"({"type": "Enemy4", "timeCurrentFiring": -100})"), -9.0f);
    auto* turret = y.Get<enemies::Enemy4>("Turret");
    host::GameObject* gun = turret->gameObject->Child(0);
    ASSERT_FLOAT_EQ(turret->radar, 9.0f);
    y.Frames(30);  // exactly at the radar's edge is outside
    EXPECT_TRUE(y.Active(foundation::kSlotTurret4Bullet).empty());
    EXPECT_FLOAT_EQ(gun->LocalRotation(), 0.0f);
    // Just 0.1 inside the radius of 9, and level with the turret at 0.76, so the aim comes out
    // nearly flat and its slope can be checked against 0.
    y.PlaceHero(-8.9f, 0.76f);
    y.Frames(1);
    std::vector<host::GameObject*> shots = y.Active(foundation::kSlotTurret4Bullet);
    ASSERT_EQ(shots.size(), 1u);
    const Vec3 aim = shots[0]->GetComponent<enemies::BulletEnemy4>()->direction;
    EXPECT_LT(aim.x, 0.0f);
    EXPECT_NEAR(aim.y / aim.x, 0.0f, 0.05f);

    // Straight left, above and below.
    const struct {
        // The turret sits at (0, 0.76), so the three places are 5 units left, above and below, all
        // inside the radar. The gun points left at rotation 0, and angles grow anticlockwise: 90
        // turns left into down, 270 turns it into up.
        Vec2 hero;
        float rotation;
    } turns[] = {{{-5, 0.76f}, 0.0f}, {{0, 5.76f}, 270.0f}, {{0, -4.24f}, 90.0f}};
    for (const auto& t : turns) {
        y.hero->gameObject->SetPosition(t.hero);
        // Called directly instead of through a step, so the gun aims at exactly the place just
        // set, before the player can move from it.
        turret->rotateEnemy();
        EXPECT_NEAR(gun->LocalRotation(), t.rotation, 1e-3f);
    }
    // Out of the radar the gun keeps its last turn.
    y.PlaceHero(-15.0f);
    y.Frames(2);
    // The 90 is left over from the last row of the table above, so reordering the rows changes
    // this expectation.
    EXPECT_NEAR(gun->LocalRotation(), 90.0f, 1e-3f);
}

TEST(EnemyTurret, FanTurretFiresFromEveryMuzzleInOrderAlongItsOwnLine) {
    EnemyYard y;
    y.Load(EnemyYard::Enemy("Turret", "Turret5", 0, 0.76, R"({"type": "Enemy5", "timeCurrentFiring": -100})"), -5.0f);
    auto* turret = y.Get<enemies::Enemy5>("Turret");
    y.Frames(1);
    std::vector<host::GameObject*> shots = y.Active(foundation::kSlotTurret5Bullet);
    ASSERT_EQ(shots.size(), turret->bulletPoints.size());
    ASSERT_EQ(shots.size(), 5u);
    // Unit vectors from left over the top to right, 45 degrees apart; 0.7071 is the square root of
    // one half. Their order is the order of the muzzles.
    const Vec2 lines[] = {{-1, 0}, {-0.7071f, 0.7071f}, {0, 1}, {0.7071f, 0.7071f}, {1, 0}};
    for (size_t i = 0; i < shots.size(); ++i) {
        // Normalised so that the check covers the line of flight and not the length of the stored
        // direction.
        const Vec2 d = shots[i]->GetComponent<enemies::BulletEnemy4>()->direction.XY().Normalized();
        EXPECT_NEAR(d.x, lines[i].x, 0.02f) << "muzzle " << i;
        EXPECT_NEAR(d.y, lines[i].y, 0.02f) << "muzzle " << i;
    }
    y.Frames(30);  // the clock holds the next shot back
    // Five still active means both that no second fan has joined them, which would make ten, and
    // that none of the first has been put away yet.
    EXPECT_EQ(y.Active(foundation::kSlotTurret5Bullet).size(), 5u);
}

TEST(EnemyList, ThePlayerListsTheScenesEnemiesAndTheHomingBoltChainsThroughThem) {
    EnemyYard y;
    // With 1000 health neither crawler dies from the 100 damage it takes, so both remain targets
    // for the whole chain.
    const std::string tough = std::string(kStill) + R"(, {"type": "Health", "maxHealth": 1000})";
    // Near and Far stand 3.5 units apart. The turret is far off at x 30 with a radar of 0, so it
    // counts in the list without taking part in the fight.
    y.Load(EnemyYard::Enemy("Near", "MeleeCrawlerGreen", -15, 0.52, tough) + ", " +
           EnemyYard::Enemy("Far", "MeleeCrawlerGreen", -11.5, 0.52, tough) + ", " +
           EnemyYard::Enemy("Turret", "Turret4", 30, 6, R"({"type": "Enemy4", "radar": 0})"));
    y.Frames(10);
    ASSERT_EQ(y.hero->listEnemy.size(), 3u);
    y.hero->gunStyle = weapons::GunStyle::Gun4;
    // A last shot far in the past clears the wait between shots, and holding the trigger for a
    // single step keeps it to one bolt.
    y.hero->gunPlay->lastFireTime = -100.0f;
    y.hero->gunPlay->isFiring = true;
    y.Frames(1);
    y.hero->gunPlay->isFiring = false;
    y.Frames(60);
    // One shot, four hits: the bolt goes back and forth between the two in reach of each other.
    EXPECT_FLOAT_EQ(y.Get<enemies::EnemyManager>("Near")->health->damage, 100.0f);
    // Two hits on each crawler make 100 apiece, an average of 50 a hit over the four.
    EXPECT_FLOAT_EQ(y.Get<enemies::EnemyManager>("Far")->health->damage, 100.0f);
}

// ---- nothing attacks from off the screen ----

struct SightCase {
    const char* name;
    const char* templ;
    const char* component;  ///< its enemy component with the patrol stopped
    float y;
    int slot;  ///< where its shots come from
};

class AttackInSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(AttackInSight, NoShotUntilTheEnemyHasShownWhollyOnTheScreenForAMoment) {
    const SightCase c = GetParam();
    for (bool headCut : {false, true}) {
        SCOPED_TRACE(headCut ? "its top above the view's top edge" : "wholly in view");
        EnemyYard y;
        // The camera stands still where the test puts it; the hero is in reach of every kind.
        y.Load(R"({"name": "View", "tag": "MainCamera", "position": [6, 1, -10],)"
               R"( "components": [{"type": "Camera", "orthographicSize": 3.5}]}, )" +
                   EnemyYard::Enemy("Gunner", c.templ, -6.0f, c.y,
                                    std::string(R"({"type": ")") + c.component + R"(", "speed": 0})"),
               0.0f);
        host::GameObject* view = y.tw.world.Find("View");
        y.Frames(4 * 60);  // its clock has long run out, out of sight
        EXPECT_TRUE(y.Active(c.slot).empty()) << "fired from off the screen";
        // The view comes to it: its top edge just under the enemy's head, or well above it.
        host::WorldRect body;
        ASSERT_TRUE(y.Get<host::SpriteRenderer>("Gunner")->Bounds(body));
        view->SetPosition(Vec3{-2.0f, headCut ? body.maxY - 0.2f - 3.5f : 1.0f, -10.0f});
        const int notice = static_cast<int>(enemies::EnemyManager::kNoticeSeconds * 60.0f);
        y.Frames(notice - 1);
        EXPECT_TRUE(y.Active(c.slot).empty()) << "fired the moment it came into view";
        bool fired = false;
        for (int i = 0; i < 3 * 60; ++i) {
            y.Frames(1);
            fired = fired || !y.Active(c.slot).empty();
        }
        EXPECT_EQ(fired, !headCut);
    }
}

// Far from the screen a standing gunner rests (body asleep, animation stopped, no attack) and wakes a
// view before the screen's edge.
TEST(FarRest, AStandingGunnerRestsFarOffAndWakesAViewAhead) {
    EnemyYard y;
    y.Load(R"({"name": "View", "tag": "MainCamera", "position": [-30, 1, -10],)"
           R"( "components": [{"type": "Camera", "orthographicSize": 3.5}]}, )" +
               EnemyYard::Enemy("Gunner", "ShooterIdleBlue", 30.0f, 0.71f),
           -30.0f);
    host::GameObject* view = y.tw.world.Find("View");
    auto* gunner = y.Get<enemies::EnemyShoot>("Gunner");
    y.Frames(30);
    ASSERT_TRUE(gunner && gunner->theBody2D && gunner->theAnimator);
    EXPECT_FALSE(gunner->theBody2D->IsAwake());
    EXPECT_FALSE(gunner->theAnimator->Enabled());
    EXPECT_TRUE(gunner->Resting()) << "still in the world's walks";

    // The view's right edge comes to a view and a half short of the gunner: still at rest. A little
    // nearer, inside the band of one view beyond the edge, it wakes, though not yet on the screen.
    const host::WorldRect rect = host::Camera::Main()->ViewRect();
    const float w = rect.maxX - rect.minX;
    view->SetPosition(Vec3{30.0f - 1.5f * w - 3.0f - w * 0.5f, 1.0f, -10.0f});
    y.Frames(2);
    EXPECT_FALSE(gunner->theAnimator->Enabled()) << "woke before the band";
    view->SetPosition(Vec3{30.0f - w - w * 0.5f + 1.0f, 1.0f, -10.0f});
    y.Frames(2);
    EXPECT_TRUE(gunner->theAnimator->Enabled()) << "still asleep inside the band";
    EXPECT_FALSE(gunner->Resting());
    EXPECT_FALSE(gunner->OnScreen());
    // Just outside the band again it stays awake (the margin), and far off it rests again.
    view->SetPosition(Vec3{30.0f - w - w * 0.5f - 1.0f, 1.0f, -10.0f});
    y.Frames(2);
    EXPECT_TRUE(gunner->theAnimator->Enabled()) << "flickers at the band's edge";
    view->SetPosition(Vec3{-30.0f, 1.0f, -10.0f});
    y.Frames(2);
    EXPECT_FALSE(gunner->theAnimator->Enabled());
}

// A walker far off rests too, but its walk goes on: the view that comes to it finds it where, facing
// the way, as far into its leg and in the step of its walk it would be in had the view watched it all
// along, whatever lay in its way. Each case plays twice, watched all along and far off until the view
// comes.
struct WalkCase {
    const char* name;
    const char* templ;
    float x, y;
    const char* extra;  ///< objects in its way
    bool rests;         ///< whether its walk goes round freely, so that it may rest at all
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkAtRest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkAtRest, TheViewFindsAWalkerWhereItsWalkTookIt) {
    const WalkCase& c = GetParam();
    struct Seen {
        Vec2 at;
        float speed = 0.0f, distance = 0.0f, facing = 0.0f, velocity = 0.0f;
        int picture = -1;
        bool rested = false;
    };
    constexpr int kFar = 1500;  // 25 s: rounds of its patrol, and whatever it met first
    const auto play = [&](bool watched) {
        EnemyYard y;
        const float viewX = watched ? c.x : -30.0f;
        std::string objects = R"({"name": "View", "tag": "MainCamera", "position": [)" + std::to_string(viewX) +
                              R"(, 1, -10], "components": [{"type": "Camera", "orthographicSize": 3.5}]}, )" +
                              EnemyYard::Enemy("Walker", c.templ, c.x, c.y);
        if (*c.extra) objects += std::string(", ") + c.extra;
        y.Load(objects, -30.0f);
        auto* walker = y.Get<enemies::EnemyManager>("Walker");
        Seen seen;
        for (int i = 0; i < kFar; ++i) {
            y.Frames(1);
            seen.rested = seen.rested || walker->Resting();
        }
        y.tw.world.Find("View")->SetPosition(Vec3{c.x, 1.0f, -10.0f});
        y.Frames(3);
        EXPECT_FALSE(walker->Resting());
        seen.at = walker->gameObject->Position2();
        seen.speed = walker->speed;
        seen.distance = walker->currentDistance;
        seen.facing = walker->gameObject->LocalScale().x;
        seen.velocity = walker->theBody2D->Velocity().x;
        seen.picture = walker->theAnimator->CurrentFrame(0);
        return seen;
    };
    const Seen watched = play(true);
    const Seen far = play(false);
    EXPECT_FALSE(watched.rested) << "rested on the screen";
    EXPECT_EQ(far.rested, c.rests);
    // On this machine the places agree to the bit; a hair is what a free step may miss by.
    EXPECT_NEAR(far.at.x, watched.at.x, enemies::FreeWalk::kHair);
    EXPECT_NEAR(far.at.y, watched.at.y, enemies::FreeWalk::kHair);
    EXPECT_EQ(far.speed, watched.speed);
    EXPECT_EQ(far.distance, watched.distance);
    EXPECT_EQ(far.facing, watched.facing);
    EXPECT_EQ(far.velocity, watched.velocity);
    EXPECT_EQ(far.picture, watched.picture) << "woke in another step of its walk";
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, WalkAtRest,
    ::testing::Values(WalkCase{"OpenGround", "MeleeCrawlerGreen", 20.0f, 0.52f, "", true},
                      WalkCase{"RunningGunner", "ShooterRunBlue", 20.0f, 0.71f, "", true},
                      // It presses on the wall for the rest of its first leg, then turns short of it.
                      WalkCase{"WallInTheWay", "MeleeBruiserSteel", 20.0f, 0.71f,
                               R"({"name": "Wall", "tag": "Platform", "layer": "Platform", "position": [23, 1],)"
                               R"( "components": [{"type": "BoxCollider", "size": [1, 2]}]})",
                               true},
                      // It walks off the ledge, lands on the ground below and walks on there.
                      WalkCase{"OffALedge", "MeleeCrawlerRust", 16.5f, 2.52f,
                               R"({"name": "Ledge", "tag": "Platform", "layer": "Platform", "position": [16, 1.5],)"
                               R"( "components": [{"type": "BoxCollider", "size": [4, 1]}]})",
                               true},
                      // Another walker shares its ground: even at the same pace, rounds that went free do not
                      // say they will not meet again (the other's walk is not settled yet), so neither rests.
                      WalkCase{"MeetsAnother", "MeleeCrawlerGreen", 20.0f, 0.52f,
                               R"({"name": "Other", "template": "MeleeCrawlerGreen", "position": [25, 0.52],)"
                               R"( "components": [{"type": "EnemyMelee", "speed": -1.5}]})",
                               false},
                      // At another pace they meet now and then, however freely a round went.
                      WalkCase{"SharesItsGround", "MeleeCrawlerGreen", 20.0f, 0.52f,
                               R"({"name": "Other", "template": "MeleeCrawlerGreen", "position": [25, 0.52],)"
                               R"( "components": [{"type": "EnemyMelee", "speed": -1.0, "maxDistance": 5}]})",
                               false}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(Kinds, AttackInSight,
                         ::testing::Values(SightCase{"IdleGunner", "ShooterIdleBlue", "EnemyShoot", 0.71f, 0},
                                           SightCase{"RunningGunner", "ShooterRunBlue", "EnemyShoot", 0.71f, 0},
                                           SightCase{"AimingTurret", "Turret4", "Enemy4", 0.41f, 17},
                                           SightCase{"FanTurret", "Turret5", "Enemy5", 0.6f, 21}),
                         [](const ::testing::TestParamInfo<SightCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
