// Physics host: contact report order, layer switches on live contacts and triggers, rays, forces, teleports, parents.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "HeapCount.h"
#include "host/physics/Body.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CircleCollider.h"
#include "host/physics/Physics.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Assets.h"
#include "host/scene/LayerMatrix.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"

namespace {

using host::Vec2;

/// Writes every contact report it gets as "Begin:other", "Stay:other", "End:other" (triggers as "TBegin" ...).
class Recorder final : public host::Component {
  public:
    std::vector<std::string> log;
    void OnCollisionBegin(const host::Contact& c) override { log.push_back("Begin:" + c.other->name); }
    void OnCollisionStay(const host::Contact& c) override { log.push_back("Stay:" + c.other->name); }
    void OnCollisionEnd(const host::Contact& c) override { log.push_back("End:" + c.other->name); }
    void OnTriggerBegin(const host::Contact& c) override { log.push_back("TBegin:" + c.other->name); }
    void OnTriggerStay(const host::Contact& c) override { log.push_back("TStay:" + c.other->name); }
    void OnTriggerEnd(const host::Contact& c) override { log.push_back("TEnd:" + c.other->name); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry ? 1 : 0;
        return n;
    }
};

class PhysicsWorldTest : public ::testing::Test {
  protected:
    host::World world;
    host::PhysicsWorld physics{world};

    void SetUp() override {
        world.SetPhysics(&physics);
        physics.SetCheckTracking(true);
    }
    void TearDown() override {
        world.SetPhysics(nullptr);
        EXPECT_EQ(physics.TrackingMisses(), 0u) << "a step skipped a body or collider that moved or woke";
    }

    /// An object built switched off so that its fields are set before it joins the simulation.
    host::GameObject* Box(const char* name, Vec2 at, Vec2 size, int layer, host::BodyType type, bool trigger = false,
                          host::GameObject* parent = nullptr) {
        host::GameObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        o->SetLayer(layer);
        o->SetPosition(at);
        if (type != host::BodyType::Static) {
            auto* b = o->AddComponent<host::Body>();
            b->type = type;
        }
        auto* c = o->AddComponent<host::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        o->SetActive(true);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
};

TEST_F(PhysicsWorldTest, BeginOnceThenStayEveryStepThenEndWhenSwitchedOff) {
    Box("Floor", {0, -0.5f}, {10, 1}, 8, host::BodyType::Static);
    host::GameObject* crate = Box("Crate", {0, 0.5f}, {1, 1}, 0, host::BodyType::Dynamic);
    auto* rec = crate->AddComponent<Recorder>();
    Steps(5);
    ASSERT_FALSE(rec->log.empty());
    EXPECT_EQ(rec->log.front(), "Begin:Floor");
    EXPECT_EQ(rec->Count("Begin:Floor"), 1);
    EXPECT_EQ(rec->Count("Stay:Floor"), static_cast<int>(rec->log.size()) - 1) << "one begin, then stays only";
    EXPECT_GE(rec->Count("Stay:Floor"), 3);

    // The floor leaves while touching: the crate hears the end after the next step, and nothing after it.
    world.Find("Floor")->SetActive(false);
    Steps(2);
    EXPECT_EQ(rec->log.back(), "End:Floor");
    EXPECT_EQ(rec->Count("End:Floor"), 1);
}

TEST_F(PhysicsWorldTest, DestroyedObjectIsNeverReported) {
    // The crate rests on the floor; the ground lies two units further down.
    Box("Floor", {0, -0.5f}, {10, 1}, 8, host::BodyType::Static);
    Box("Ground", {0, -3.5f}, {10, 1}, 8, host::BodyType::Static);
    host::GameObject* crate = Box("Crate", {0, 0.5f}, {1, 1}, 0, host::BodyType::Dynamic);
    auto* rec = crate->AddComponent<Recorder>();
    Steps(3);
    ASSERT_GE(rec->Count("Stay:Floor"), 1) << "the crate rests on the floor";
    rec->log.clear();

    // Destroyed while touching, the floor is gone for the rest of this frame already: no
    // stay, no end. The crate falls and lands on the ground, which it does hear about.
    world.Destroy(world.Find("Floor"));
    Steps(60);
    EXPECT_EQ(rec->Count("Begin:Ground"), 1);
    EXPECT_GE(rec->Count("Stay:Ground"), 1);
    for (const auto& e : rec->log) EXPECT_EQ(e.find("Floor"), std::string::npos) << e;
}

TEST_F(PhysicsWorldTest, LayerSwitchEndsLiveContactsAndTriggersAndRestoresThem) {
    struct Case {
        bool trigger;
        const char* begin;
        const char* end;
    };
    for (Case c : {Case{false, "Begin:Pad", "End:Pad"}, Case{true, "TBegin:Pad", "TEnd:Pad"}}) {
        world.Clear();
        Box("Pad", {0, -0.5f}, {10, 1}, 12, host::BodyType::Static, c.trigger);
        // A floor under the pad keeps the hero still while the pad is a trigger.
        Box("Floor", {0, -1.5f}, {10, 1}, 8, host::BodyType::Static);
        host::GameObject* hero = Box("Hero", {0, c.trigger ? -0.5f : 0.5f}, {1, 1}, 10, host::BodyType::Dynamic);
        auto* rec = hero->AddComponent<Recorder>();
        Steps(3);
        ASSERT_EQ(rec->Count(c.begin), 1) << c.begin;

        host::Physics::IgnoreLayerCollision(10, 12, true);
        EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(12, 10));
        Steps(1);
        EXPECT_EQ(rec->Count(c.end), 1) << "an existing contact ends in the next step";
        rec->log.clear();
        Steps(3);
        EXPECT_TRUE(rec->log.empty() || rec->log.front().find("Pad") == std::string::npos);
        EXPECT_EQ(rec->Count(c.begin), 0);

        host::Physics::IgnoreLayerCollision(10, 12, false);
        Steps(2);
        EXPECT_EQ(rec->Count(c.begin), 1) << "switched back on, the overlap begins again";
    }
}

TEST_F(PhysicsWorldTest, SceneLoadRestoresTheProjectMatrixAndItsContacts) {
    // The game's own table switches bullets against bullets off.
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
    host::PhysicsWorld game(world);
    world.SetPhysics(&game);
    const int bullet = host::Layers::NameToLayer("Bullet");
    ASSERT_EQ(game.LayerCollisions(), host::LayerMatrix::Project());
    EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(bullet, bullet));

    // A shield left on (player against enemies off) and bullets switched on: both go with the level.
    host::Physics::IgnoreLayerCollision(10, 12, true);
    host::Physics::IgnoreLayerCollision(bullet, bullet, false);
    for (host::GameObject* kept : {Box("Pad", {0, -0.5f}, {10, 1}, 12, host::BodyType::Static, true),
                                   Box("Floor", {0, -1.5f}, {10, 1}, 8, host::BodyType::Static)})
        world.SurviveLoads(kept);
    host::GameObject* hero = Box("Hero", {0, -0.5f}, {1, 1}, 10, host::BodyType::Dynamic);
    world.SurviveLoads(hero);
    auto* rec = hero->AddComponent<Recorder>();
    Steps(2);
    EXPECT_EQ(rec->Count("TBegin:Pad"), 0);

    auto scene = host::SceneLoader::ParseScene(R"({"objects": []})", "Next.json");
    scene->name = "Next";
    world.AdoptScene(std::move(scene));
    EXPECT_FALSE(host::Physics::GetIgnoreLayerCollision(10, 12));
    EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(bullet, bullet));
    Steps(2);
    EXPECT_EQ(rec->Count("TBegin:Pad"), 1) << "objects that outlive the load touch again under the restored matrix";
    world.Clear();
    world.SetPhysics(&physics);
}

TEST_F(PhysicsWorldTest, RememberedGroundHitGoesWithEveryChangeThatCouldEndIt) {
    // Each case changes the ground under a remembered probe in one way; the next probe must miss.
    struct Case {
        const char* change;
        void (*apply)(host::World&, host::GameObject* ground);
    };
    const Case cases[] = {
        {"switched off", [](host::World&, host::GameObject* g) { g->SetActive(false); }},
        {"collider disabled",
         [](host::World&, host::GameObject* g) { g->GetComponent<host::BoxCollider>()->SetEnabled(false); }},
        {"destroyed", [](host::World& w, host::GameObject* g) { w.Destroy(g); }},
        {"moved by code",
         [](host::World&, host::GameObject* g) {
             g->SetPosition(Vec2{0, -5});
         }},
        {"another layer", [](host::World&, host::GameObject* g) { g->SetLayer(0); }},
        {"made a trigger",
         [](host::World&, host::GameObject* g) { g->GetComponent<host::BoxCollider>()->SetTrigger(true); }},
        {"falls away",
         [](host::World&, host::GameObject* g) {
             g->GetComponent<host::Body>()->SetVelocity({0, -30});
             g->GetComponent<host::Body>()->SetGravityScale(0);
         }},
    };
    const host::LayerMask ground = host::LayerMask::Of(8);
    for (const Case& c : cases) {
        world.Clear();
        host::GameObject* g = Box("Ground", {0, -0.5f}, {4, 1}, 8,
                                  c.apply == cases[6].apply ? host::BodyType::Dynamic : host::BodyType::Static);
        if (auto* body = g->GetComponent<host::Body>()) body->SetGravityScale(0);
        host::RayMemo memo;
        Steps(1);
        ASSERT_TRUE(physics.Hits(memo, {0, 0.05f}, {0, -1}, 0.1f, ground)) << c.change;
        Steps(1);
        EXPECT_TRUE(physics.Hits(memo, {0, 0.05f}, {0, -1}, 0.1f, ground)) << c.change << ": nothing changed yet";
        c.apply(world, g);
        Steps(2);
        EXPECT_FALSE(physics.Hits(memo, {0, 0.05f}, {0, -1}, 0.1f, ground)) << c.change;
        EXPECT_FALSE(physics.Raycast({0, 0.05f}, {0, -1}, 0.1f, ground, false)) << c.change << ": the cast agrees";
    }
}

TEST_F(PhysicsWorldTest, RaysHitFromInsideAtZeroSkipTriggersAndMissOtherLayers) {
    Box("Ground", {0, -1}, {10, 2}, 8, host::BodyType::Static);
    Box("Zone", {0, 3}, {2, 2}, 8, host::BodyType::Static, true);
    host::LayerMask ground = host::LayerMask::Of(8);
    struct Case {
        Vec2 origin;
        Vec2 direction;
        float length;
        host::LayerMask mask;
        bool triggers;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {{0, -0.05f}, {0, -1}, 0.1f, ground, false, "Ground", 0.0f},  // origin sunk into the ground
        {{0, 1.0f}, {0, -1}, 2.0f, ground, false, "Ground", 1.0f},
        {{0, 1.0f}, {0, -1}, 0.5f, ground, false, nullptr, 0.0f},  // too short
        {{0, 1.0f}, {0, -1}, 2.0f, host::LayerMask::Of(9), false, nullptr, 0.0f},
        {{0, 6.0f}, {0, -1}, 10.0f, ground, false, "Ground", 6.0f},  // straight through the trigger
        {{0, 6.0f}, {0, -1}, 10.0f, ground, true, "Zone", 2.0f},
        {{0, 3.0f}, {0, -1}, 10.0f, ground, true, "Zone", 0.0f},
    };
    for (const Case& c : cases) {
        host::RaycastHit hit = host::Physics::Raycast(c.origin, c.direction, c.length, c.mask, c.triggers);
        SCOPED_TRACE(testing::Message() << "ray from " << c.origin.x << "," << c.origin.y << " length " << c.length);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    }
}

TEST_F(PhysicsWorldTest, ProbeSetsAnswerAsTheirRaysCastOneByOne) {
    // A probe set over nothing of its mask is answered from one look at the broad phase; the
    // rays reaching a collider only by their far end, or only for one foot, must still be cast.
    Box("Ground", {0, -1}, {4, 2}, 8, host::BodyType::Static);  // top at y 0, x -2..2
    Box("Zone", {10, -1}, {4, 2}, 8, host::BodyType::Static, true);
    Box("Other", {20, -1}, {4, 2}, 9, host::BodyType::Static);
    Steps(1);
    const host::LayerMask ground = host::LayerMask::Of(8);
    struct Case {
        float x;  // the middle foot; the others 0.5 to each side
        float y;
        float length;  // downwards
        bool hits;
    };
    const Case cases[] = {
        {0, 0.5f, 0.6f, true},      // every foot reaches
        {0, 0.5f, 0.5f, true},      // reaching the top exactly
        {0, 0.5f, 0.49f, false},    // a hair short
        {2.4f, 0.2f, 0.3f, true},   // only the left foot over the ground
        {2.6f, 0.2f, 0.3f, false},  // every foot past the edge
        {0, -0.3f, 0.1f, true},     // sunk in
        {10, 0.2f, 0.3f, false},    // a trigger of the mask below
        {20, 0.2f, 0.3f, false},    // a solid of another layer below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "feet at " << c.x << "," << c.y << " length " << c.length);
        host::GameObject* feet[3];
        for (int i = 0; i < 3; ++i) {
            feet[i] = world.CreateObject("Foot");
            feet[i]->SetPosition(Vec2{c.x + 0.5f * static_cast<float>(i - 1), c.y});
        }
        bool one = false;
        for (host::GameObject* f : feet) one = one || physics.Raycast(f->Position2(), {0, -1}, c.length, ground, false);
        EXPECT_EQ(one, c.hits) << "the single casts";
        const std::vector<host::Ref<host::GameObject>> refs(std::begin(feet), std::end(feet));
        EXPECT_EQ(host::Physics::RaycastFromAny(refs, {0, -1}, c.length, ground), c.hits) << "without memos";
        std::array<host::RayMemo, 3> memos;
        memos[0].distance = -1.0f;  // written by a miss, as a cast writes it
        EXPECT_EQ(host::Physics::RaycastFromAny(feet, memos, {0, -1}, c.length, ground), c.hits);
        if (!c.hits) {
            for (const host::RayMemo& m : memos) {
                EXPECT_FALSE(m.object.Alive());
                EXPECT_EQ(m.distance, c.length);
            }
        }
        for (host::GameObject* f : feet) world.Destroy(f);
    }
}

TEST_F(PhysicsWorldTest, ForceChangesVelocityByForceTimesStepOverMassForOneStep) {
    host::GameObject* o = world.CreateObject("Puck");
    o->SetActive(false);
    auto* body = o->AddComponent<host::Body>();
    body->gravityScale = 0.0f;
    body->mass = 2.0f;
    o->AddComponent<host::CircleCollider>()->radius = 0.5f;
    o->SetActive(true);
    Steps(1);
    body->AddForce({12.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, 12.0f * (1.0f / 60.0f) / 2.0f, 1e-5f);
    Steps(3);
    EXPECT_NEAR(body->Velocity().x, 0.1f, 1e-5f) << "the force lasted one step only";
    EXPECT_NEAR(body->Mass(), 2.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, BodySettersReachTheSimulation) {
    host::GameObject* o = world.CreateObject("Puck");
    o->SetActive(false);
    auto* body = o->AddComponent<host::Body>();
    body->gravityScale = 0.0f;
    o->AddComponent<host::CircleCollider>()->radius = 0.5f;
    o->SetActive(true);
    Steps(1);

    body->SetMass(4.0f);
    EXPECT_NEAR(body->Mass(), 4.0f, 1e-5f);
    body->AddForce({12.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, 12.0f * (1.0f / 60.0f) / 4.0f, 1e-5f) << "the new mass takes the force";

    body->SetAngularVelocity(90.0f);
    EXPECT_NEAR(body->AngularVelocity(), 90.0f, 1e-3f);
    float turned = o->Rotation();
    Steps(30);
    EXPECT_NEAR(o->Rotation() - turned, 45.0f, 1.0f);  // half a second, less a little angular drag

    // Damping 1: the speed shrinks by 1 / (1 + step) each step, to about 37 % in a second.
    body->SetAngularVelocity(0.0f);
    body->SetVelocity({2.0f, 0.0f});
    body->SetLinearDrag(1.0f);
    Steps(60);
    EXPECT_NEAR(body->Velocity().x, 2.0f * std::pow(1.0f / (1.0f + 1.0f / 60.0f), 60.0f), 1e-3f);

    body->SetFixedRotation(true);
    body->SetAngularVelocity(90.0f);
    turned = o->Rotation();
    Steps(10);
    EXPECT_EQ(o->Rotation(), turned) << "fixed rotation";

    // Made kinematic, it keeps its velocity under gravity and has no mass.
    body->SetType(host::BodyType::Kinematic);
    body->SetGravityScale(1.0f);
    body->SetVelocity({1.0f, 0.0f});
    Steps(30);
    EXPECT_EQ(body->Velocity().y, 0.0f);
    EXPECT_EQ(body->Mass(), 0.0f);
}

TEST_F(PhysicsWorldTest, AChildColliderJoinsTheNearestBodyAndARestingBodySleepsUntilWoken) {
    Box("Floor", {0, -0.5f}, {10, 1}, 8, host::BodyType::Static);
    host::GameObject* crate = Box("Crate", {0, 0.5f}, {1, 1}, 0, host::BodyType::Dynamic);
    host::GameObject* lid = Box("Lid", {0, 0.6f}, {1, 0.2f}, 0, host::BodyType::Static, false, crate);
    auto* body = crate->GetComponent<host::Body>();
    Steps(1);
    EXPECT_EQ(lid->GetComponent<host::BoxCollider>()->AttachedBody(), body);
    EXPECT_EQ(crate->GetComponent<host::BoxCollider>()->AttachedBody(), body);
    EXPECT_EQ(world.Find("Floor")->GetComponent<host::BoxCollider>()->AttachedBody(), nullptr);

    Steps(90);
    EXPECT_FALSE(body->IsAwake()) << "at rest, it sleeps";
    body->WakeUp();
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(PhysicsWorldTest, CodeMovesTeleportBodiesAndParentsCarryChildColliders) {
    // A teleported dynamic body keeps falling from where code put it.
    host::GameObject* crate = Box("Crate", {0, 5}, {1, 1}, 0, host::BodyType::Dynamic);
    Steps(2);
    crate->SetPosition(Vec2{20, 5});
    Steps(1);
    EXPECT_NEAR(crate->Position().x, 20.0f, 1e-4f);
    EXPECT_LT(crate->Position().y, 5.0f);
    EXPECT_TRUE(host::Physics::Raycast({20, 10}, {0, -1}, 20, host::LayerMask::Of(0)));

    // A collider on a child of a moved parent (no body of its own) goes with it.
    host::GameObject* rig = world.CreateObject("Rig");
    Box("Plate", {0, 0}, {1, 1}, 3, host::BodyType::Static, false, rig);
    Steps(1);
    rig->SetPosition(Vec2{-7, 2});
    Steps(1);
    host::RaycastHit hit = host::Physics::Raycast({-7, 10}, {0, -1}, 20, host::LayerMask::Of(3));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
    EXPECT_FALSE(host::Physics::Raycast({0, 10}, {0, -1}, 20, host::LayerMask::Of(3)));

    // Detaching from the parent keeps the world position, and the body stays there.
    world.Find("Rig/Plate")->SetParent(nullptr, true);
    rig->SetPosition(Vec2{50, 50});
    Steps(1);
    EXPECT_TRUE(host::Physics::Raycast({-7, 10}, {0, -1}, 20, host::LayerMask::Of(3)));
}

/// Puts the object under a new parent at the origin, a frame before the parent is changed.
host::GameObject* UnderARig(host::World& w, host::GameObject* o) {
    host::GameObject* rig = w.CreateObject("Rig");
    o->SetParent(rig, true);
    w.Frame(1.0 / 60.0);
    return rig;
}

// A step looks only at what was written since the last one and at what may be awake: every way code
// changes a resting crate or a static tile must still reach the simulation (the fixture's tracking
// check also compares each step with a walk over everything).
TEST_F(PhysicsWorldTest, EveryWriteReachesARestingBodyOrATile) {
    struct Case {
        const char* change;
        bool dynamic;
        void (*apply)(host::World&, host::GameObject* o);
        Vec2 probe;  ///< a ray straight down from here, 3 units long, hits the object on layer 4 after the change only
    };
    const Case cases[] = {
        {"local position",
         true,
         [](host::World&, host::GameObject* o) {
             o->SetLocalPosition({6, 0.5f, 0});
         },
         {6, 1.2f}},
        {"local position of a tile",
         false,
         [](host::World&, host::GameObject* o) {
             o->SetLocalPosition({6, 0.5f, 0});
         },
         {6, 1.2f}},
        {"local scale",
         true,
         [](host::World&, host::GameObject* o) {
             o->SetLocalScale({3, 1});
         },
         {1.2f, 1.2f}},
        {"local scale of a tile",
         false,
         [](host::World&, host::GameObject* o) {
             o->SetLocalScale({3, 1});
         },
         {1.2f, 1.2f}},
        {"local rotation", true, [](host::World&, host::GameObject* o) { o->SetLocalRotation(45); }, {0.6f, 1.2f}},
        {"layer", true, [](host::World&, host::GameObject* o) { o->SetLayer(4); }, {0, 1.2f}},
        {"parent moved",
         true,
         [](host::World& w, host::GameObject* o) {
             UnderARig(w, o)->SetLocalPosition({-6, 0, 0});
         },
         {-6, 1.2f}},
        {"parent scaled",
         false,
         [](host::World& w, host::GameObject* o) {
             UnderARig(w, o)->SetLocalScale({3, 1});
         },
         {1.2f, 1.2f}},
        {"reparented in place",
         true,
         [](host::World& w, host::GameObject* o) {
             host::GameObject* rig = w.CreateObject("Rig");
             rig->SetPosition(Vec2{-6, 0});
             o->SetParent(rig, false);
         },
         {-6, 1.2f}},
    };
    const host::LayerMask mask = host::LayerMask::Of(4);
    for (const Case& c : cases) {
        world.Clear();
        Box("Floor", {0, -0.5f}, {30, 1}, 8, host::BodyType::Static);
        const bool layerCase = c.apply == cases[5].apply;
        host::GameObject* o = Box("Crate", {0, 0.5f}, {1, 1}, layerCase ? 5 : 4,
                                  c.dynamic ? host::BodyType::Dynamic : host::BodyType::Static);
        Steps(90);
        if (auto* body = o->GetComponent<host::Body>()) {
            ASSERT_FALSE(body->IsAwake()) << c.change;
        }
        ASSERT_NE(physics.Raycast(c.probe, {0, -1}, 3, mask, false).gameObject, o) << c.change << ": not yet";
        c.apply(world, o);
        Steps(1);
        EXPECT_EQ(physics.Raycast(c.probe, {0, -1}, 3, mask, false).gameObject, o) << c.change;
    }
}

// Box2D wakes a whole sleeping stack through its contacts when one box is pushed; the boxes it woke
// write their poses back like the pushed one.
TEST_F(PhysicsWorldTest, PushingOneBoxOfASleepingStackMovesTheWholeStack) {
    Box("Floor", {0, -0.5f}, {10, 1}, 8, host::BodyType::Static);
    host::GameObject* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = Box("Box", {0, 0.5f + static_cast<float>(i)}, {1, 1}, 0, host::BodyType::Dynamic);
    }
    Steps(120);
    for (host::GameObject* b : boxes) ASSERT_FALSE(b->GetComponent<host::Body>()->IsAwake());
    const float top = boxes[2]->Position().y;
    boxes[0]->GetComponent<host::Body>()->SetVelocity({0, 6});
    Steps(5);
    EXPECT_GT(boxes[2]->Position().y, top + 0.05f) << "the top box rose with the stack";
    for (host::GameObject* b : boxes) {
        b2Vec2 at = b->GetComponent<host::Body>()->Native()->GetPosition();
        EXPECT_EQ(b->Position().x, at.x);
        EXPECT_EQ(b->Position().y, at.y);
    }
}

// A collider taken out from under its body rides it until the body moves on: then it stays behind.
TEST_F(PhysicsWorldTest, AColliderTakenFromUnderItsBodyStaysBehindWhenTheBodyMoves) {
    host::GameObject* crate = Box("Crate", {0, 0.5f}, {1, 1}, 0, host::BodyType::Dynamic);
    crate->GetComponent<host::Body>()->SetGravityScale(0);
    host::GameObject* lid = Box("Lid", {0, 1.1f}, {1, 0.2f}, 3, host::BodyType::Static, false, crate);
    Steps(1);
    ASSERT_EQ(lid->GetComponent<host::BoxCollider>()->AttachedBody(), crate->GetComponent<host::Body>());
    lid->SetParent(nullptr, true);
    Steps(1);
    crate->SetPosition(Vec2{6, 0.5f});
    Steps(2);
    EXPECT_EQ(physics.Raycast({0, 3}, {0, -1}, 5, host::LayerMask::Of(3), false).gameObject, lid);
    EXPECT_FALSE(physics.Raycast({6, 3}, {0, -1}, 5, host::LayerMask::Of(3), false));
}

// Colliders without a Body share a few static bodies along the level; each still answers for itself:
// contacts and rays name its own object, removing one takes only its shapes, and one that code moves
// takes a body of its own without the game hearing its contacts end and begin again.
TEST_F(PhysicsWorldTest, StaticCollidersShareBodiesYetEachAnswersAndMovesAlone) {
    auto bodies = [&] { return physics.Native().GetBodyCount(); };
    const int before = bodies();
    std::vector<host::GameObject*> tiles;
    for (int i = 0; i < 40; ++i)
        tiles.push_back(
            Box(("Tile" + std::to_string(i)).c_str(), {i * 1.0f, -0.5f}, {1, 1}, 8, host::BodyType::Static));
    host::GameObject* zone = Box("Zone", {5, 0.5f}, {1, 1}, 8, host::BodyType::Static, true);
    host::GameObject* crate = Box("Crate", {5, 0.3f}, {0.6f, 0.6f}, 0, host::BodyType::Dynamic);
    auto* rec = crate->AddComponent<Recorder>();
    Steps(10);
    EXPECT_LE(bodies() - before, 3) << "41 colliders over 40 units, one crate: a stretch or two and the crate";
    const int shared = bodies();
    EXPECT_EQ(rec->Count("Begin:Tile5"), 1) << "the crate stands on one tile, reported by that tile's object";
    EXPECT_EQ(rec->Count("Begin:Tile4") + rec->Count("Begin:Tile6"), 0);
    EXPECT_EQ(rec->Count("TBegin:Zone"), 1);
    EXPECT_EQ(physics.Raycast({20.2f, 3}, {0, -1}, 5, host::LayerMask::Of(8), false).gameObject, tiles[20]);

    // Switching one off takes its shapes alone off the shared body.
    tiles[20]->SetActive(false);
    Steps(1);
    EXPECT_EQ(physics.Raycast({20.2f, 3}, {0, -1}, 5, host::LayerMask::Of(8), false).gameObject, nullptr);
    EXPECT_EQ(physics.Raycast({21.2f, 3}, {0, -1}, 5, host::LayerMask::Of(8), false).gameObject, tiles[21]);

    // Moved a little under the crate, the zone is still touched: a move, not an end and a begin.
    rec->log.clear();
    zone->SetPosition(Vec2{5.2f, 0.5f});
    Steps(3);
    EXPECT_EQ(rec->Count("TEnd:Zone"), 0);
    EXPECT_EQ(rec->Count("TBegin:Zone"), 0);
    EXPECT_EQ(bodies(), shared + 1) << "the zone has a body of its own now";
    // Moved away, it ends once; moved back, it begins once, on its own body.
    zone->SetPosition(Vec2{30, 5});
    Steps(2);
    EXPECT_EQ(rec->Count("TEnd:Zone"), 1);
    zone->SetPosition(Vec2{5, 0.5f});
    Steps(2);
    EXPECT_EQ(rec->Count("TBegin:Zone"), 1);
    EXPECT_EQ(physics.OverlapPoint({5, 0.5f}, host::LayerMask::Of(8), true), zone->GetComponent<host::BoxCollider>());

    // A static collider moved away from what touched it for the first time ends that contact after the step.
    host::GameObject* pad = Box("Pad", {12, -0.2f}, {0.5f, 0.5f}, 8, host::BodyType::Static, true);
    host::GameObject* ball = Box("Ball", {12, 0.5f}, {1, 1}, 0, host::BodyType::Dynamic);
    auto* ballRec = ball->AddComponent<Recorder>();
    Steps(5);
    ASSERT_EQ(ballRec->Count("TBegin:Pad"), 1);
    pad->SetPosition(Vec2{12, -20});
    Steps(1);
    EXPECT_EQ(ballRec->Count("TEnd:Pad"), 1);
}

// A parked body leaves Box2D altogether while its thing rests far off, and comes back as if it had
// only slept: what it touched is neither ended nor stayed while it is away, and carries on unreported
// when it wakes where it was; woken elsewhere, it ends after the next step.
TEST_F(PhysicsWorldTest, AParkedBodyLeavesBox2DAndWakesAsIfItHadSlept) {
    Box("Floor", {0, -0.5f}, {10, 1}, 8, host::BodyType::Static);
    host::GameObject* zone = Box("Zone", {3, 0.3f}, {1, 1}, 8, host::BodyType::Static, true);
    host::GameObject* crate = Box("Crate", {3, 0.3f}, {0.6f, 0.6f}, 0, host::BodyType::Dynamic);
    auto* body = crate->GetComponent<host::Body>();
    auto* rec = crate->AddComponent<Recorder>();
    Steps(30);
    ASSERT_EQ(rec->Count("Begin:Floor"), 1);
    ASSERT_EQ(rec->Count("TBegin:Zone"), 1);
    const int bodies = physics.Native().GetBodyCount();
    body->SetVelocity({0.5f, 0});
    body->Park();
    EXPECT_TRUE(body->Parked());
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(physics.Native().GetBodyCount(), bodies - 1);
    EXPECT_FALSE(physics.Raycast({3, 3}, {0, -1}, 5, host::LayerMask::Of(0), false)) << "rays pass a parked body by";
    rec->log.clear();
    Steps(20);
    EXPECT_TRUE(rec->log.empty()) << "neither stays nor ends while parked: " << rec->log.front();
    EXPECT_EQ(body->Velocity().x, 0.5f);

    // Woken where it stands: on the floor and in the zone as before, no begin and no end.
    body->SetVelocity({0, 0});
    body->WakeUp();
    Steps(3);
    EXPECT_FALSE(body->Parked());
    EXPECT_EQ(rec->Count("Begin:Floor") + rec->Count("End:Floor") + rec->Count("TBegin:Zone") + rec->Count("TEnd:Zone"),
              0);
    EXPECT_GE(rec->Count("Stay:Floor"), 1);
    EXPECT_EQ(physics.Raycast({3, 3}, {0, -1}, 5, host::LayerMask::Of(0), false).gameObject, crate);

    // Parked, moved out of the zone, woken: the zone ends once after the next step, the floor goes on.
    body->Park();
    crate->SetPosition(Vec2{-3, 0.3f});
    body->WakeUp();
    rec->log.clear();
    Steps(2);
    EXPECT_EQ(rec->Count("TEnd:Zone"), 1);
    EXPECT_EQ(rec->Count("End:Floor"), 0);

    // What leaves while the body is parked ends as it would have: the zone switched off is heard at once.
    zone->SetPosition(Vec2{-3, 0.3f});
    Steps(3);
    ASSERT_EQ(rec->Count("TBegin:Zone"), 1);
    body->Park();
    rec->log.clear();
    zone->SetActive(false);
    Steps(2);
    EXPECT_EQ(rec->Count("TEnd:Zone"), 1);
    body->WakeUp();
    Steps(2);
    EXPECT_EQ(rec->Count("TBegin:Zone"), 0);

    // Switched off while parked, it leaves for good: back on, it lands on the floor anew.
    body->Park();
    crate->SetActive(false);
    Steps(1);
    rec->log.clear();
    crate->SetActive(true);
    Steps(3);
    EXPECT_FALSE(body->Parked());
    EXPECT_EQ(rec->Count("Begin:Floor"), 1);
}

// Things far off park and wake all through a level: once a round has been played, the held pairs,
// the limbo, Box2D's bodies, fixtures, proxies and contacts come back from where they went.
TEST_F(PhysicsWorldTest, ParkingAndWakingACrowdAgainAndAgainAllocatesNothing) {
    for (int i = 0; i < 200; ++i)
        Box(("Tile" + std::to_string(i)).c_str(), {i * 1.0f, -0.5f}, {1, 1}, 8, host::BodyType::Static);
    std::vector<host::Body*> crowd;
    for (int i = 0; i < 150; ++i)
        crowd.push_back(
            Box(("Walker" + std::to_string(i)).c_str(), {i * 1.3f, 0.5f}, {0.5f, 0.5f}, 0, host::BodyType::Dynamic)
                ->GetComponent<host::Body>());
    Steps(60);
    // One round to let Box2D's own pools reach what a round takes.
    for (host::Body* b : crowd) b->Park();
    Steps(2);
    for (host::Body* b : crowd) b->WakeUp();
    Steps(30);
    const uint64_t before = testing_support::HeapAllocations();
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < crowd.size(); i += 2) crowd[i]->Park();
        Steps(5);
        for (size_t i = 0; i < crowd.size(); i += 2) crowd[i]->WakeUp();
        for (size_t i = 1; i < crowd.size(); i += 2) crowd[i]->Park();
        Steps(5);
        for (size_t i = 1; i < crowd.size(); i += 2) crowd[i]->WakeUp();
        Steps(5);
    }
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0u);
}

}  // namespace
