// Backdrops that travel with the camera and scroll their picture slower than the level.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "host/view/BackdropRenderer.h"
#include "host/view/Camera.h"
#include "level/FollowCamera.h"
#include "level/ScrollBackground.h"

namespace {

using host::Vec3;
using testing_support::TestWorld;

// One scene for both components: Far follows the camera and scrolls at 0.02, Still has no follower
// and the default speed. The object pointers are borrowed from the world in t and must not outlive
// it.
struct Backdrops {
    Backdrops() : t(testing_support::GameAssets()) {
        t.Load(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "position": [5, 2, -10], "components": [{"type": "Camera"}]},
            {"name": "Far", "position": [-3, -1, 4], "components": [
                {"type": "BackdropRenderer", "sprite": "backdrops/far"}, {"type": "ScrollBackground", "speed": 0.02},
                {"type": "FollowCamera"}]},
            {"name": "Still", "position": [0, 0, 6], "components": [
                {"type": "BackdropRenderer", "sprite": "backdrops/sky"}, {"type": "ScrollBackground"}]}]})");
        cam = t.world.Find("Cam");
        far = t.world.Find("Far");
    }
    host::Vec2 Offset(const char* name) {
        return t.world.Find(name)->GetComponent<host::BackdropRenderer>()->textureOffset;
    }
    TestWorld t;
    host::GameObject* cam = nullptr;
    host::GameObject* far = nullptr;
};

TEST(FollowCamera, TakesTheCameraXAtStartAndBothAxesEveryPhysicsStep) {
    Backdrops b;
    auto* follow = b.far->GetComponent<level::FollowCamera>();
    // Called by hand to see the start alone, before a physics step: x jumps from -3 to the
    // camera's 5 while y stays -1.
    follow->OnStart();
    EXPECT_EQ(b.far->Position(), (Vec3{5, -1, 4}));
    b.t.Frames(1);
    EXPECT_EQ(b.far->Position(), (Vec3{5, 2, 4}));
    b.cam->SetPosition(Vec3{9, 3, -10});
    // The time scale is global, so it is set back to 1 below before the follower is expected to
    // catch up.
    host::Time::SetTimeScale(0.0f);
    b.t.Frames(3);
    EXPECT_EQ(b.far->Position(), (Vec3{5, 2, 4})) << "no physics step while paused";
    host::Time::SetTimeScale(1.0f);
    b.t.Frames(1);
    EXPECT_EQ(b.far->Position(), (Vec3{9, 3, 4}));
}

TEST(ScrollBackground, OffsetsThePictureByTheDistanceMovedSinceTheStart) {
    Backdrops b;
    b.t.Frames(1);
    auto* scroll = b.far->GetComponent<level::ScrollBackground>();
    // The start x is where it stood before following the camera.
    EXPECT_FLOAT_EQ(scroll->startX, -3.0f);
    // Far moved from -3 to 5, so the offset is 8 * 0.02 = 0.16.
    EXPECT_FLOAT_EQ(b.Offset("Far").x, (5.0f + 3.0f) * 0.02f);
    b.cam->SetPosition(Vec3{-47, 2, -10});
    b.t.Frames(2);
    // Moving left gives a negative offset, -44 * 0.02 = -0.88, which is neither clamped nor
    // wrapped.
    EXPECT_FLOAT_EQ(scroll->offsetX, (-47.0f + 3.0f) * 0.02f);
    EXPECT_FLOAT_EQ(b.Offset("Far").x, scroll->offsetX);
    EXPECT_FLOAT_EQ(b.Offset("Far").y, 0.0f);
    EXPECT_FLOAT_EQ(b.Offset("Still").x, 0.0f) << "a backdrop that does not move does not scroll";
    b.t.world.Find("Still")->SetPosition(Vec3{100, 0, 6});
    b.t.Frames(1);
    // 100 units at 0.01 give exactly 1, and the offset stays 1 instead of wrapping to 0.
    EXPECT_FLOAT_EQ(b.Offset("Still").x, 1.0f) << "the default speed is 0.01 per unit";
}

}  // namespace
