// The host's physics step against its floor: a bare Box2D world built from the
// same bodies and stepped alternately with the host's in one run. hostStepNs is
// PhysicsWorld::Step (teleports, the step, pose write-back, contact reports),
// bareStepNs is b2World::Step alone (with the project's side-friction rule, which
// is physics, not bookkeeping); ratio is the first over the second.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "Bench.h"
#include "host/physics/Body.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Assets.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

namespace {

/// One box of a scenario; static boxes get no Body (the host gives them a static body of their own).
struct BoxSpec {
    host::Vec2 position;
    host::Vec2 size;
    bool dynamic = false;
};

std::vector<BoxSpec> Rest(int count) {
    std::vector<BoxSpec> boxes{{{0.0f, -0.5f}, {static_cast<float>(count) * 1.5f + 4.0f, 1.0f}, false}};
    for (int i = 0; i < count; ++i)
        boxes.push_back({{static_cast<float>(i) * 1.5f - static_cast<float>(count) * 0.75f, 0.5f}, {1, 1}, true});
    return boxes;
}

std::vector<BoxSpec> Pile(int columns, int rows) {
    std::vector<BoxSpec> boxes{{{0.0f, -0.5f}, {static_cast<float>(columns) * 1.5f + 4.0f, 1.0f}, false}};
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r)
            boxes.push_back(
                {{static_cast<float>(c) * 1.5f - static_cast<float>(columns) * 0.75f, 0.5f + static_cast<float>(r)},
                 {1, 1},
                 true});
    }
    return boxes;
}

std::vector<BoxSpec> Fall(int count) {
    std::vector<BoxSpec> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back({{static_cast<float>(i % 50) * 1.5f, static_cast<float>(i / 50) * 1.5f}, {1, 1}, true});
    return boxes;
}

std::vector<BoxSpec> Tiles(int side, int boxes) {
    std::vector<BoxSpec> out;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            out.push_back({{static_cast<float>(x), -0.5f - static_cast<float>(y)}, {1, 1}, false});
    }
    for (int i = 0; i < boxes; ++i) out.push_back({{static_cast<float>(i) * 3.0f + 2.0f, 0.5f}, {1, 1}, true});
    return out;
}

/// The host's contact rules, given to the bare world too: the floor simulates the same thing, so the
/// ratio is what the host adds, not a pile that slides differently.
class SameRules final : public b2ContactListener {
  public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override { host::PhysicsWorld::ApplySideFriction(*contact); }
};

void Scenario(bench::Measure& measure, std::function<void(const std::function<void()>&)>& run,
              const std::vector<BoxSpec>& boxes) {
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/bench/data/assets");
    host::Settings::OpenInMemory();
    constexpr float kStep = 1.0f / 60.0f;
    host::World world;
    host::PhysicsWorld physics(world);
    b2World bare(b2Vec2(host::PhysicsWorld::kDefaultGravity.x, host::PhysicsWorld::kDefaultGravity.y));
    SameRules rules;
    bare.SetContactListener(&rules);
    host::PhysicsMaterial material;
    std::vector<b2Body*> bareBodies;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxSpec& spec = boxes[i];
        host::GameObject* o = world.CreateObject(std::to_string(i));
        o->SetActive(false);
        o->SetPosition(spec.position);
        if (spec.dynamic) o->AddComponent<host::Body>();
        o->AddComponent<host::BoxCollider>()->size = spec.size;
        o->SetActive(true);

        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(spec.position.x, spec.position.y);
        def.angularDamping = host::Body().angularDrag;  // the host's default body turns with a little drag
        bareBodies.push_back(spec.dynamic ? bare.CreateBody(&def) : nullptr);
    }
    // The host makes the Body components' bodies at once, and the fixtures (those of a collider without a
    // Body on the static body its stretch of level shares) at the first step: the bare world follows, so
    // that both hold the same bodies and proxies in the same order and the two simulations stay alike.
    struct Stretch {
        b2Body* body = nullptr;
        size_t boxes = 0;
    };
    std::map<int, Stretch> stretches;
    for (size_t i = 0; i < boxes.size(); ++i) {
        b2Vec2 centre(0.0f, 0.0f);
        if (!bareBodies[i]) {
            const auto cell = static_cast<int>(std::floor(boxes[i].position.x / host::PhysicsWorld::kSharedWidth));
            Stretch& at = stretches[cell];
            if (!at.body || at.boxes == host::PhysicsWorld::kSharedRoom) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position.Set(static_cast<float>(cell) * host::PhysicsWorld::kSharedWidth, 0.0f);
                at = {bare.CreateBody(&def), 0};
            }
            ++at.boxes;
            b2Body* stretch = at.body;
            bareBodies[i] = stretch;
            centre = b2Vec2(boxes[i].position.x, boxes[i].position.y) - stretch->GetPosition();
        }
        b2PolygonShape shape;
        shape.SetAsBox(boxes[i].size.x * 0.5f, boxes[i].size.y * 0.5f, centre, 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = material.friction;
        fixture.restitution = material.bounciness;
        bareBodies[i]->CreateFixture(&fixture);
    }
    measure.warmupFrames = 120;
    measure.frames = 1500;
    std::vector<int64_t> bareTimes;
    int frame = 0;
    measure.afterFrame = [&] {
        // The harness has settled the frame count by the first warm-up frame.
        if (frame == 0) bareTimes.reserve(static_cast<size_t>(measure.frames));
        auto t0 = std::chrono::steady_clock::now();
        bare.Step(kStep, 8, 3);
        auto t1 = std::chrono::steady_clock::now();
        if (frame++ >= measure.warmupFrames)
            bareTimes.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
    };
    run([&] { physics.Step(kStep); });
    std::vector<int64_t> host = measure.times;
    auto hostNs = static_cast<double>(bench::Quantile(host, 0.5));
    auto bareNs = static_cast<double>(bench::Quantile(bareTimes, 0.5));
    measure.fields = {{"hostStepNs", hostNs}, {"bareStepNs", bareNs}, {"ratio", bareNs > 0 ? hostNs / bareNs : 0.0}};
    world.Clear();
}

// A check run fails a scenario whose ratio passes its limit: the goal is 1.25, and the host stays within a few
// per cent of the floor (1.11 at most on two cores shared with three busy loops). The limits leave room for a
// loaded machine running the whole suite at once; a step that looks at every collider and body again (about
// 1.5 at rest) or a walk over every pair per contact (tens of times the floor) cannot hide under them.
struct Case {
    const char* name;
    double maxRatio;
    std::vector<BoxSpec> (*boxes)();
};
const Case kCases[] = {
    {"physics-100-rest", 1.35, [] { return Rest(100); }},          {"physics-500-rest", 1.35, [] { return Rest(500); }},
    {"physics-500-pile", 1.3, [] { return Pile(25, 20); }},        {"physics-500-fall", 1.3, [] { return Fall(500); }},
    {"physics-10000-static", 1.35, [] { return Tiles(100, 10); }},
};
const bool kRegistered = [] {
    for (const Case& c : kCases) {
        bench::Register({c.name, [c](bench::Measure& m, auto& run) {
                             m.maxRatio = c.maxRatio;
                             Scenario(m, run, c.boxes());
                         }});
    }
    return true;
}();

}  // namespace
