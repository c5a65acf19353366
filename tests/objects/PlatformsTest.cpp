// The special platforms: loop timing, sinking and rising, crumbling through its states, carrying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectsWorld.h"
#include "host/physics/Body.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "objects/MovingPlatform.h"
#include "objects/Platform3.h"
#include "objects/PlatformFall.h"

namespace {

using objects_test::GroundObject;
using objects_test::ObjectsWorld;

/// A 1x1 dynamic box that the platforms take for the player (tag and layer "Player").
std::string Rider(float x, float y) {
    // Returns one object with no trailing comma, so it has to come last in a scene's object list.
    // Rotation is fixed, so the box stays upright and its bottom stays half a unit below the given
    // y: Rider(0, 1) starts with its bottom at 0.5 and drops the last bit onto a platform placed
    // at 0.
    return R"({"name": "Rider", "tag": "Player", "layer": "Player", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) +
           R"(], "components": [{"type": "Body", "fixedRotation": true}, {"type": "BoxCollider", "size": [1, 1]}]})";
}

host::GameObject* Find(ObjectsWorld& w, const char* name) {
    return w.tw.world.Find(name);
}

// totalTime is shared among the legs by length, the closing leg included. A to B is 3, B to C is 4
// and C back to A is 5, 12 in all, so 6 s splits into 6 * 3 / 12 = 1.5, then 2.0 and 2.5. Pauses
// come on top of totalTime, not out of it.
TEST(MovingPlatform, LegTimesFollowLegLengthsAndEachPointPauses) {
    ObjectsWorld w;
    w.Load(R"({"name": "Lift", "layer": "Platform", "components": [
                  {"type": "BoxCollider", "size": [3, 0.75]},
                  {"type": "MovingPlatform", "totalTime": 6, "sleepTime": 2, "theTransforms": ["Lift/A", "Lift/B", "Lift/C"]}],
               "children": [{"name": "A", "position": [0, 0]}, {"name": "B", "position": [3, 0]},
                            {"name": "C", "position": [3, 4]}]})");
    w.Frames(1);
    auto* lift = Find(w, "Lift")->GetComponent<objects::MovingPlatform>();
    ASSERT_EQ(lift->times.size(), 3u);
    EXPECT_NEAR(lift->times[0], 1.5f, 1e-5f);
    EXPECT_NEAR(lift->times[1], 2.0f, 1e-5f);
    EXPECT_NEAR(lift->times[2], 2.5f, 1e-5f);

    // Level time of each arrival: a leg, then a 2 s pause before the next leg.
    std::vector<float> arrivals;
    std::vector<host::Vec3> at;
    int index = lift->currentIndex;
    // 13 s takes in the third arrival at 10 s but ends before a fourth, due at 10 + 2 + 1.5 = 13.5
    // s. That is why currentIndex can be expected to be 0 again after the loop.
    for (int f = 0; f < 60 * 13; ++f) {
        w.Frames(1);
        // An arrival is seen as a change of currentIndex, so time and position are both taken in
        // the frame in which the platform reaches the point.
        if (lift->currentIndex != index) {
            index = lift->currentIndex;
            arrivals.push_back(host::Time::TimeSinceLevelLoad());
            at.push_back(lift->gameObject->Position());
        }
    }
    // Fatal on purpose: the checks below index the first three entries of both vectors.
    ASSERT_GE(arrivals.size(), 3u);
    // Running sums: 1.5; then 1.5 + 2 pause + 2 leg = 5.5; then 5.5 + 2 + 2.5 = 10. Each arrival
    // may be up to three frames off, as legs and pauses end on whole frames.
    const float expected[] = {1.5f, 5.5f, 10.0f};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(arrivals[i], expected[i], 3.0f / 60.0f) << "arrival " << i;
    EXPECT_NEAR(at[0].x, 3.0f, 1e-4f);
    EXPECT_NEAR(at[0].y, 0.0f, 1e-4f);
    EXPECT_NEAR(at[1].y, 4.0f, 1e-4f);
    EXPECT_NEAR(at[2].x, 0.0f, 1e-4f);  // back at the first point: the loop closes
    EXPECT_EQ(lift->currentIndex, 0);
}

// Far from the screen the loop goes on without moving the platform (its body sleeps); the view that
// comes to it finds it where a watched one is, mid-leg or in a pause.
TEST(MovingPlatform, FarOffItsLoopGoesOnAsNumbersAndItWakesWhereTheLoopIs) {
    // Both points are 6 apart, so each leg takes 2 s and, with the 1 s pauses, a round takes 6 s.
    // 440 frames are 7.33 s, which is 1.33 s into the second round and in the middle of a leg; 540
    // frames are 9 s, 3 s into that round, where the pause at B runs out.
    for (const int frames : {7 * 60 + 20, 9 * 60}) {
        host::Vec3 seen[2];
        // The watched run comes first and sets the reference in seen[0]; the far-off one fills
        // seen[1]. Each has a world of its own, so the two differ only in where the camera starts:
        // on the lift, or 80 units away.
        for (const bool watched : {true, false}) {
            ObjectsWorld w;
            w.Load(std::string(R"({"name": "View", "tag": "MainCamera", "position": [)") + (watched ? "40" : "-40") +
                   R"(, 1, -10], "components": [{"type": "Camera", "orthographicSize": 3.5}]},
                   {"name": "Lift", "layer": "Platform", "position": [40, 2], "components": [
                      {"type": "Body", "bodyType": "Kinematic"}, {"type": "BoxCollider", "size": [3, 0.75]},
                      {"type": "MovingPlatform", "totalTime": 4, "sleepTime": 1, "theTransforms": ["Lift/A", "Lift/B"]}],
                   "children": [{"name": "A", "position": [0, 0]}, {"name": "B", "position": [6, 0]}]})");
            host::GameObject* lift = Find(w, "Lift");
            w.Frames(frames);
            if (!watched) {
                EXPECT_EQ(lift->Position().x, 40.0f) << "moved far off";
                EXPECT_FALSE(lift->GetComponent<host::Body>()->IsAwake());
            }
            // Done in the watched run too, where it changes nothing, so that both runs have the
            // same number of frames when the position is read.
            Find(w, "View")->SetPosition(host::Vec3{40.0f, 1.0f, -10.0f});
            w.Frames(2);
            seen[watched ? 0 : 1] = lift->Position();
        }
        // Compared exactly, with no tolerance: a skipped stretch of the loop has to give the very
        // same position as one that was played out.
        EXPECT_EQ(seen[1].x, seen[0].x) << frames << " frames";
        EXPECT_EQ(seen[1].y, seen[0].y) << frames << " frames";
        // Two lifts that never moved would also agree, so the reference must have left its start.
        EXPECT_NE(seen[0].x, 40.0f) << "the case shows nothing: the watched lift is at its start";
    }
}

// Bad settings have to stop the scene from loading with an error that names the field. The last
// two cases list the same point twice, which satisfies the two-point rule and lets the check of
// the time fields be the one that answers.
TEST(MovingPlatform, ALoopWithoutTwoPointsOrATimeIsRefusedAtLoad) {
    testing_support::TestWorld t{testing_support::GameAssets()};
    struct Case {
        const char* fields;
        const char* field;
    };
    const Case cases[] = {
        {R"("theTransforms": [])", "theTransforms"},
        {R"("theTransforms": ["Lift/A"])", "theTransforms"},
        {R"("theTransforms": ["Lift/A", "Lift/A"], "totalTime": 0)", "totalTime"},
        {R"("theTransforms": ["Lift/A", "Lift/A"], "sleepTime": -1)", "sleepTime"},
    };
    for (const Case& c : cases) {
        std::string scene = std::string(R"({"objects": [{"name": "Lift", "children": [{"name": "A"}],
            "components": [{"type": "MovingPlatform", )") +
                            c.fields + "}]}]}";
        try {
            host::SceneLoader::ParseScene(scene, "Bad.json");
            // Reached only when parsing did not throw. The loop then goes on, so one accepted case
            // does not hide the others.
            ADD_FAILURE() << c.fields << ": loaded";
        } catch (const host::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("field \"") + c.field + "\""), std::string::npos)
                << e.what();
        }
    }
}

// Neither child has a position, so both points lie on the lift and the loop's length is 0. Sharing
// the time by length would then be 0 / 0, and the NaN would spread to the position; a NaN equals
// nothing, so the exact comparisons below would catch it.
TEST(MovingPlatform, CoincidentPointsStayPutInsteadOfDividingByZero) {
    ObjectsWorld w;
    w.Load(R"({"name": "Lift", "position": [2, 1], "components": [
                  {"type": "MovingPlatform", "theTransforms": ["Lift/A", "Lift/B"]}],
               "children": [{"name": "A"}, {"name": "B"}]})");
    w.Frames(120);
    const host::Vec3 p = Find(w, "Lift")->Position();
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, 1.0f);
}

TEST(Platform3, SinksAfterTheLandingThenRisesAtItsSpeed) {
    ObjectsWorld w;
    w.Load(R"({"name": "Sink", "layer": "Platform", "position": [0, 0], "components": [
                  {"type": "Body", "bodyType": "Kinematic"}, {"type": "BoxCollider", "size": [3, 0.5]},
                  {"type": "Platform3", "speed": 1.5, "v3": [0, 1.5, 0]}]}, )" +
           Rider(0.0f, 1.0f));
    auto* sink = Find(w, "Sink")->GetComponent<objects::Platform3>();
    float lowest = 0.0f;
    // Runs until the platform has been down and is released, or for 4 s at most. The depth
    // condition is needed beside the flag: before the landing a false isCollisionPlay would
    // otherwise end the loop at the start.
    for (int f = 0; f < 60 * 4 && !(sink->isCollisionPlay == false && lowest < -1.0f); ++f) {
        w.Frames(1);
        lowest = std::min(lowest, sink->gameObject->Position().y);
    }
    // Eased down to within 0.2 of its lowest point.
    EXPECT_LE(lowest, -1.5f + 0.2f + 1e-3f);
    // The easing approaches the full 1.5 of v3 without reaching it; the rise starts once the rest
    // is within 0.2, so the turn lies between -1.5 and -1.3.
    EXPECT_GT(lowest, -1.5f);
    // From there it climbs at 1.5 units per second, step by step, rather than snapping home.
    const float before = sink->gameObject->Position().y;
    // 30 frames are half a second, and 0.5 * 1.5 = 0.75 units of climb. A snap home would show as
    // about 1.3.
    w.Frames(30);
    EXPECT_NEAR(sink->gameObject->Position().y - before, 0.75f, 0.05f);
    // Two more seconds would allow 3 units of climb where little more than half a unit is left, so
    // this also shows that the platform stops at its start and does not overshoot.
    w.Frames(60 * 2);
    EXPECT_NEAR(sink->gameObject->Position().y, 0.0f, 1e-5f);
}

TEST(PlatformFall, CrumblesAfterItsTimeFallsAndComesBack) {
    ObjectsWorld w;
    w.Load(R"({"name": "Crumble", "template": "CrumblePlatform", "position": [0, 0]}, )" + Rider(0.0f, 1.0f));
    host::GameObject* crumble = Find(w, "Crumble");
    auto* fall = crumble->GetComponent<objects::PlatformFall>();
    auto* look = crumble->GetComponent<host::Animator>();
    w.Frames(20);
    // Fatal, since everything after it depends on the rider having landed and being recognised as
    // the player.
    ASSERT_TRUE(fall->CheckIsPlayer());
    EXPECT_EQ(look->CurrentStateName(), "Platform_fall2");
    w.Frames(60);  // past timeFall 0.8 s
    EXPECT_TRUE(fall->isCheck);
    EXPECT_EQ(look->CurrentStateName(), "Platform_fall3");
    w.Frames(30);  // the crumble frame has dropped the girder and the rider with it
    EXPECT_LT(crumble->Position().y, -0.2f);
    EXPECT_LT(Find(w, "Rider")->Position().y, 0.5f);
    w.Frames(60 * 3);  // the animation puts it back
    EXPECT_EQ(look->CurrentStateName(), "Platform_Fall");
    EXPECT_FALSE(fall->isCheck);
    // Exactly zero, because the counter is reset and not run down; the next landing gets the full
    // timeFall again.
    EXPECT_EQ(fall->time, 0.0f);
    EXPECT_NEAR(crumble->Position().y, 0.0f, 1e-5f);
}

// One that rested far off (out of the step walk and Box2D) carries and crumbles like any once the
// view has come back to it.
TEST(PlatformFall, AfterARestFarOffItStillCarriesAndCrumbles) {
    ObjectsWorld w;
    w.Load(R"({"name": "View", "tag": "MainCamera", "position": [-40, 1, -10],
               "components": [{"type": "Camera", "orthographicSize": 3.5}]},
              {"name": "Crumble", "template": "CrumblePlatform", "position": [40, 0]}, )" +
           Rider(-40.0f, 1.0f));
    host::GameObject* crumble = Find(w, "Crumble");
    auto* fall = crumble->GetComponent<objects::PlatformFall>();
    auto* look = crumble->GetComponent<host::Animator>();
    w.Frames(60);
    // Without a real rest first, the remaining checks would only repeat the plain crumbling test.
    ASSERT_TRUE(fall->Resting());
    Find(w, "View")->SetPosition(host::Vec3{40.0f, 1.0f, -10.0f});
    w.Frames(2);
    EXPECT_FALSE(fall->Resting());
    // The rider is brought over only once the platform is awake, so the landing is an ordinary new
    // contact. Until then it was near the camera's first place, 80 units away.
    Find(w, "Rider")->SetPosition(host::Vec2{40.0f, 1.0f});
    w.Frames(20);
    ASSERT_TRUE(fall->CheckIsPlayer());
    EXPECT_EQ(look->CurrentStateName(), "Platform_fall2");
    EXPECT_GT(Find(w, "Rider")->Position().y, 0.5f) << "fell through it";
    // With the 20 frames before, that is 110 since the rider was placed, the same count after
    // which the plain test finds the girder dropped.
    w.Frames(60 + 30);
    EXPECT_TRUE(fall->isCheck);
    EXPECT_LT(crumble->Position().y, -0.2f);
}

TEST(PlatformFall, LeavingBeforeTimeFallResetsAtOnce) {
    ObjectsWorld w;
    w.Load(R"({"name": "Crumble", "template": "CrumblePlatform", "position": [0, 0]}, )" + Rider(0.0f, 1.0f));
    host::GameObject* crumble = Find(w, "Crumble");
    auto* fall = crumble->GetComponent<objects::PlatformFall>();
    // 40 frames are 0.67 s, short of the 0.8 s of timeFall. The check on time proves that the
    // count had begun, so the zero below is a reset and not a count that never started.
    w.Frames(40);
    ASSERT_GT(fall->time, 0.3f);
    Find(w, "Rider")->SetPosition(host::Vec2{10.0f, 1.0f});
    w.Frames(2);
    EXPECT_EQ(fall->time, 0.0f);
    EXPECT_FALSE(fall->isCheck);
    EXPECT_EQ(crumble->GetComponent<host::Animator>()->CurrentStateName(), "Platform_Fall");
}

TEST(Standable, CarriesTheRiderAndLetsGoWhenItLeaves) {
    ObjectsWorld w;
    w.Load(R"({"name": "Lift", "template": "MovingPlatform", "position": [0, 0]}, )" + Rider(0.0f, 1.0f));
    host::GameObject* lift = Find(w, "Lift");
    host::GameObject* rider = Find(w, "Rider");
    w.Frames(30);
    // Carrying works by parenting: while it stands on the lift the rider is its child and moves
    // with it.
    ASSERT_EQ(rider->Parent(), lift);
    const float offset = rider->Position().x - lift->Position().x;
    w.Frames(60 * 2);
    // Shows that the lift really travelled; an unchanged offset on a lift at rest would prove
    // nothing.
    EXPECT_GT(lift->Position().x, 1.0f);
    EXPECT_NEAR(rider->Position().x - lift->Position().x, offset, 0.05f);
    // A jump off: the contact ends and the rider is free again.
    rider->GetComponent<host::Body>()->SetVelocity({0.0f, 12.0f});
    w.Frames(10);
    EXPECT_EQ(rider->Parent(), nullptr);
}

// A covers x from -1 to 1 and B from 1 to 3, so a rider 1 wide touches both while its centre is
// between 0.5 and 1.5. B takes it before A's contact ends, and A's late goodbye must not clear the
// parent that B has set.
TEST(Standable, SteppingToTheNextCarrierKeepsTheNewOne) {
    ObjectsWorld w;
    w.Load(R"({"name": "A", "layer": "Platform", "position": [0, 0], "components": [
                  {"type": "BoxCollider", "size": [2, 0.5]}, {"type": "Standable"}]},
              {"name": "B", "layer": "Platform", "position": [2, 0], "components": [
                  {"type": "BoxCollider", "size": [2, 0.5]}, {"type": "Standable"}]}, )" +
           Rider(0.0f, 1.0f));
    host::GameObject* rider = Find(w, "Rider");
    w.Frames(30);
    ASSERT_EQ(rider->Parent(), Find(w, "A"));
    rider->GetComponent<host::Body>()->SetVelocity({3.0f, 0.0f});
    for (int f = 0; f < 60 && rider->Position().x < 2.5f; ++f) {
        // The sideways speed is renewed every frame so that friction cannot stop the rider on the
        // way; its own vertical speed is kept, so gravity and the ground still act. 2.5 units at 3
        // per second take about 50 of the 60 frames allowed.
        rider->GetComponent<host::Body>()->SetVelocity({3.0f, rider->GetComponent<host::Body>()->Velocity().y});
        w.Frames(1);
    }
    w.Frames(5);
    EXPECT_EQ(rider->Parent(), Find(w, "B"));
}

}  // namespace
