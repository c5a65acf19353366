// The level camera: follow within limits, the lagging zoom that never overshoots, the boss shake.
#include "level/FollowPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "foundation/SavedProgress.h"
#include "host/physics/Body.h"
#include "host/scene/Animator.h"
#include "host/store/Settings.h"
#include "host/view/Camera.h"
#include "player/Player.h"

namespace {

using host::Vec3;
using level::FollowPlayer;
using testing_support::TestWorld;

// The player stands still where the test puts it (no body), its animator plays the
// run or idle state on request.
struct Level {
    // The follow text is spliced into the FollowPlayer component right after its last field, so a
    // non-empty one must begin with a comma, as in `, "XMinEnabled": true`. The player's body is
    // kinematic, so gravity does not move it from where a test puts it.
    explicit Level(const std::string& follow = "") : t(testing_support::GameAssets()) {
        t.Load(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10], "components": [
                {"type": "Camera", "orthographicSize": 3.5},
                {"type": "FollowPlayer", "Background": "Sky", "Background1": "Far")" +
               follow + R"(}]},
            {"name": "Sky", "scale": [2, 1.5]},
            {"name": "Far", "scale": [2, 1.5]},
            {"name": "Player", "position": [4, -1], "components": [
                {"type": "Player"}, {"type": "Body", "bodyType": "Kinematic"},
                {"type": "Animator", "controller": "ShowCaseHero"}]}]})");
        camera = t.world.Find("Main Camera");
        player = t.world.Find("Player");
        follow_ = camera->GetComponent<FollowPlayer>();
        Run(false);
    }
    // Changes only the animator state and leaves the position alone, so the zoom can be tested
    // while the player stands still.
    void Run(bool running) { player->GetComponent<host::Animator>()->Play(running ? "Run" : "Idle"); }
    float Size() const { return camera->GetComponent<host::Camera>()->orthographicSize; }
    FollowPlayer* Follow() const { return follow_; }
    /// Frames of 1/60 s, tracking the largest and smallest orthographic size seen.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Steps one frame at a time, because an overshoot lasting a single frame would be
            // missed if the size were read only at the end.
            t.Frames(1);
            maxSize = std::max(maxSize, Size());
            minSize = std::min(minSize, Size());
        }
    }
    TestWorld t;
    host::GameObject* camera = nullptr;
    host::GameObject* player = nullptr;
    // The starting extremes lie outside the sizes used here, so the first frame replaces both.
    // They are never reset and cover every frame run through Frames, but not those run directly on
    // t.
    float maxSize = 0.0f;
    float minSize = 100.0f;

  private:
    FollowPlayer* follow_ = nullptr;
};

TEST(FollowPlayer, StartsAtThePlayersXAndDerivesTheWideBackdropScale) {
    Level l;
    l.t.Frames(1);
    // One physics step has already smoothed towards (4, -1) from (4, 1).
    EXPECT_FLOAT_EQ(l.camera->Position().x, 4.0f);
    // Above -1 means the height is still on its way down to the player, while x was already there
    // on the first frame.
    EXPECT_GT(l.camera->Position().y, -1.0f);
    EXPECT_FLOAT_EQ(l.camera->Position().z, -10.0f);
    EXPECT_EQ(l.Follow()->ScaleCurrentBackGround, (Vec3{2.0f, 1.5f, 1.0f}));
    // The wide scale grows with the view from size 3.5 to 3.8, so 2 becomes about 2.171 and 1.5
    // about 1.629, and the backdrops still fill the wider picture.
    EXPECT_FLOAT_EQ(l.Follow()->ScaleNextBackGround.x, 2.0f * 3.8f / 3.5f);
    EXPECT_FLOAT_EQ(l.Follow()->ScaleNextBackGround.y, 1.5f * 3.8f / 3.5f);
    EXPECT_EQ(FollowPlayer::Instance(), l.Follow());
}

// One resting place of the camera: limits is JSON text for the Level constructor, player is where
// the hero stands, and the expected pair is where the view must settle.
struct LimitCase {
    const char* name;
    const char* limits;
    Vec3 player;
    float expectX, expectY;
};

TEST(FollowPlayer, SettlesOnThePlayerClampedToTheEnabledLimits) {
    const LimitCase cases[] = {
        {"free", "", {-30, 12, 0}, -30, 12},
        {"x min only, left of it", R"(, "XMinEnabled": true, "XMinValue": -2)", {-8, 0, 0}, -2, 0},
        {"x min only, right of it", R"(, "XMinEnabled": true, "XMinValue": -2)", {5, 0, 0}, 5, 0},
        {"x max", R"(, "XMaxEnabled": true, "XMaxValue": 3)", {9, 0, 0}, 3, 0},
        {"x both", R"(, "XMinEnabled": true, "XMinValue": -1, "XMaxEnabled": true, "XMaxValue": 1)", {-5, 0, 0}, -1, 0},
        {"y min", R"(, "YMinEnabled": true, "YMinValue": 0.5)", {0, -6, 0}, 0, 0.5f},
        {"y max", R"(, "YMaxEnabled": true, "YMaxValue": 2)", {0, 7, 0}, 0, 2},
        {"disabled values are ignored", R"(, "XMinValue": 50, "YMaxValue": -50)", {1, 1, 0}, 1, 1},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits are part of the scene text, so each case needs a fresh level. With a minimum of
        // -2, a player at -8 leaves the camera at -2, while one at 5 is followed to 5.
        Level l(c.limits);
        l.player->SetPosition(c.player);
        // Two seconds, enough for the smoothed follow to come within a thousandth of its target
        // even from the far starting points.
        l.Frames(120);
        EXPECT_NEAR(l.camera->Position().x, c.expectX, 1e-3f);
        EXPECT_NEAR(l.camera->Position().y, c.expectY, 1e-3f);
        EXPECT_FLOAT_EQ(l.camera->Position().z, -10.0f);
    }
}

TEST(FollowPlayer, StopsAtTheLeftLimitWithoutPassingItAndFollowsAgainOnReturn) {
    Level l(R"(, "XMinEnabled": true, "XMinValue": 0)");
    l.player->SetPosition(Vec3{2, -1, 0});
    l.Frames(60);
    float leftMost = 100.0f;
    for (int i = 0; i < 120; ++i) {
        // Walks left by 0.1 a frame from 2 to -9.9, crossing the limit at 0 after twenty frames.
        // The leftmost view is tracked on each frame, so a brief pass beyond the limit would show.
        l.player->SetPosition(Vec3{2.0f - 0.1f * static_cast<float>(i), -1, 0});
        l.Frames(1);
        leftMost = std::min(leftMost, l.camera->Position().x);
    }
    EXPECT_GE(leftMost, 0.0f);
    EXPECT_NEAR(l.camera->Position().x, 0.0f, 1e-3f);
    // The arena moves the limit; it acts from the next physics step.
    l.Follow()->XMinValue = -20.0f;
    l.player->SetPosition(Vec3{-6, -1, 0});
    l.Frames(120);
    EXPECT_NEAR(l.camera->Position().x, -6.0f, 1e-3f);
}

TEST(FollowPlayer, ZoomLagsTheRunningStateAndAShortBurstDoesNotWidenTheView) {
    Level l;
    // Two and a half seconds of standing, longer than the zoom delay, so nothing begun at the
    // start is still pending when the burst comes.
    l.Frames(150);
    // A one-second burst between long stops: every routine it started wakes to a stop.
    l.Run(true);
    l.Frames(60);
    l.Run(false);
    l.Frames(300);
    // The maximum covers the whole run so far, so this also rules out a widening that was undone
    // before the check.
    EXPECT_EQ(l.maxSize, 3.5f);
    EXPECT_EQ(l.t.world.Find("Sky")->LocalScale(), (host::Vec2{2.0f, 1.5f}));

    // A long run widens only after the two-second delay, by 0.05 per second.
    l.Run(true);
    // 115 frames are about 1.92 seconds, just short of the delay, so the size must still be
    // exactly the normal one.
    l.Frames(115);
    EXPECT_EQ(l.Size(), 3.5f);
    l.Frames(65);  // three seconds of running: about one second of steps
    EXPECT_NEAR(l.Size(), 3.5f + 0.05f, 0.004f);
    EXPECT_GT(l.t.world.Find("Far")->LocalScale().x, 2.0f);
}

TEST(FollowPlayer, ZoomAndBackdropsReachTheirTargetsExactlyAndNeverOvershoot) {
    Level l;
    // Starts 0.01 short of the wide size. At 0.05 per second that takes 0.2 seconds, or 12 frames,
    // after the 120 of delay, so 140 frames are enough. A step that did not stop at the target
    // would pass 3.8.
    l.camera->GetComponent<host::Camera>()->orthographicSize = 3.79f;
    l.Run(true);
    l.Frames(140);
    EXPECT_EQ(l.Size(), 3.8f) << "3.79 is within a few steps of 3.8";
    // The backdrops began at their normal scale although the camera was placed near its goal, so
    // they need this extra time to arrive.
    l.Frames(400);
    EXPECT_EQ(l.maxSize, 3.8f);
    const Vec3 wide = l.Follow()->ScaleNextBackGround;
    for (const char* name : {"Sky", "Far"}) {
        EXPECT_EQ(l.t.world.Find(name)->LocalScale(), (host::Vec2{wide.x, wide.y})) << name;
    }
    // And back to the normal view after stopping, never below it.
    l.Run(false);
    l.Frames(60 * 12);
    EXPECT_EQ(l.Size(), 3.5f);
    EXPECT_EQ(l.minSize, 3.5f);
    EXPECT_EQ(l.t.world.Find("Sky")->LocalScale(), (host::Vec2{2.0f, 1.5f}));
}

TEST(FollowPlayer, ShakesForOneSecondAfterABossIsDestroyedAndOnlyThen) {
    Level l;
    l.player->SetPosition(Vec3{4, -1, 0});
    l.Frames(120);
    // No boss destroyed: the camera rests exactly.
    Vec3 rest = l.camera->Position();
    l.Frames(60);
    EXPECT_NEAR(Vec3::Distance(l.camera->Position(), rest), 0.0f, 1e-5f);

    // Setting the flag starts the countdown held in time, which must already be positive here. The
    // cap of 200 frames keeps the loop finite if it never runs down.
    l.Follow()->isCheckGameOver = true;
    float largest = 0.0f;
    int frames = 0;
    while (l.Follow()->time > 0.0f && frames < 200) {
        l.Frames(1);
        ++frames;
        largest = std::max(largest, Vec3::Distance(l.camera->Position(), rest));
    }
    // One second at 60 frames per second; the tolerance allows for rounding in the summed frame
    // times.
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_GT(largest, 0.01f);
    EXPECT_LT(largest, 0.5f) << "the follow keeps pulling the shaken camera back";
    l.Frames(120);
    EXPECT_NEAR(Vec3::Distance(l.camera->Position(), rest), 0.0f, 1e-3f);
    EXPECT_LE(l.Follow()->time, 0.0f);
    // The flag stays set after the shake, so it is the used-up time that keeps the camera at rest.
    EXPECT_TRUE(l.Follow()->isCheckGameOver);
}

TEST(FollowPlayer, WithShakeSwitchedOffTheCameraHoldsThroughTheShake) {
    Level l;
    l.player->SetPosition(Vec3{4, -1, 0});
    l.Frames(120);
    Vec3 rest = l.camera->Position();
    host::Settings::SetInt("CAMERA_SHAKE", 0);
    l.Follow()->isCheckGameOver = true;
    // 70 frames outlast the 60 of the shake. Each one is checked, and the countdown must still run
    // out although nothing moves.
    for (int i = 0; i < 70; ++i) {
        l.Frames(1);
        EXPECT_NEAR(Vec3::Distance(l.camera->Position(), rest), 0.0f, 1e-5f);
    }
    EXPECT_LE(l.Follow()->time, 0.0f);
}

TEST(FollowPlayer, PausedTheShakeWaitsInsteadOfWalkingTheCameraAway) {
    Level l;
    l.Frames(120);
    l.Follow()->isCheckGameOver = true;
    l.Frames(10);
    // About 50 frames of shake remain here. Ten seconds of paused frames must change neither the
    // time left nor the position, hence the exact comparisons.
    float left = l.Follow()->time;
    Vec3 at = l.camera->Position();
    host::Time::SetTimeScale(0.0f);
    l.Frames(600);
    EXPECT_EQ(l.Follow()->time, left);
    EXPECT_EQ(l.camera->Position(), at);
    // The time scale is shared by the whole process, so it is put back for later tests as well as
    // to let the shake finish.
    host::Time::SetTimeScale(1.0f);
    l.Frames(60);
    EXPECT_LE(l.Follow()->time, 0.0f);
}

TEST(FollowPlayer, LeadsTheViewTheWayTheHeroRunsAndCentresItAgainWhenItStops) {
    Level l;
    // The lead follows the body's velocity: the animator stays in its idle state throughout this
    // test.
    auto* body = l.player->GetComponent<host::Body>();
    struct Leg {
        float velocity;
        float lead;
    };
    // The legs share one level, so each starts from the lead the previous one left. The second has
    // to swing the view across the hero, and the last has to bring it back to the centre.
    for (Leg leg : {Leg{5.0f, FollowPlayer::kLookAhead}, Leg{-5.0f, -FollowPlayer::kLookAhead}, Leg{0.0f, 0.0f}}) {
        SCOPED_TRACE(leg.velocity);
        body->SetVelocity({leg.velocity, 0.0f});
        l.Frames(150);
        EXPECT_NEAR(l.camera->Position().x - l.player->Position().x, leg.lead, 0.05f);
    }
    // The limits still hold the view: an arena's edge is not crossed for the lead.
    Level held(R"(, "XMaxEnabled": true, "XMaxValue": 5)");
    // From 4 at 2 units per second the hero reaches about 6, already past the limit of 5, and the
    // lead would push the view further still.
    held.player->GetComponent<host::Body>()->SetVelocity({2.0f, 0.0f});
    held.Frames(60);
    EXPECT_LE(held.camera->Position().x, 5.0f + 1e-4f);
}

TEST(FollowPlayer, OnAScreenNarrowerThan16By10TheViewGrowsToShowAsMuchWidth) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1280, 720}, Shape{1280, 800}, Shape{1024, 1024}, Shape{720, 1280}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // Set before the level is built, so the camera starts out with this shape.
        host::Screen::SetSize(shape.width, shape.height);
        Level l;
        l.Frames(90);  // settled on the hero
        const host::WorldRect view = l.camera->GetComponent<host::Camera>()->ViewRect();
        const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
        // Below 16:10 the half width is held at 3.5 * 1.6 = 5.6, so a square screen gets a half
        // height of 5.6 as well. At 1280x720 it is 3.5 * 1.78, about 6.22, with the normal height.
        const float halfWidth = 3.5f * std::max(aspect, 1.6f);
        EXPECT_NEAR(0.5f * (view.maxX - view.minX), halfWidth, 1e-3f);
        // What the taller view gains goes mostly above the hero.
        const float below = l.player->Position().y - view.minY;
        // 1280x800 sits on the boundary and gains no height, so only the two narrower shapes are
        // checked. There the hero must stand more than one unit below the middle of the view.
        if (aspect < 1.6f) {
            EXPECT_LT(below, 0.5f * (view.maxY - view.minY) - 1.0f);
        }
        // The backdrops grow with the view, so it stays filled.
        EXPECT_NEAR(l.t.world.Find("Sky")->LocalScale().x, 2.0f * std::max(1.0f, 1.6f / aspect), 1e-3f);
        // Turned back to the wide screen, the view is the normal one at once.
        host::Screen::SetSize(1280, 720);
        // A single frame is enough: the fit to the screen shape does not go through the slow zoom.
        // The wide size also stays set for the tests that follow.
        l.Frames(1);
        EXPECT_NEAR(l.Size(), 3.5f, 1e-4f);
        EXPECT_NEAR(l.t.world.Find("Sky")->LocalScale().x, 2.0f, 1e-4f);
    }
}

TEST(FollowPlayer, AKickJoltsTheViewBrieflyUnlessShakingIsSwitchedOff) {
    for (bool shakeOn : {true, false}) {
        SCOPED_TRACE(shakeOn);
        Level l;
        l.Frames(120);
        const Vec3 rest = l.camera->Position();
        // Written on both passes, so neither depends on what an earlier test or pass left saved.
        foundation::SavedProgress::SetCameraShake(shakeOn);
        l.Follow()->Kick();
        float largest = 0.0f;
        // Takes the peak over a third of a second, since the view may already be back at rest by
        // the last frame.
        for (int i = 0; i < 20; ++i) {
            l.Frames(1);
            largest = std::max(largest, Vec3::Distance(l.camera->Position(), rest));
        }
        if (shakeOn) {
            EXPECT_GT(largest, 0.005f);
            EXPECT_LT(largest, 0.3f);
        } else {
            // Exact zero, which also requires the follow to have come to a complete stop during
            // the 120 frames before the kick.
            EXPECT_EQ(largest, 0.0f);
        }
        l.Frames(60);
        EXPECT_NEAR(Vec3::Distance(l.camera->Position(), rest), 0.0f, 1e-3f);
    }
}

}  // namespace
