// A body driven sideways into a wall slides down it: no side of any collider holds it in the air.
#include <gtest/gtest.h>

#include "host/physics/Body.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/World.h"

namespace {

using host::Vec2;

/// Pushes its body at a run speed every step, as the hero's movement does.
class Pusher final : public host::Component {
  public:
    float speed = 5.0f;
    void OnPhysicsStep() override {
        auto* body = gameObject->GetComponent<host::Body>();
        body->SetVelocity({speed, body->Velocity().y});
    }
};

class WallFriction : public ::testing::Test {
  protected:
    host::World world;
    host::PhysicsWorld physics{world};
    void SetUp() override { world.SetPhysics(&physics); }
    void TearDown() override { world.SetPhysics(nullptr); }

    host::GameObject* Static(Vec2 at, Vec2 size, float friction) {
        host::GameObject* o = world.CreateObject("Wall");
        o->SetActive(false);
        o->SetPosition(at);
        auto* c = o->AddComponent<host::BoxCollider>();
        c->size = size;
        c->material.friction = friction;
        o->SetActive(true);
        return o;
    }
    host::GameObject* Hero(Vec2 at, float speed) {
        host::GameObject* o = world.CreateObject("Hero");
        o->SetActive(false);
        o->SetPosition(at);
        auto* b = o->AddComponent<host::Body>();
        b->fixedRotation = true;
        b->gravityScale = 1.5f;
        b->material.friction = 0.4f;
        o->AddComponent<host::CapsuleCollider>()->size = {0.8f, 1.5f};
        o->AddComponent<Pusher>()->speed = speed;
        o->SetActive(true);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
};

TEST_F(WallFriction, ARunIntoTheSideOfAWallOrLedgeNeverHoldsTheBodyUp) {
    // A girder's side, a tall wall, each gripping as hard as the level's colliders may.
    struct Case {
        const char* what;
        Vec2 center, size;
        float speed;
    } cases[] = {{"girder from the left", {2.0f, 5.0f}, {4.0f, 0.75f}, 5.0f},
                 {"wall from the left", {1.0f, 5.0f}, {1.0f, 8.0f}, 5.0f},
                 {"wall from the right", {-1.0f, 5.0f}, {1.0f, 8.0f}, -5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Clear();
        Static(c.center, c.size, 1.0f);
        float side = c.speed > 0 ? c.center.x - c.size.x / 2 - 0.41f : c.center.x + c.size.x / 2 + 0.41f;
        host::GameObject* hero = Hero({side, 5.0f}, c.speed);
        Steps(60);
        // A second of free fall at 1.5 g drops about 7 units; held by the side it would not move.
        EXPECT_LT(hero->Position().y, 0.0f);
    }
}

TEST_F(WallFriction, GroundStillGripsAStandingBody) {
    Static({0.0f, -0.5f}, {20.0f, 1.0f}, 0.4f);
    host::GameObject* hero = Hero({0.0f, 0.76f}, 0.0f);
    hero->GetComponent<Pusher>()->SetEnabled(false);
    Steps(20);
    hero->GetComponent<host::Body>()->SetVelocity({2.0f, 0.0f});
    Steps(60);
    // Friction on the floor brings a sliding body to rest.
    EXPECT_NEAR(hero->GetComponent<host::Body>()->Velocity().x, 0.0f, 0.01f);
}

}  // namespace
