// The player on the Playground level, driven by recorded input: running, jumping, pads, walls, landings and harm.
#include <gtest/gtest.h>

#include "TestWorld.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "foundation/Health.h"
#include "host/app/InputScript.h"
#include "host/core/Input.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Animator.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "player/Player.h"

namespace {

using host::Vec2;

// Each test starts with a freshly loaded Playground and the hero settled on the ground. Input goes
// through Run, and the expected speeds are computed from the player's own fields, so tuning the
// player does not break them.
class PlayerTest : public ::testing::Test {
  protected:
    testing_support::TestWorld t{testing_support::GameAssets()};
    host::World& world = t.world;
    player::Player* p = nullptr;
    host::Body* body = nullptr;
    uint64_t frame = 0;

    // The scene has to be loaded before the player can be looked up, and the body is fetched last.
    // A failed ASSERT here keeps the test body from running on a null pointer.
    void SetUp() override {
        world.LoadSceneNow("Playground");
        t.UsePhysics();
        p = world.FindFirstActive<player::Player>();
        ASSERT_NE(p, nullptr);
        Run("", 20);  // settle on the ground
        body = p->theBody2D.Get();
        ASSERT_NE(body, nullptr);
    }
    /// Plays `frames` frames of a script whose frame numbers count from now.
    void Run(const std::string& script, int frames) {
        // Keys still held when a script ends stay held in the next call, so an empty script after
        // a hold means that the hero keeps pushing.
        t.Play(script, frames);
        frame += static_cast<uint64_t>(frames);
    }
    void Place(Vec2 at) {
        p->gameObject->SetPosition(at);
        body->SetVelocity({0, 0});
    }
    /// A point relative to a level object found by name, so that moving it in the level moves the test.
    Vec2 From(const char* name, Vec2 offset) const {
        // A missing object fails the test but still returns the bare offset, as a function with a
        // return value cannot use ASSERT.
        host::GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << "no " << name << " in the Playground";
        return o ? o->Position2() + offset : offset;
    }
    bool Grounded() { return p->CheckIsGround(); }
};

TEST_F(PlayerTest, RunsAtSpeedBothWaysMirroringTheScale) {
    ASSERT_TRUE(Grounded());
    float x0 = p->gameObject->Position().x;
    // The key pressed in frame 0 takes effect one step later, which leaves 30 moving frames, or
    // half a second. A speed of 5 would cover 2.5 units, checked to within 0.5.
    Run("0 hold right", 31);
    EXPECT_GT(p->gameObject->LocalScale().x, 0.0f);
    EXPECT_NEAR(body->Velocity().x, p->speed, 0.05f * p->speed);  // ground friction takes a little in each step
    EXPECT_NEAR(p->gameObject->Position().x - x0, p->speed * 0.5f, 0.1f * p->speed);
    Run("0 release right\n0 hold left", 30);
    EXPECT_LT(p->gameObject->LocalScale().x, 0.0f);
    // Facing is the sign of the x scale; its size must stay exactly the default one.
    EXPECT_EQ(p->gameObject->LocalScale().x, -p->defaulLocalScale.x);
    EXPECT_NEAR(body->Velocity().x, -p->speed, 0.05f * p->speed);
}

TEST_F(PlayerTest, BothDirectionsHeldRunRight) {
    Run("0 hold left\n0 hold right", 20);
    // Both flags stay set. Right wins when the velocity and the facing are chosen, not when the
    // keys are read.
    EXPECT_TRUE(p->isLeft && p->isRight);
    EXPECT_GT(body->Velocity().x, 0.9f * p->speed);
    EXPECT_GT(p->gameObject->LocalScale().x, 0.0f);
}

TEST_F(PlayerTest, JumpsOnceFromTheGroundAndDropsAirRequests) {
    float ground = p->gameObject->Position().y;
    Run("0 tap up", 12);
    EXPECT_TRUE(p->isJumping);
    // Kept for comparison: if the second press had pushed, the speed two frames later would be
    // higher, not lower.
    float rising = body->Velocity().y;
    EXPECT_GT(rising, 0.0f);
    // Pressed high in the air, long before the landing: nothing happens and the request is gone.
    Run("0 tap up", 2);
    EXPECT_FALSE(p->isJumpCheck);
    EXPECT_LT(body->Velocity().y, rising);
    float peak = ground;
    // Landed means touching the ground with the jump flag cleared; both are needed. The 120 frames
    // stop the loop if that does not happen.
    for (int i = 0; i < 120 && !(Grounded() && !p->isJumping); ++i) {
        Run("", 1);
        peak = std::max(peak, p->gameObject->Position().y);
    }
    float lift = peak - ground;
    EXPECT_GT(lift, 1.5f);
    // One jump's height: v = (jump / m - g) * step, h = v² / 2g.
    float g = -host::PhysicsWorld::kDefaultGravity.y * 1.5f;
    // Gravity already works in the step of the push, so it is taken off before multiplying by the
    // step. With v = 9 and g = 15 the height would be 81 / 30 = 2.7.
    float v = (p->jump / body->Mass() - g) / 60.0f;
    EXPECT_NEAR(lift, v * v / (2 * g), 0.3f);
    // After landing, the next press jumps again.
    Run("", 10);
    Run("0 tap up", 5);
    EXPECT_GT(p->gameObject->Position().y, ground + 0.3f);
}

// A press a little early or a little late at the edges of a jump still jumps; one that is too early
// or too late does not. Frames are 1/60 s.
struct EdgeCase {
    const char* name;
    bool offAnEdge;  ///< run off the end of a girder, else drop onto the ground
    int frames;      ///< frames between the press and the landing (or the edge)
    bool jumps;
};
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class JumpEdge : public PlayerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(JumpEdge, PressNearTheEdgeOfAJump) {
    const EdgeCase c = GetParam();
    if (c.offAnEdge) {
        // The girder's right end is at x 10, its top at 2.15.
        Place(From("Platform2", {1.0f, 1.02f}));
        Run("", 20);
        ASSERT_TRUE(Grounded());
        Run("0 hold right", 1);
        for (int i = 0; i < 120 && Grounded(); ++i) Run("", 1);
        ASSERT_FALSE(Grounded()) << "never ran off the girder";
        const float edgeHeight = p->gameObject->Position().y;
        Run("", c.frames - 1);
        Run("0 tap up", 1);
        Run("", 8);
        EXPECT_EQ(p->gameObject->Position().y > edgeHeight, c.jumps);
        return;
    }
    const Vec2 high{p->gameObject->Position().x, p->gameObject->Position().y + 3.0f};
    Place(high);
    int fall = 0;
    for (; fall < 200 && !Grounded(); ++fall) Run("", 1);
    Run("", 30);
    const float ground = p->gameObject->Position().y;
    Place(high);
    Run("", fall - c.frames);
    Run("0 tap up", 1);
    Run("", c.frames + 10);
    EXPECT_EQ(p->gameObject->Position().y > ground + 0.2f, c.jumps);
}

INSTANTIATE_TEST_SUITE_P(Presses, JumpEdge,
                         ::testing::Values(EdgeCase{"PressedAFewFramesBeforeLanding", false, 4, true},
                                           EdgeCase{"PressedAQuarterSecondBeforeLanding", false, 15, false},
                                           EdgeCase{"PressedAFewFramesAfterRunningOffAnEdge", true, 4, true},
                                           EdgeCase{"PressedAQuarterSecondAfterRunningOffAnEdge", true, 15, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerTest, NoJumpWhileTheAnimationIsStillInAJumpState) {
    ASSERT_TRUE(Grounded());
    // The hero stands on the ground, so the animation state is the one thing that can block the
    // jump.
    p->theAnimator->Play("Jump");
    ASSERT_TRUE(p->theAnimator->IsTag("Jump"));
    p->OnJumpButtonDown();
    Run("", 1);
    EXPECT_FALSE(p->isJumping);
    // The request is thrown away, not kept until the animation ends; otherwise the hero would jump
    // later without a press.
    EXPECT_FALSE(p->isJumpCheck);
    EXPECT_LE(body->Velocity().y, 0.01f);
}

TEST_F(PlayerTest, BouncePadZeroesTheFallAndPushesInTheSameStep) {
    Place(From("JumpPad", {0, 6.75f}));  // a fall long enough to leave the tagged rise state before the pad
    float lastFall = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 120 && !bounced; ++i) {
        // The bounce is the frame in which the vertical speed goes from zero or below to above
        // zero. The loop stops right there, so the check below sees the speed that this one step
        // produced.
        float before = body->Velocity().y;
        Run("", 1);
        if (before <= 0.0f && body->Velocity().y > 0.0f) {
            bounced = true;
            lastFall = before;
        }
    }
    ASSERT_TRUE(bounced);
    EXPECT_LT(lastFall, -1.0f) << "it was falling";
    float g = -host::PhysicsWorld::kDefaultGravity.y * 1.5f;
    // Were the fall kept, its speed of more than 1 would be missing from the result, far outside
    // the tolerance of 0.05.
    EXPECT_NEAR(body->Velocity().y, (p->jump_Platform / body->Mass() - g) / 60.0f, 0.05f)
        << "the fall was zeroed before the pad's force";
    EXPECT_TRUE(p->isJumping);
    EXPECT_TRUE(p->theAnimator->GetBool("isJump"));
}

TEST_F(PlayerTest, ReleasingAtTenLeavesSixAndNoMoreBraking) {
    Place({0, 12});  // in the air: no friction, so only the brake changes the speed
    // A round speed makes the brake easy to read: 10 before, 6 after.
    p->speed = 10.0f;
    Run("0 hold right", 5);
    ASSERT_NEAR(body->Velocity().x, 10.0f, 1e-4f);
    Run("0 release right", 2);  // released in frame 0's keyboard read, braked in frame 1's step
    EXPECT_NEAR(body->Velocity().x, 6.0f, 1e-4f);
    EXPECT_FALSE(p->isMoving);
    EXPECT_EQ(p->theAnimator->GetFloat("Speed"), 0.0f);
    // Three more steps with nothing held. A brake that ran again would take the speed below 6.
    Run("", 3);
    EXPECT_NEAR(body->Velocity().x, 6.0f, 1e-4f);
}

TEST_F(PlayerTest, AirborneWallStopsThatDirectionUntilAGroundedContact) {
    // Right of the "Platform5" wall, in the air, holding left into it.
    Place({From("Platform5", {1.2f, 0}).x, 4.0f});
    Run("0 hold left", 10);
    ASSERT_TRUE(p->isTouchWallLeft);
    EXPECT_FALSE(p->isTouchWallRight);
    EXPECT_LT(p->gameObject->LocalScale().x, 0.0f);
    float x = p->gameObject->Position().x;
    // Left is still held from the script before, so the hero is pressing against the wall here.
    Run("", 5);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f) << "no leftward velocity into the wall";
    EXPECT_NEAR(p->gameObject->Position().x, x, 1e-3f);
    for (int i = 0; i < 120 && !Grounded(); ++i) Run("", 1);
    // A few frames more, so that a contact on the ground is handled after the loop has seen the
    // hero land.
    Run("", 3);
    EXPECT_FALSE(p->isTouchWallLeft) << "a grounded contact cleared the wall";
    // The hero moves away to the right first, so the run to the left has free room before the
    // wall.
    Run("0 release left\n1 hold right", 10);
    Run("0 release right\n0 hold left", 5);
    EXPECT_LT(body->Velocity().x, -0.9f * p->speed) << "left runs again";
}

TEST_F(PlayerTest, LandingStoresTheRevivalPointExceptOnPlatform3) {
    struct Case {
        const char* where;
        Vec2 above;  ///< the drop point from the object's centre
        bool stored;
    };
    const Case cases[] = {{"Ground", {3, 4}, true}, {"Platform2", {0, 2.1f}, true}, {"Platform3", {0, 2.1f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A point the hero does not come near. If it is still there after the landing, nothing was
        // stored.
        const host::Vec3 sentinel{99, 99, 0};
        const Vec2 drop = From(c.where, c.above);
        Place(drop);
        // Set after the move and before the landing, so that this drop alone can overwrite it.
        p->positionRevival = sentinel;
        for (int i = 0; i < 120 && !Grounded(); ++i) Run("", 1);
        Run("", 5);
        if (c.stored) {
            EXPECT_NEAR(p->positionRevival.x, drop.x, 0.05f);
            EXPECT_NEAR(p->positionRevival.y, p->gameObject->Position().y, 0.1f);
        } else {
            EXPECT_EQ(p->positionRevival, sentinel);
            EXPECT_TRUE(p->isCheckCollision);
        }
    }
}

TEST_F(PlayerTest, TouchingAnEnemyOrATrapCostsTenAndPointsAwayFromIt) {
    struct Case {
        const char* name;
    };
    const float groundY = p->gameObject->Position().y;  // settled on the ground
    for (Case c : {Case{"Enemy"}, Case{"EnemyTrap"}}) {
        SCOPED_TRACE(c.name);
        Place({From(c.name, {-2.0f, 0}).x, groundY});
        // Reset for each case, so the 10 below belongs to this contact and not to the enemy
        // before.
        p->theHealth->damage = 0.0f;
        Run("0 hold right", 40);
        Run("0 release right", 2);
        EXPECT_EQ(p->theHealth->damage, 10.0f) << "one hit per contact, however long it lasts";
        host::Vec3 other = world.Find(c.name)->Position();
        host::Vec3 mine = p->gameObject->Position();
        // The hero comes from the left, so his position minus the other's is negative in x.
        EXPECT_LT(p->directionRevival.x, 0.0f);
        // The direction is taken at the touch while the positions are read some frames later,
        // hence the wide tolerance.
        EXPECT_NEAR(p->directionRevival.x, mine.x - other.x, 0.2f);
        EXPECT_NEAR(p->directionRevival.y, mine.y - other.y, 0.2f);
    }
}

// Runs the real program as a child process and reads its report from standard output, with input
// and settings passed as files.
TEST(PlayerRun, HeadlessReportNamesThePlayer) {
    std::string script = testing::TempDir() + "player-run.txt";
    std::string settings = testing::TempDir() + "player-run.db";
    // Settings left by an earlier run could change the result, so the program starts without the
    // file.
    std::remove(settings.c_str());
    {
        // Written and closed within this block, so the text is on disk before the program opens
        // it.
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("0 hold right\n60 release right\n", f);
        std::fclose(f);
    }
    // 60 frames of running and 30 after the release, in which the hero slows down before the
    // report.
    std::string cmd = std::string(RIVET_BINARY) + " --headless --scene Playground --frames 90 --report --input " +
                      script + " --settings " + settings;
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    // The output has been read to its end first; the exit status is known only once the pipe is
    // closed.
    ASSERT_EQ(pclose(pipe), 0) << out;
    EXPECT_NE(out.find("\"player\":{\"x\":"), std::string::npos) << out;
    EXPECT_NE(out.find("\"state\":\"Alive\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"damage\":0"), std::string::npos) << out;
    size_t at = out.find("\"x\":");
    // The key with its quotes and colon is 4 characters long, so the number starts at + 4, and
    // stod stops at the first character that is not part of it.
    EXPECT_GT(std::stod(out.substr(at + 4)), 3.0) << "ran right for a second";
}

}  // namespace
