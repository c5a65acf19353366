// Pictures between physics steps: smooth motion at any display rate, a simulation left as it
// was, and the frame pacing figures of the debug overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "host/app/Application.h"
#include "host/physics/Body.h"
#include "host/view/FramePacing.h"
#include "host/view/Presentation.h"
#include "host/view/SpriteRenderer.h"

namespace {

// Draws one body moving at 3 units per second at several display rates and checks where its
// picture appears, then feeds known times to the frame pacing statistics. Moving joins a world,
// physics and a headless presentation around this scene, and its Drawn() runs frames and collects
// the drawn x after each. Running the same scene with interpolation on and off separates what is
// shown from what is simulated.
constexpr const char* kScene = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 3.5}]},
    {"name": "Mover", "components": [
        {"type": "Body", "bodyType": "Kinematic", "velocity": [3, 0]},
        {"type": "SpriteRenderer", "sprite": "player/shield_0"}]}]})";

// The presentation refers to the world inside `t`. Members are destroyed in reverse order, so `t`
// has to stay declared before it.
struct Moving {
    explicit Moving(bool interpolate) : t(testing_support::GameAssets()) {
        host::RunOptions o;
        o.headless = true;
        presentation = std::make_unique<host::Presentation>(t.world, o);
        presentation->SetInterpolation(interpolate);
        t.world.SetPresenter(presentation.get());
        t.UsePhysics();
        t.Load(kScene);
        mover = t.world.Find("Mover");
        sprite = mover->GetComponent<host::SpriteRenderer>();
    }
    // Detaches the presenter and clears the world while both still exist; the members go only
    // after this body has run.
    ~Moving() {
        t.world.SetPresenter(nullptr);
        t.world.Clear();
    }
    /// Frames of `seconds` each; the drawn x after each.
    std::vector<float> Drawn(int frames, double seconds) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            t.world.Frame(seconds);
            xs.push_back(presentation->DrawnPosition(*sprite).x);
        }
        return xs;
    }
    testing_support::TestWorld t;
    std::unique_ptr<host::Presentation> presentation;
    host::GameObject* mover = nullptr;
    host::SpriteRenderer* sprite = nullptr;
};

TEST(Interpolation, EveryFrameOfAFastDisplayShowsTheMoverFurtherOn) {
    for (double hz : {120.0, 144.0, 62.7}) {
        SCOPED_TRACE(hz);
        Moving m(true);
        m.Drawn(30, 1.0 / hz);  // under way
        std::vector<float> xs = m.Drawn(60, 1.0 / hz);
        // At 120 Hz this is 0.025 units a frame, so a step between 0.0125 and 0.0375 passes. A
        // repeated picture moves by 0 and a doubled step by 0.05, and both fail.
        float expected = static_cast<float>(3.0 / hz);
        for (size_t i = 1; i < xs.size(); ++i) {
            float moved = xs[i] - xs[i - 1];
            EXPECT_GT(moved, 0.5f * expected) << "a repeated picture at frame " << i;
            EXPECT_LT(moved, 1.5f * expected) << "a jump at frame " << i;
        }
    }
    // Without it, a 120 Hz display sees every other picture repeated.
    Moving still(false);
    still.Drawn(30, 1.0 / 120.0);
    std::vector<float> xs = still.Drawn(10, 1.0 / 120.0);
    int repeats = 0;
    // The exact comparison is meant: when no physics step fell between two frames, the
    // uninterpolated position is the very same number.
    for (size_t i = 1; i < xs.size(); ++i) repeats += xs[i] == xs[i - 1] ? 1 : 0;
    // Ten positions give nine gaps. With every other picture repeated, four or five of them are
    // equal, depending on where the run starts.
    EXPECT_GE(repeats, 4);
}

TEST(Interpolation, TheSimulationIsTheSameAndATeleportIsDrawnWhereItLands) {
    float withOut = 0.0f;
    uint64_t stepsWithout = 0;
    {
        Moving off(false);
        off.Drawn(97, 1.0 / 144.0);
        withOut = off.mover->Position().x;
        stepsWithout = off.t.world.PhysicsStepCount();
    }
    Moving on(true);
    on.Drawn(97, 1.0 / 144.0);
    // Compared exactly and not within a tolerance, since interpolation may change only the picture
    // and never the body or the number of steps.
    EXPECT_EQ(on.mover->Position().x, withOut);
    EXPECT_EQ(on.t.world.PhysicsStepCount(), stepsWithout);

    on.mover->SetPosition(host::Vec2{-20.0f, 1.0f});
    // Read before another frame runs, so the jump has to reach the drawn position at once.
    EXPECT_EQ(on.presentation->DrawnPosition(*on.sprite).x, -20.0f);
    std::vector<float> xs = on.Drawn(3, 1.0 / 144.0);
    // The body keeps moving at 3 units per second, which over three frames of 1/144 s is about
    // 0.06, inside the tolerance of 0.1.
    for (float x : xs) EXPECT_NEAR(x, -20.0f, 0.1f) << "no streak from the old place";
}

TEST(FramePacingTest, MedianAndP99OfTheLastFrames) {
    host::FramePacing pacing;
    // 593 steady frames and seven hitches (more than 1 %): the median stays, the p99 finds them.
    for (int i = 0; i < 600; ++i) pacing.Add(i % 90 == 7 ? 0.050 : 0.0166, 0.001, 0.002, 0.003);
    host::FramePacing::Summary s = pacing.Summarise();
    // The hitches fall at i = 7, 97, 187 and so on up to 547, and all 600 frames are still in the
    // window.
    EXPECT_EQ(s.frames, 600u);
    EXPECT_DOUBLE_EQ(s.medianInterval, 0.0166);
    EXPECT_DOUBLE_EQ(s.p99Interval, 0.050);
    EXPECT_NEAR(s.logic, 0.001, 1e-12);
    EXPECT_NEAR(s.physics, 0.002, 1e-12);
    EXPECT_NEAR(s.draw, 0.003, 1e-12);
    // Older frames roll out of the window.
    for (int i = 0; i < 600; ++i) pacing.Add(0.008, 0.0, 0.0, 0.0);
    s = pacing.Summarise();
    EXPECT_DOUBLE_EQ(s.p99Interval, 0.008);
    // The total counts both batches, while the summary has already lost the hitches of the first.
    EXPECT_EQ(pacing.Total(), 1200u);
}

}  // namespace
