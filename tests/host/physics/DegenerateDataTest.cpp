// Values from data that Box2D cannot take (a collapsed shape, a point beyond the world, a ray
// with no length) leave the shape out or answer "no hit" instead of aborting the game.
#include <gtest/gtest.h>

#include <limits>

#include "TestWorld.h"
#include "host/physics/Physics.h"
#include "host/scene/GameObject.h"

namespace {

TEST(DegenerateData, CollapsedShapesAreLeftOutAndTheGamePlaysOn) {
    testing_support::TestWorld t;
    t.UsePhysics();
    t.Load(R"({"objects": [
        {"name": "Flat", "scale": [0, 0], "components": [{"type": "BoxCollider", "size": [1, 1]}]},
        {"name": "Thin", "scale": [1, 0], "components": [{"type": "Body"}, {"type": "BoxCollider"},
            {"type": "CapsuleCollider", "size": [0.5, 2]}]},
        {"name": "Line", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 1], [2, 2]]}]},
        {"name": "Dot", "scale": [0, 0], "components": [{"type": "ChainCollider", "points": [[0, 0], [1, 0], [2, 0]]}]},
        {"name": "Huge", "scale": [10000, 10000], "components": [{"type": "CircleCollider", "radius": 1e6}]},
        {"name": "Ground", "position": [0, -3], "components": [{"type": "BoxCollider", "size": [10, 1]}]}]})");
    t.Frames(3);
    host::GameObject* thin = t.world.Find("Thin");
    ASSERT_NE(thin, nullptr);
    // Moved in play far beyond the world, and back: Box2D never sees the far position.
    const float inf = std::numeric_limits<float>::infinity();
    thin->SetPosition({inf, -inf, 0.0f});
    t.Frames(2);
    thin->SetPosition({0.0f, 0.0f, 0.0f});
    t.Frames(2);
    EXPECT_TRUE(host::Physics::Raycast({0.0f, 0.0f}, {0.0f, -1.0f}, 5.0f, host::Physics::kAllLayers));
}

TEST(DegenerateData, RaysWithoutLengthOrFarOffHitNothing) {
    testing_support::TestWorld t;
    t.UsePhysics();
    t.Load(R"({"objects": [{"name": "Ground", "position": [0, -3], "components": [
        {"type": "BoxCollider", "size": [10, 1]}]}]})");
    t.Frames(1);
    const host::LayerMask all = host::Physics::kAllLayers;
    EXPECT_FALSE(host::Physics::Raycast({0.0f, 0.0f}, {0.0f, -1.0f}, 1e-20f, all)) << "a ray of 1e-20";
    EXPECT_FALSE(host::Physics::Raycast({9e5f, 0.0f}, {0.0f, -1.0f}, 1e-3f, all)) << "a step wider than the ray";
    EXPECT_FALSE(host::Physics::Raycast({1e30f, 0.0f}, {0.0f, -1.0f}, 5.0f, all)) << "far from the origin";
    EXPECT_FALSE(host::Physics::Raycast({0.0f, 0.0f}, {0.0f, 0.0f}, 5.0f, all)) << "no direction";
    EXPECT_TRUE(host::Physics::Raycast({0.0f, 0.0f}, {0.0f, -1.0f}, 5.0f, all)) << "an ordinary ray still hits";
}

}  // namespace
