// The Box2D simulation: joining bodies and colliders, transform sync, layer filtering, contact reports and queries.
//
// Poses: before each step, a body whose object was moved by code (its transform
// revision or world pose differs from what physics last wrote or read) is
// teleported there; after the step, awake bodies write their poses back,
// parents before children so that a child's written pose is not shifted by its
// parent's write that follows. A body that physics did not write keeps its old
// record, so a parent's motion shows up as a difference and the child's body is
// teleported with it in the next step.
//
// Static colliders: a collider with no Body up its hierarchy sits on the static body of its stretch
// of level (kSharedWidth units of x), shapes placed relative to that body, so that Box2D's walks over
// every body each step (island flags, forces, time of impact) grow with the few moving things and
// not with the length of the level. Such a body moves nothing: the first time code moves one of its
// colliders, the collider takes a static body of its own there (as every collider without a Body
// once had) and keeps it. Box2D cannot move a fixture between bodies, so the move rebuilds the
// fixtures; the pairs they touched are held in limbo through the next step instead of ending, and end
// only when the rebuilt fixtures no longer touch, so the game sees the move as a move.
//
// Contacts: Box2D reports begin and end per fixture pair, from inside its step
// and also whenever a fixture is destroyed while touching. Both only touch our
// own lists; the handlers run in Dispatch, after the step, when bodies may be
// created and destroyed again.
#include "host/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "host/app/Application.h"
#include "host/app/Modules.h"
#include "host/physics/Body.h"
#include "host/physics/Collider.h"
#include "host/scene/GameObject.h"

namespace host {

namespace {

PhysicsWorld* current = nullptr;

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
/// Contacts whose normal leans further from the vertical than about 45 degrees touch a side.
constexpr float kSideNormal = 0.7f;
/// Rays longer than the largest level are clipped: Box2D needs a finite segment.
constexpr float kMaxRayLength = 10000.0f;
constexpr size_t kMaxDebugRays = 512;
/// Half the side of the box searched for colliders containing a point, units.
constexpr float kPointSlop = 1e-4f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// Within what Box2D computes with: bounds, squares and sums of such points stay finite.
bool Sane(const b2Vec2& v) {
    return std::fabs(v.x) < 1e7f && std::fabs(v.y) < 1e7f;
}

/// A position handed to Box2D: objects far beyond the world are held at its edge, since Box2D
/// asserts on non-finite positions (a game object's own position is left as it is).
b2Vec2 BodyPosition(Vec3 p) {
    auto clamp = [](float v) { return v == v ? std::clamp(v, -1e7f, 1e7f) : 0.0f; };
    return {clamp(p.x), clamp(p.y)};
}

float BodyAngle(float degrees) {
    return std::isfinite(degrees) ? std::fmod(degrees, 360.0f) * kDegToRad : 0.0f;
}

Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

int Depth(const GameObject* o) {
    int d = 0;
    for (const GameObject* p = o->Parent(); p; p = p->Parent()) ++d;
    return d;
}

/// The y of the contact's world normal, worked out as b2WorldManifold::Initialize does, without the
/// contact points that the side test does not need (it runs for every touching contact every step).
float ContactNormalY(const b2Contact& contact) {
    const b2Manifold& m = *const_cast<b2Contact&>(contact).GetManifold();
    const b2Transform& xfA = contact.GetFixtureA()->GetBody()->GetTransform();
    const b2Transform& xfB = contact.GetFixtureB()->GetBody()->GetTransform();
    switch (m.type) {
        case b2Manifold::e_circles: {
            b2Vec2 a = b2Mul(xfA, m.localPoint);
            b2Vec2 b = b2Mul(xfB, m.points[0].localPoint);
            if (b2DistanceSquared(a, b) <= b2_epsilon * b2_epsilon) return 0.0f;  // Box2D's (1, 0)
            b2Vec2 n = b - a;
            n.Normalize();
            return n.y;
        }
        case b2Manifold::e_faceA:
            return b2Mul(xfA.q, m.localNormal).y;
        case b2Manifold::e_faceB:
            return -b2Mul(xfB.q, m.localNormal).y;
    }
    return 0.0f;
}

RIVET_REGISTER(PhysicsModule) {
    Modules::Physics() = [](World& world, const RunOptions&) {
        return std::unique_ptr<PhysicsSystem>(new PhysicsWorld(world));
    };
}

/// Builds fixtures for one collider on one body, mapping through the collider's and the body's poses.
class FixtureBuilder final : public ShapeBuilder {
  public:
    FixtureBuilder(const Collider& collider, b2Body* body, Vec2 bodyPosition, float bodyRotation, float friction,
                   float bounciness, std::vector<b2Fixture*>& out)
        : collider_(collider),
          body_(body),
          bodyPosition_(bodyPosition),
          bodyRotation_(bodyRotation),
          friction_(friction),
          bounciness_(bounciness),
          out_(out) {}

    b2Vec2 Point(Vec2 local) const override {
        Vec2 world = collider_.gameObject->TransformPoint(local + collider_.offset);
        return ToB2(Rotate(world - bodyPosition_, -bodyRotation_));
    }
    Vec2 Scale() const override { return collider_.gameObject->LossyScale(); }
    void Add(const b2Shape& shape) override {
        // A shape whose bounds overflow (a huge radius times a huge scale) would assert in the broad phase.
        for (int32 i = 0; i < shape.GetChildCount(); ++i) {
            b2AABB box;
            shape.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0.0f)), i);
            if (!box.IsValid() || !Sane(box.lowerBound) || !Sane(box.upperBound)) return;
        }
        b2FixtureDef def;
        def.shape = &shape;
        def.density = collider_.density;
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = collider_.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
        out_.push_back(body_->CreateFixture(&def));
    }

  private:
    const Collider& collider_;
    b2Body* body_;
    Vec2 bodyPosition_;
    float bodyRotation_;
    float friction_;
    float bounciness_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace

class PhysicsWorld::Listener final : public b2ContactListener {
  public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override { w_.OnBegin(contact); }
    void EndContact(b2Contact* contact) override { w_.OnEnd(contact); }
    // A body run into the side of a wall or a ledge presses on it every step; with friction that
    // pressure holds it in the air. Sides are friction-free; what is stood on keeps its grip.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { PhysicsWorld::ApplySideFriction(*contact); }

  private:
    PhysicsWorld& w_;
};

class PhysicsWorld::Filter final : public b2ContactFilter {
  public:
    explicit Filter(const PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_.ShouldCollide(a, b); }

  private:
    const PhysicsWorld& w_;
};

void PhysicsWorld::ApplySideFriction(b2Contact& contact) {
    if (std::fabs(ContactNormalY(contact)) < kSideNormal) {
        contact.SetFriction(0.0f);
    } else {
        contact.ResetFriction();
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

/// Box2DTimer.cpp: the library's profiling clock, stopped.
bool Box2DTimerStopped();

PhysicsWorld::PhysicsWorld(World& world)
    : host_(world),
      world_(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      matrix_(LayerMatrix::Project()),
      project_(matrix_) {
    // Takes Box2DTimer.cpp into every program that steps a world (see there).
    [[maybe_unused]] const bool stopped = Box2DTimerStopped();
    PrimeBroadPhase();
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    bodies_.reserve(256);
    colliders_.reserve(1024);
    pending_.reserve(256);
    pairs_.reserve(256);
    shared_.reserve(512);
    limbo_.reserve(64);
    heldPairs_.reserve(256);
    pairIndex_.assign(512, -1);
    scratch_.reserve(64);
    moved_.reserve(64);
    movedBodies_.reserve(256);
    movedColliders_.reserve(1024);
    awake_.reserve(256);
    stayers_.reserve(256);
    events_.reserve(256);
    dispatching_.reserve(256);
    debugRays_.reserve(kMaxDebugRays);
    previous_ = current;
    current = this;
    host_.TrackMoves(true);
    for (Component* c : host_.AllComponents()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* body = dynamic_cast<Body*>(c)) {
            AddBody(body);
        } else if (auto* collider = dynamic_cast<Collider*>(c)) {
            AddCollider(collider);
        }
    }
}

void PhysicsWorld::PrimeBroadPhase() {
    // Box2D grows its broad phase's pair and move buffers, and its allocator's pages, the first
    // time a step meets more moving, overlapping shapes than ever before: a level's busiest
    // moment (a stream of flames into a crowd, an arena's wave) would allocate in mid-play. One
    // crowded step now, out of the way and touching nothing, grows them once.
    Crowd(64, true);
}

void PhysicsWorld::PrimeTree() {
    // Box2D's proxy tree doubles its node pool when a proxy finds it full. Things parking and waking
    // far off, bullets and pets coming and going, move a level's count of proxies up and down; room
    // for twice what the level holds, taken in its first step, keeps its peaks off the heap.
    const int32 proxies = world_->GetProxyCount();
    const int32 extra = proxies + 64;
    Crowd(extra, false);
    treeRoom_ = proxies + extra;
}

void PhysicsWorld::Crowd(int shapes, bool step) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-1.0e5f, -1.0e5f);
    def.gravityScale = 0.0f;
    b2Body* crowd = world_->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter.maskBits = 0;  // no contacts: only the broad phase's pairs are wanted
    for (int i = 0; i < shapes; ++i) crowd->CreateFixture(&fixture);
    if (step) world_->Step(1.0f / 60.0f, 1, 1);
    world_->DestroyBody(crowd);
}

PhysicsWorld::~PhysicsWorld() {
    // The components outlive us when a test drops the simulation first: they must not touch freed Box2D memory.
    for (Collider* c : colliders_) {
        if (!c) continue;
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->sharedBody_ = nullptr;
        c->attachedBody_ = nullptr;
        c->bodyOwner_ = nullptr;
        c->registered_ = false;
        c->pending_ = false;
    }
    for (Body* b : bodies_) {
        if (!b) continue;
        b->body_ = nullptr;
        b->attached_.clear();
        b->registered_ = false;
        b->mayBeAwake_ = false;
        b->parked_ = false;
    }
    host_.TrackMoves(false);
    world_->SetContactListener(nullptr);
    world_.reset();
    if (current == this) current = previous_;
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

// ---- joining ----

void PhysicsWorld::AddBody(Body* b) {
    if (b->registered_) return;
    b->registered_ = true;
    b->slot_ = bodies_.size();
    bodies_.push_back(b);
    bodyOrderStale_ = true;
    GameObject* o = b->gameObject;
    MakeBody(b, 0.0f);
    // Colliders below that sit on a body further up (or a static one of their own) now ride this one.
    // They can only be in this object's tree; the walk is as long as the tree, not the level.
    scratch_.clear();
    struct Walk {
        static void Collect(const GameObject* g, const GameObject* top, std::vector<Collider*>& out) {
            for (const auto& comp : g->Components()) {
                auto* c = dynamic_cast<Collider*>(comp.get());
                if (!c || !c->registered_ || c->pending_) continue;
                for (const GameObject* up = c->gameObject; up; up = up->Parent()) {
                    if (up == top) {
                        out.push_back(c);
                        break;
                    }
                    if (c->bodyOwner_ == up) break;  // a nearer body keeps it
                }
            }
            for (const GameObject* child : g->Children()) Collect(child, top, out);
        }
    };
    Walk::Collect(o, o, scratch_);
    SortBySequence(scratch_);
    for (Collider* c : scratch_) Detach(c, true);
    ApplyMass(b);
}

void PhysicsWorld::MakeBody(Body* b, float angularVelocity) {
    GameObject* o = b->gameObject;
    Vec3 p = o->Position();
    b2BodyDef def;
    def.type = ToB2(b->type);
    def.position = BodyPosition(p);
    def.angle = BodyAngle(o->Rotation());
    def.linearVelocity = ToB2(b->velocity);
    def.angularVelocity = angularVelocity;
    def.gravityScale = b->gravityScale;
    def.fixedRotation = b->fixedRotation;
    def.linearDamping = b->linearDrag;
    def.angularDamping = b->angularDrag;
    def.bullet = b->bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body_ = world_->CreateBody(&def);
    MayWake(b);  // a new body starts awake
    b->writtenRevision_ = o->TransformRevision();
    b->writtenPosition_ = p;
    b->writtenRotation_ = o->Rotation();
}

void PhysicsWorld::RemoveBody(Body* b) {
    if (!b->registered_) return;
    b->parked_ = false;  // what its colliders held ends with it
    scratch_.assign(b->attached_.begin(), b->attached_.end());
    SortBySequence(scratch_);
    for (Collider* c : scratch_) Detach(c, true);
    if (b->body_) {
        b->velocity = FromB2(b->body_->GetLinearVelocity());
        world_->DestroyBody(b->body_);
        b->body_ = nullptr;
    }
    bodies_[b->slot_] = nullptr;
    ++bodyHoles_;
    // Last: the contacts ended above list their bodies as woken, this one included.
    if (b->mayBeAwake_) awake_[b->awakeSlot_] = nullptr;
    b->mayBeAwake_ = false;
    b->registered_ = false;
}

void PhysicsWorld::MayWake(Body* b) {
    if (!b || !b->registered_ || b->mayBeAwake_) return;
    b->mayBeAwake_ = true;
    b->awakeSlot_ = awake_.size();
    awake_.push_back(b);
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->sequence_ = nextSequence_++;
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
    c->pending_ = true;
    pending_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->registered_) return;
    Detach(c, false);
    if (c->pending_) {
        c->pending_ = false;
        pending_.erase(std::find(pending_.begin(), pending_.end(), c));
    }
    colliders_[c->slot_] = nullptr;
    ++colliderHoles_;
    c->registered_ = false;
}

void PhysicsWorld::RebuildCollider(Collider* c) {
    if (!c->registered_ || c->pending_) return;
    Detach(c, true);
}

void PhysicsWorld::Detach(Collider* c, bool keepPending) {
    Body* body = c->attachedBody_;
    DestroyFixtures(c);
    // Held or in limbo, its pairs end with it, unless it only moves (alone) or is rebuilt on its parked body.
    if ((!heldPairs_.empty() || !limbo_.empty()) && c != movingAlone_ && !(keepPending && body && body->parked_))
        EndHeld(c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    if (c->sharedBody_) {
        for (SharedBody& shared : shared_) {
            if (shared.body == c->sharedBody_) --shared.colliders;
        }
        c->sharedBody_ = nullptr;
    }
    c->attachedBody_ = nullptr;
    c->bodyOwner_ = nullptr;
    c->bodyOwnerHandle_ = {};
    if (body) {
        std::erase(body->attached_, c);
        ApplyMass(body);
    }
    if (keepPending && !c->pending_) {
        c->pending_ = true;
        pending_.push_back(c);
    }
}

void PhysicsWorld::DestroyFixtures(Collider* c) {
    ++c->shapeRevision_;
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
}

void PhysicsWorld::JoinPending() {
    // Attaching never adds to the list, so an index walk sees every entry once.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Collider* c = pending_[i];
        if (!c->pending_) continue;
        c->pending_ = false;
        Attach(c);
    }
    pending_.clear();
}

void PhysicsWorld::Attach(Collider* c) {
    Body* body = nullptr;
    for (GameObject* o = c->gameObject; o && !body; o = o->Parent()) {
        Body* b = o->GetComponent<Body>();
        if (b && b->registered_ && (b->body_ || b->parked_)) body = b;
    }
    if (body) {
        c->attachedBody_ = body;
        body->attached_.push_back(c);
        if (!body->body_) {
            // A parked body: the collider rides it without fixtures until it wakes (a thing that
            // rests from its first step parks before its colliders join); what it would be built
            // with is taken now, so that the tracking check finds nothing left behind.
            c->bodyOwner_ = body->gameObject;
            c->bodyOwnerHandle_ = body->gameObject->Handle();
            c->builtLayer_ = c->gameObject->Layer();
            c->builtScale_ = c->gameObject->LossyScale();
            return;
        }
        BuildFixtures(c, body->body_, body->gameObject);
        ApplyMass(body);
        return;
    }
    GameObject* o = c->gameObject;
    Vec3 p = o->Position();
    c->ownWrittenRevision_ = o->TransformRevision();
    c->ownWrittenPosition_ = p;
    c->ownWrittenRotation_ = o->Rotation();
    if (!c->movesAlone_) {
        c->sharedBody_ = SharedBodyAt(BodyPosition(p).x);
        BuildFixtures(c, c->sharedBody_, o);
        return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = BodyPosition(p);
    def.angle = BodyAngle(o->Rotation());
    c->ownBody_ = world_->CreateBody(&def);
    BuildFixtures(c, c->ownBody_, o);
}

b2Body* PhysicsWorld::SharedBodyAt(float x) {
    const auto cell = static_cast<int32_t>(std::floor(x / kSharedWidth));
    auto at = std::lower_bound(shared_.begin(), shared_.end(), cell,
                               [](const SharedBody& s, int32_t key) { return s.cell < key; });
    // A crowded stretch (a wall of tiles) takes more than one body: Box2D finds a fixture it removes by
    // walking its body's list, so a body's share is kept short.
    while (at != shared_.end() && at->cell == cell && at->colliders >= kSharedRoom) ++at;
    if (at == shared_.end() || at->cell != cell) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(static_cast<float>(cell) * kSharedWidth, 0.0f);
        at = shared_.insert(at, SharedBody{cell, world_->CreateBody(&def), 0});
    }
    ++at->colliders;
    return at->body;
}

void PhysicsWorld::DropEmptySharedBodies() {
    std::erase_if(shared_, [this](const SharedBody& s) {
        if (s.colliders > 0) return false;
        world_->DestroyBody(s.body);
        return true;
    });
}

void PhysicsWorld::MoveAlone(Collider* c) {
    c->movesAlone_ = true;
    movingAlone_ = c;
    Detach(c, false);
    movingAlone_ = nullptr;
    Attach(c);
}

void PhysicsWorld::SettleLimbo() {
    for (const PairKey& key : limbo_) {
        int found = FindPair(key.a, key.b);
        if (found < 0) continue;
        Pair& p = pairs_[static_cast<size_t>(found)];
        if (p.fixtureContacts > 0 || p.held) continue;
        EndPair(p);
    }
    limbo_.clear();
}

void PhysicsWorld::EndPair(Pair& p) {
    p.dead = true;
    p.held = false;
    pairsDied_ = true;
    Event e;
    e.kind = EventKind::End;
    e.a = p.a;
    e.b = p.b;
    e.sensor = p.sensor;
    events_.push_back(e);
}

void PhysicsWorld::EndHeld(const Collider* c) {
    auto involves = [c](const PairKey& k) { return k.a == c || k.b == c; };
    auto end = [&](std::vector<PairKey>& keys) {
        for (const PairKey& key : keys) {
            if (!involves(key)) continue;
            int found = FindPair(key.a, key.b);
            if (found >= 0 && pairs_[static_cast<size_t>(found)].fixtureContacts == 0)
                EndPair(pairs_[static_cast<size_t>(found)]);
        }
        std::erase_if(keys, involves);
    };
    end(heldPairs_);
    end(limbo_);
}

void PhysicsWorld::Park(Body* b) {
    if (!b->registered_ || !b->body_ || b->parked_) return;
    b->velocity = FromB2(b->body_->GetLinearVelocity());
    b->parkedAngularVelocity_ = b->body_->GetAngularVelocity();
    b->parkedMass_ = b->body_->GetMass();
    // Its colliders stay attached, without fixtures; the pairs their fixtures end are held.
    parking_ = b;
    for (Collider* c : b->attached_) DestroyFixtures(c);
    parking_ = nullptr;
    world_->DestroyBody(b->body_);
    b->body_ = nullptr;
    b->parked_ = true;
    if (b->mayBeAwake_) awake_[b->awakeSlot_] = nullptr;
    b->mayBeAwake_ = false;
}

void PhysicsWorld::Unpark(Body* b) {
    if (!b->registered_ || !b->parked_) return;
    b->parked_ = false;
    GameObject* o = b->gameObject;
    MakeBody(b, b->parkedAngularVelocity_);
    scratch_.assign(b->attached_.begin(), b->attached_.end());
    SortBySequence(scratch_);
    for (Collider* c : scratch_) BuildFixtures(c, b->body_, o);
    ApplyMass(b);
    // Its held pairs carry on if its fixtures touch the same colliders in the next step, else end after it.
    for (size_t i = 0; i < heldPairs_.size();) {
        const PairKey key = heldPairs_[i];
        const bool ours = (key.a->attachedBody_ == b) || (key.b->attachedBody_ == b);
        int found = ours ? FindPair(key.a, key.b) : -1;
        if (found >= 0) {
            Pair& pair = pairs_[static_cast<size_t>(found)];
            const Body* other =
                pair.a.collider->attachedBody_ == b ? pair.b.collider->attachedBody_ : pair.a.collider->attachedBody_;
            if (other && other->parked_) {
                ++i;  // the other side sleeps on: held until both are back
                continue;
            }
            pair.held = false;
            limbo_.push_back(key);
        }
        if (ours) {
            heldPairs_[i] = heldPairs_.back();
            heldPairs_.pop_back();
        } else {
            ++i;
        }
    }
}

void PhysicsWorld::BuildFixtures(Collider* c, b2Body* body, GameObject* bodyOwner) {
    c->bodyOwner_ = bodyOwner;
    c->bodyOwnerHandle_ = bodyOwner->Handle();
    PhysicsMaterial fallback = c->attachedBody_ ? c->attachedBody_->material : PhysicsMaterial{};
    float friction = c->material.friction >= 0.0f ? c->material.friction : fallback.friction;
    float bounciness = c->material.bounciness >= 0.0f ? c->material.bounciness : fallback.bounciness;
    // A shared body stands for no object: shapes are placed relative to the body itself.
    const bool shared = body == c->sharedBody_;
    FixtureBuilder builder(*c, body, shared ? FromB2(body->GetPosition()) : bodyOwner->Position2(),
                           shared ? 0.0f : bodyOwner->Rotation(), friction, bounciness, c->fixtures_);
    c->BuildShapes(builder);
    const GameObject* o = c->gameObject;
    c->builtLayer_ = o->Layer();
    ++c->shapeRevision_;
    c->builtScale_ = o->LossyScale();
    c->builtRelativePosition_ = Rotate(o->Position2() - bodyOwner->Position2(), -bodyOwner->Rotation());
    c->builtRelativeRotation_ = o->Rotation() - bodyOwner->Rotation();
}

void PhysicsWorld::ApplyMass(Body* b) {
    if (!b->body_ || b->type != BodyType::Dynamic) return;
    b->body_->ResetMassData();
    if (b->mass <= 0.0f) return;
    b2MassData md;
    b->body_->GetMassData(&md);
    if (md.mass > 0.0f) {
        md.I *= b->mass / md.mass;
    } else {
        md.center = {0.0f, 0.0f};
        md.I = 0.0f;
    }
    md.mass = b->mass;
    b->body_->SetMassData(&md);
}

// ---- the step ----

void PhysicsWorld::ListMoved(Collider* c) {
    if (!c->registered_ || c->pending_ || !c->bodyOwner_ || c->visit_ == visit_) return;
    c->visit_ = visit_;
    movedColliders_.push_back(c);
}

void PhysicsWorld::CollectTree(GameObject* o) {
    for (const auto& comp : o->Components()) {
        if (comp->HostKind() == Body::kHostKind) {
            auto* b = static_cast<Body*>(comp.get());
            if (!b->registered_ || !b->body_ || b->visit_ == visit_) continue;
            b->visit_ = visit_;
            movedBodies_.push_back(b);
            // A collider taken out from under its body since it joined still rides it.
            for (Collider* c : b->attached_) ListMoved(c);
        } else if (comp->HostKind() == Collider::kHostKind) {
            ListMoved(static_cast<Collider*>(comp.get()));
        }
    }
    for (GameObject* child : o->Children()) {
        if (child->ActiveInHierarchy()) CollectTree(child);
    }
}

void PhysicsWorld::CollectMoved() {
    // A listed object stands for its whole tree: one listed below another is walked with it.
    ++visit_;
    movedBodies_.clear();
    movedColliders_.clear();
    for (GameObject* o : host_.MovedObjects()) {
        if (!o || !o->ActiveInHierarchy()) continue;
        bool covered = false;
        for (const GameObject* up = o->Parent(); up && !covered; up = up->Parent()) covered = World::IsListedMoved(up);
        if (!covered) CollectTree(o);
    }
    host_.ClearMoved();
    // In list order, as a walk over every body and collider would meet them: fixtures are rebuilt and
    // bodies teleported in the same order as ever.
    InListOrder(movedBodies_, bodies_, [this](const Body* b) { return b->visit_ == visit_; });
    InListOrder(movedColliders_, colliders_, [this](const Collider* c) { return c->visit_ == visit_; });
}

template <class T, class Picked>
void PhysicsWorld::InListOrder(std::vector<T*>& picked, const std::vector<T*>& all, Picked isPicked) {
    // A good part of the list (a level where most things move): picking them out of it in order is cheaper
    // than sorting.
    if (picked.size() * 4 >= all.size()) {
        picked.clear();
        for (T* x : all) {
            if (x && isPicked(x)) picked.push_back(x);
        }
        return;
    }
    std::erase(picked, nullptr);
    auto bySlot = [](const T* x, const T* y) { return x->slot_ < y->slot_; };
    if (!std::is_sorted(picked.begin(), picked.end(), bySlot)) std::sort(picked.begin(), picked.end(), bySlot);
}

bool PhysicsWorld::NeedsRebuild(const Collider* c) const {
    const GameObject* o = c->gameObject;
    Vec2 s = o->LossyScale();
    Vec2 b = c->builtScale_;
    bool flipX = (s.x < 0.0f) != (b.x < 0.0f);
    bool flipY = (s.y < 0.0f) != (b.y < 0.0f);
    if (std::fabs(s.x) != std::fabs(b.x) || std::fabs(s.y) != std::fabs(b.y) ||
        ((flipX || flipY) && !c->MirrorSymmetric(flipX, flipY)))
        return true;
    if (o == c->bodyOwner_) return false;
    const GameObject* owner = c->bodyOwner_;
    Vec2 rel = Rotate(o->Position2() - owner->Position2(), -owner->Rotation());
    float relRot = o->Rotation() - owner->Rotation();
    constexpr float kSlop = 1e-4f;
    return std::fabs(rel.x - c->builtRelativePosition_.x) > kSlop ||
           std::fabs(rel.y - c->builtRelativePosition_.y) > kSlop ||
           std::fabs(relRot - c->builtRelativeRotation_) > 1e-3f;
}

bool PhysicsWorld::StaticMoved(const Collider* c) {
    const GameObject* o = c->gameObject;
    return (c->ownBody_ || c->sharedBody_) &&
           (o->TransformRevision() != c->ownWrittenRevision_ || o->Position() != c->ownWrittenPosition_ ||
            o->Rotation() != c->ownWrittenRotation_);
}

bool PhysicsWorld::NeedsPush(const Body* b) {
    const GameObject* o = b->gameObject;
    return o->TransformRevision() != b->writtenRevision_ || o->Position() != b->writtenPosition_ ||
           o->Rotation() != b->writtenRotation_;
}

void PhysicsWorld::CheckColliders() {
    // The same pass finds the colliders on static bodies of their own that code moved; they are
    // teleported after the bodies, in list order.
    moved_.clear();
    for (Collider* c : movedColliders_) {
        if (c->pending_ || !c->bodyOwner_) continue;
        const GameObject* o = c->gameObject;
        if (o->Layer() != c->builtLayer_) {
            ++c->shapeRevision_;
            c->builtLayer_ = o->Layer();
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
        if (NeedsRebuild(c)) {
            Detach(c, true);
            continue;
        }
        c->builtScale_ = o->LossyScale();  // a symmetric flip: the new sign is the one built
        if (StaticMoved(c)) moved_.push_back(c);
    }
}

void PhysicsWorld::PushTransforms() {
    for (Body* b : movedBodies_) {
        if (!b->registered_ || !NeedsPush(b)) continue;
        GameObject* o = b->gameObject;
        uint64_t rev = o->TransformRevision();
        Vec3 p = o->Position();
        float r = o->Rotation();
        b->body_->SetTransform(BodyPosition(p), BodyAngle(r));
        b->body_->SetAwake(true);
        MayWake(b);
        TouchBody(b);
        b->writtenRevision_ = rev;
        b->writtenPosition_ = p;
        b->writtenRotation_ = r;
    }
    for (Collider* c : moved_) {
        if (c->sharedBody_) {
            MoveAlone(c);
            continue;
        }
        if (!c->ownBody_) continue;
        GameObject* o = c->gameObject;
        uint64_t rev = o->TransformRevision();
        Vec3 p = o->Position();
        float r = o->Rotation();
        c->ownBody_->SetTransform(BodyPosition(p), BodyAngle(r));
        ++c->shapeRevision_;
        c->ownWrittenRevision_ = rev;
        c->ownWrittenPosition_ = p;
        c->ownWrittenRotation_ = r;
    }
}

void PhysicsWorld::ListAwakeNeighbours(const Body* b, bool allContacts) {
    for (b2ContactEdge* e = b->body_->GetContactList(); e; e = e->next) {
        if (!allContacts && !e->contact->IsTouching()) continue;
        if (!e->other->IsAwake()) continue;
        MayWake(reinterpret_cast<Body*>(e->other->GetUserData().pointer));
    }
}

void PhysicsWorld::PullTransforms() {
    // Depths change only with the hierarchy, and the order only with them or a new body.
    if (host_.HierarchyRevision() != sortedHierarchy_ || bodyOrderStale_) {
        for (Body* b : bodies_) b->depth_ = Depth(b->gameObject);
        SortBy(bodies_, [](const Body* b) { return b->depth_; });
        for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = i;
        sortedHierarchy_ = host_.HierarchyRevision();
        bodyOrderStale_ = false;
    }
    // Box2D wakes a sleeping body through a touching contact with one in its island; such a body touches one
    // that woke in this step (or began touching, which the contact reports listed). A bullet's swept
    // test may wake what it only came near.
    for (size_t i = 0; i < awake_.size(); ++i) {
        const Body* b = awake_[i];
        if (b && (!b->awakeAtPull_ || b->bullet) && b->body_->IsAwake()) ListAwakeNeighbours(b, b->bullet);
    }
    InListOrder(awake_, bodies_, [](const Body* b) { return b->mayBeAwake_; });
    // What sleeps now stays asleep until something listed above wakes it: it leaves the list.
    size_t kept = 0;
    for (Body* b : awake_) {
        if (!b) continue;
        if (b->type == BodyType::Static || !b->body_->IsAwake()) {
            // Falling asleep ends a step in which the body still moved a little.
            if (b->type != BodyType::Static && b->awakeAtPull_) TouchBody(b);
            if (b->type != BodyType::Static) b->awakeAtPull_ = false;
            b->mayBeAwake_ = false;
            continue;
        }
        b->awakeSlot_ = kept;
        awake_[kept++] = b;
        b->awakeAtPull_ = true;
        GameObject* o = b->gameObject;
        // The body's own pose, just written, is what its own check would compare with: only objects below it and
        // colliders riding it from elsewhere need a look at the next step.
        host_.MuteMoves(o->Children().empty() && RidersAtHome(b));
        b2Vec2 bp = b->body_->GetPosition();
        Vec3 p = o->Position();
        bool moved = p.x != bp.x || p.y != bp.y;
        if (moved) o->SetPosition(Vec3{bp.x, bp.y, p.z});
        if (!b->fixedRotation) {
            float angle = b->body_->GetAngle() * kRadToDeg;
            if (o->Rotation() != angle) {
                o->SetRotation(angle);
                moved = true;
            }
        }
        host_.MuteMoves(false);
        if (moved) TouchBody(b);
        b->writtenRevision_ = o->TransformRevision();
        b->writtenPosition_ = o->Position();
        b->writtenRotation_ = o->Rotation();
    }
    awake_.resize(kept);
}

bool PhysicsWorld::RidersAtHome(const Body* b) {
    for (const Collider* c : b->attached_) {
        if (c->gameObject != b->gameObject) return false;
    }
    return true;
}

void PhysicsWorld::CheckTracking(bool beforeStep) {
    if (beforeStep) {
        for (const Collider* c : colliders_) {
            if (!c || c->pending_ || !c->bodyOwner_ || c->visit_ == visit_) continue;
            if (c->gameObject->Layer() != c->builtLayer_ || NeedsRebuild(c) ||
                c->gameObject->LossyScale() != c->builtScale_ || StaticMoved(c))
                ++trackingMisses_;
        }
        for (const Body* b : bodies_) {
            if (b && b->body_ && b->visit_ != visit_ && NeedsPush(b)) ++trackingMisses_;
        }
        return;
    }
    for (const Body* b : bodies_) {
        if (b && b->body_ && b->type != BodyType::Static && b->body_->IsAwake() && !b->mayBeAwake_) ++trackingMisses_;
    }
}

/// Insertion sort: the orders sorted here rarely change, and it neither allocates nor reorders equals.
template <class T, class Key>
void PhysicsWorld::SortBy(std::vector<T*>& list, Key key) {
    for (size_t i = 1; i < list.size(); ++i) {
        T* x = list[i];
        size_t j = i;
        while (j > 0 && key(list[j - 1]) > key(x)) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = x;
    }
}

/// Closes the holes of a list in place, keeping its order; only entries that move get a new slot.
template <class T>
void PhysicsWorld::CloseHoles(std::vector<T*>& list) {
    size_t out = 0;
    while (out < list.size() && list[out]) ++out;
    for (size_t in = out; in < list.size(); ++in) {
        if (!list[in]) continue;
        list[in]->slot_ = out;
        list[out++] = list[in];
    }
    list.resize(out);
}

void PhysicsWorld::CompactLists() {
    // Removal leaves a hole so that it costs nothing; closing them keeps the order the lists had.
    if (bodyHoles_ > 0) CloseHoles(bodies_);
    if (colliderHoles_ > 0) CloseHoles(colliders_);
    bodyHoles_ = 0;
    colliderHoles_ = 0;
}

void PhysicsWorld::SortBySequence(std::vector<Collider*>& list) {
    SortBy(list, [](const Collider* c) { return c->sequence_; });
}

void PhysicsWorld::Step(float dt) {
    CompactLists();
    JoinPending();
    CollectMoved();
    if (checkTracking_) CheckTracking(true);
    CheckColliders();
    JoinPending();
    if (world_->GetProxyCount() * 2 > treeRoom_) PrimeTree();
    PushTransforms();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    if (!limbo_.empty()) SettleLimbo();
    PullTransforms();
    if (checkTracking_) CheckTracking(false);
    Dispatch();
}

// ---- contacts ----

PhysicsWorld::Side PhysicsWorld::SideOf(Collider* c) const {
    return Side{c, c->gameObject->Handle(), c->bodyOwner_, c->bodyOwnerHandle_};
}

namespace {

size_t PairHash(const void* a, const void* b) {
    auto x = reinterpret_cast<uintptr_t>(a);
    auto y = reinterpret_cast<uintptr_t>(b);
    if (x > y) std::swap(x, y);
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(y) + 0x632BE59BD9B4E019ull);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

}  // namespace

int PhysicsWorld::FindPair(const Collider* a, const Collider* b) const {
    size_t mask = pairIndex_.size() - 1;
    for (size_t i = PairHash(a, b) & mask;; i = (i + 1) & mask) {
        int32_t index = pairIndex_[i];
        if (index < 0) return -1;
        const Pair& p = pairs_[static_cast<size_t>(index)];
        if (!p.dead && ((p.a.collider == a && p.b.collider == b) || (p.a.collider == b && p.b.collider == a)))
            return index;
    }
}

void PhysicsWorld::IndexPair(int index) {
    // Dead pairs keep their entries until the next compaction, so the table is sized by every pair held.
    if ((pairs_.size() + 1) * 2 > pairIndex_.size()) {
        ReindexPairs(pairIndex_.size() * 2);
        return;  // the new pair is already in pairs_ and was indexed with the rest
    }
    const Pair& p = pairs_[static_cast<size_t>(index)];
    size_t mask = pairIndex_.size() - 1;
    size_t i = PairHash(p.a.collider, p.b.collider) & mask;
    while (pairIndex_[i] >= 0) i = (i + 1) & mask;
    pairIndex_[i] = index;
}

void PhysicsWorld::ReindexPairs(size_t capacity) {
    pairIndex_.assign(capacity, -1);
    size_t mask = capacity - 1;
    for (size_t n = 0; n < pairs_.size(); ++n) {
        const Pair& p = pairs_[n];
        if (p.dead) continue;
        size_t i = PairHash(p.a.collider, p.b.collider) & mask;
        while (pairIndex_[i] >= 0) i = (i + 1) & mask;
        pairIndex_[i] = static_cast<int32_t>(n);
    }
}

void PhysicsWorld::OnBegin(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    // Box2D wakes both bodies when a contact begins or ends touching.
    MayWake(a->attachedBody_);
    MayWake(b->attachedBody_);
    if (int found = FindPair(a, b); found >= 0) {
        Pair& p = pairs_[static_cast<size_t>(found)];
        p.held = false;
        ++p.fixtureContacts;
        if (p.tracked < kTrackedContacts) p.touching[p.tracked++] = contact;
        return;
    }
    bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Pair pair;
    pair.a = SideOf(a);
    pair.b = SideOf(b);
    pair.fixtureContacts = 1;
    pair.touching[0] = contact;
    pair.tracked = 1;
    pair.sensor = sensor;
    pairs_.push_back(pair);
    // Any pair may be held or wait in limbo: their lists grow with the pairs', when those do.
    if (heldPairs_.capacity() < pairs_.capacity()) {
        heldPairs_.reserve(pairs_.capacity());
        limbo_.reserve(pairs_.capacity());
    }
    IndexPair(static_cast<int>(pairs_.size() - 1));
    Event e;
    e.kind = EventKind::Begin;
    e.a = pair.a;
    e.b = pair.b;
    e.sensor = sensor;
    if (!sensor) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int32 n = contact->GetManifold()->pointCount;
        if (n > 0) e.point = n == 2 ? (FromB2(wm.points[0]) + FromB2(wm.points[1])) * 0.5f : FromB2(wm.points[0]);
        e.normal = FromB2(wm.normal);
    }
    events_.push_back(e);
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    MayWake(a->attachedBody_);
    MayWake(b->attachedBody_);
    int found = FindPair(a, b);
    if (found < 0) return;
    Pair& p = pairs_[static_cast<size_t>(found)];
    for (int i = 0; i < p.tracked; ++i) {
        if (p.touching[i] != contact) continue;
        for (int j = i + 1; j < p.tracked; ++j) p.touching[j - 1] = p.touching[j];
        --p.tracked;
        break;
    }
    if (--p.fixtureContacts > 0) return;
    if (movingAlone_ && (a == movingAlone_ || b == movingAlone_)) {
        limbo_.push_back({a, b});
        return;
    }
    if (parking_ && (a->attachedBody_ == parking_ || b->attachedBody_ == parking_)) {
        if (!p.held) heldPairs_.push_back({a, b});
        p.held = true;
        return;
    }
    EndPair(p);
}

bool PhysicsWorld::PairContact(const Pair& p, Vec2& point, Vec2& normal) const {
    b2Contact* ct = nullptr;
    if (p.tracked > 0 && p.tracked == p.fixtureContacts) {
        ct = p.touching[p.tracked - 1];
    } else if (!p.a.collider->fixtures_.empty()) {
        // More touching fixture pairs than are kept (a chain along a long floor): search a body's list,
        // not a shared static one's, which holds the contacts of a whole stretch of level.
        b2Body* body = p.a.collider->fixtures_.front()->GetBody();
        if (p.a.collider->sharedBody_ && !p.b.collider->fixtures_.empty())
            body = p.b.collider->fixtures_.front()->GetBody();
        for (b2ContactEdge* edge = body->GetContactList(); edge && !ct; edge = edge->next) {
            b2Contact* candidate = edge->contact;
            if (!candidate->IsTouching()) continue;
            Collider* ca = ColliderOf(candidate->GetFixtureA());
            Collider* cb = ColliderOf(candidate->GetFixtureB());
            if ((ca == p.a.collider && cb == p.b.collider) || (ca == p.b.collider && cb == p.a.collider))
                ct = candidate;
        }
    }
    if (!ct) return false;
    bool forward = ColliderOf(ct->GetFixtureA()) == p.a.collider;
    b2WorldManifold wm;
    ct->GetWorldManifold(&wm);
    int32 n = ct->GetManifold()->pointCount;
    if (n > 0) point = n == 2 ? (FromB2(wm.points[0]) + FromB2(wm.points[1])) * 0.5f : FromB2(wm.points[0]);
    normal = forward ? FromB2(wm.normal) : -FromB2(wm.normal);
    return true;
}

void PhysicsWorld::Dispatch() {
    // Events raised by the handlers themselves (an object switched off while touching) wait for the next step.
    dispatching_.swap(events_);
    for (size_t i = 0; i < dispatching_.size(); ++i) {
        const Event e = dispatching_[i];
        Deliver(e.kind, false, e.a, e.b, e.sensor, e.point, e.normal);
        Deliver(e.kind, false, e.b, e.a, e.sensor, e.point, -e.normal);
    }
    dispatching_.clear();
    // Pairs are only added inside the Box2D step, so the count is fixed; handlers may only mark pairs dead.
    // Most touching pairs (a crate on the floor) have no stay handler on either side: the list of those that
    // have one skips them, and the contact point is only worked out for a handler that gets it.
    const size_t n = pairs_.size();
    const uint64_t revision = host_.ComponentRevision();
    if (stayersRevision_ != revision) ListStayers();
    size_t from = n;
    for (int32_t index : stayers_) {
        auto i = static_cast<size_t>(index);
        if (pairs_[i].dead || pairs_[i].held) continue;
        Stay(i);
        if (host_.ComponentRevision() != revision) {
            // A handler gave an object a component: the list no longer says who stays, so the rest are
            // looked at one by one.
            from = i + 1;
            break;
        }
    }
    for (size_t i = from; i < n; ++i) {
        Pair& held = pairs_[i];
        if (!held.dead && !held.held && !held.fresh && Staying(held)) Stay(i);
    }
    if (from < n) stayersRevision_ = ~0ull;
    // The pairs begun in this step (the last ones) stay from the next step on.
    for (size_t i = freshFrom_; i < n; ++i) {
        Pair& p = pairs_[i];
        p.fresh = false;
        if (stayersRevision_ == host_.ComponentRevision() && !p.dead && Staying(p))
            stayers_.push_back(static_cast<int32_t>(i));
    }
    if (pairsDied_) {
        std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
        ReindexPairs(pairIndex_.size());
        pairsDied_ = false;
        stayersRevision_ = ~0ull;
    }
    freshFrom_ = pairs_.size();
}

bool PhysicsWorld::Staying(Pair& held) const {
    // What the objects handle changes only when one gets a component.
    if (held.stayingRevision != host_.ComponentRevision()) {
        uint8_t bit = held.sensor ? kTriggerStayHandler : kCollisionStayHandler;
        held.staying = static_cast<uint8_t>((Wants(held.a, bit) ? 1 : 0) | (Wants(held.b, bit) ? 2 : 0));
        held.stayingRevision = host_.ComponentRevision();
    }
    return held.staying != 0;
}

void PhysicsWorld::ListStayers() {
    stayers_.clear();
    for (size_t i = 0; i < freshFrom_ && i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.dead && !p.fresh && Staying(p)) stayers_.push_back(static_cast<int32_t>(i));
    }
    stayersRevision_ = host_.ComponentRevision();
}

void PhysicsWorld::Stay(size_t i) {
    // The copy keeps the sides while the handlers run.
    const Pair p = pairs_[i];
    uint8_t bit = p.sensor ? kTriggerStayHandler : kCollisionStayHandler;
    Vec2 point;
    Vec2 normal;
    bool located = p.sensor;
    if (Wants(p.a, bit)) {
        if (!located) PairContact(p, point, normal);
        located = true;
        Deliver(EventKind::Begin, true, p.a, p.b, p.sensor, point, normal);
        if (pairs_[i].dead) return;
    }
    if (Wants(p.b, bit)) {
        if (!located) PairContact(p, point, normal);
        Deliver(EventKind::Begin, true, p.b, p.a, p.sensor, point, -normal);
    }
}

void PhysicsWorld::Deliver(EventKind kind, bool stay, const Side& self, const Side& other, bool sensor, Vec2 point,
                           Vec2 normal) {
    // A live handle means a live object, and with it a live component.
    if (!self.object.Alive() || !other.object.Alive()) return;
    GameObject* mine = self.collider->gameObject;
    GameObject* theirs = other.collider->gameObject;
    if (!mine->ActiveInHierarchy() || mine->IsDestroyed()) return;
    // "If the other object still exists": a destroyed one is never reported, a switched-off one only by its end.
    if (theirs->IsDestroyed()) return;
    if (kind == EventKind::Begin || stay) {
        if (!theirs->ActiveInHierarchy() || !other.collider->Enabled() || !self.collider->Enabled()) return;
    }
    Contact contact;
    contact.other = theirs;
    contact.otherCollider = other.collider;
    contact.collider = self.collider;
    contact.point = point;
    contact.normal = normal;
    Call(mine, kind, stay, sensor, contact);
    if (self.bodyOwner && self.bodyOwner != mine && self.bodyOwnerHandle.Alive()) {
        GameObject* owner = self.bodyOwner;
        if (owner->ActiveInHierarchy() && !owner->IsDestroyed() && !theirs->IsDestroyed())
            Call(owner, kind, stay, sensor, contact);
    }
}

bool PhysicsWorld::Wants(const Side& side, uint8_t bit) const {
    if (!side.object.Alive()) return false;
    const GameObject* o = side.collider->gameObject;
    if (o->ContactHandlers() & bit) return true;
    return side.bodyOwner && side.bodyOwner != o && side.bodyOwnerHandle.Alive() &&
           (side.bodyOwner->ContactHandlers() & bit);
}

void PhysicsWorld::Call(GameObject* target, EventKind kind, bool stay, bool sensor, const Contact& contact) {
    uint8_t bit = stay                       ? (sensor ? kTriggerStayHandler : kCollisionStayHandler)
                  : kind == EventKind::Begin ? (sensor ? kTriggerBeginHandler : kCollisionBeginHandler)
                                             : (sensor ? kTriggerEndHandler : kCollisionEndHandler);
    // Handlers may add components to their object: walk by index and re-read the size.
    for (size_t i = 0; i < target->Components().size(); ++i) {
        Component* c = target->Components()[i].get();
        if (!(c->ContactHandlers() & bit) || !c->IsActiveAndEnabled()) continue;
        if (sensor) {
            if (stay) {
                c->OnTriggerStay(contact);
            } else if (kind == EventKind::Begin) {
                c->OnTriggerBegin(contact);
            } else {
                c->OnTriggerEnd(contact);
            }
        } else if (stay) {
            c->OnCollisionStay(contact);
        } else if (kind == EventKind::Begin) {
            c->OnCollisionBegin(contact);
        } else {
            c->OnCollisionEnd(contact);
        }
    }
}

// ---- layers ----

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return LayersCollide(ca->builtLayer_, cb->builtLayer_);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return matrix_.Collide(a, b);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
    if (LayersCollide(a, b) == collide) return;
    matrix_.Set(a, b, collide);
    RefilterLayers((1u << a) | (1u << b));
}

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
    uint32_t changed = 0;
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        uint32_t diff = matrix_.Row(layer) ^ matrix.Row(layer);
        if (diff) changed |= diff | (1u << layer);
    }
    matrix_ = matrix;
    if (changed) RefilterLayers(changed);
}

void PhysicsWorld::SceneLoaded() {
    SetLayerMatrix(project_);
    DropEmptySharedBodies();
}

void PhysicsWorld::RefilterLayers(uint32_t layers) {
    // Box2D re-runs the filter on flagged contacts in its next step and ends those now refused.
    for (Collider* c : colliders_) {
        if (!c || !LayerMask{layers}.Contains(c->builtLayer_)) continue;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

// ---- queries ----

bool PhysicsWorld::FixtureMatches(b2Fixture* f, LayerMask mask, bool hitTriggers) const {
    const Collider* c = ColliderOf(f);
    if (!c || !c->IsActiveAndEnabled()) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return mask.Contains(c->gameObject->Layer());
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) {
    JoinPending();
    struct Query final : b2QueryCallback {
        const PhysicsWorld* w;
        b2Vec2 p;
        LayerMask mask;
        bool triggers;
        Collider* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (w->FixtureMatches(f, mask, triggers) && f->TestPoint(p)) {
                found = ColliderOf(f);
                return false;
            }
            return true;
        }
    } query;
    query.w = this;
    query.p = ToB2(point);
    if (!Sane(query.p)) return nullptr;
    query.mask = mask;
    query.triggers = hitTriggers;
    b2AABB box;
    box.lowerBound = {point.x - kPointSlop, point.y - kPointSlop};
    box.upperBound = {point.x + kPointSlop, point.y + kPointSlop};
    world_->QueryAABB(&query, box);
    return query.found;
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hitTriggers) {
    RaycastHit hit;
    if (!Sane(ToB2(origin))) return hit;  // nothing is out there, and Box2D cannot look
    Vec2 dir = direction.Normalized();
    if (!(distance >= 0.0f)) distance = 0.0f;  // also catches NaN
    if (distance > kMaxRayLength) distance = kMaxRayLength;
    // Box2D rays ignore shapes they start in; the game expects a feet point sunk into the ground to count.
    if (Collider* inside = OverlapPoint(origin, mask, hitTriggers)) {
        hit.collider = inside;
        hit.gameObject = inside->gameObject;
        hit.point = origin;
        hit.normal = -dir;
        hit.distance = 0.0f;
    } else if (distance > 0.0f && dir.SqrLength() > 0.0f) {
        struct Callback final : b2RayCastCallback {
            const PhysicsWorld* w;
            LayerMask mask;
            bool triggers;
            b2Fixture* best = nullptr;
            b2Vec2 point;
            b2Vec2 normal;
            float fraction = 1.0f;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
                if (!w->FixtureMatches(f, mask, triggers)) return -1.0f;
                best = f;
                point = p;
                normal = n;
                fraction = frac;
                return frac;
            }
        } cb;
        cb.w = this;
        cb.mask = mask;
        cb.triggers = hitTriggers;
        // A ray too short to leave its start at this distance from the origin (1e-20 long, or
        // a float step wider than the ray) has no length to Box2D, which asserts on it: no hit.
        b2Vec2 from = ToB2(origin);
        b2Vec2 to = ToB2(origin + dir * distance);
        if (Sane(from) && Sane(to) && (to - from).LengthSquared() > 0.0f) world_->RayCast(&cb, from, to);
        if (cb.best) {
            hit.collider = ColliderOf(cb.best);
            hit.gameObject = hit.collider->gameObject;
            hit.point = FromB2(cb.point);
            hit.normal = FromB2(cb.normal);
            hit.distance = cb.fraction * distance;
        }
    }
    if (recordRays_ && debugRays_.size() < kMaxDebugRays)
        debugRays_.push_back({origin, hit ? hit.point : origin + dir * distance, static_cast<bool>(hit)});
    return hit;
}

void PhysicsWorld::TouchBody(const Body* b) {
    for (Collider* c : b->attached_) ++c->shapeRevision_;
}

bool PhysicsWorld::Remembers(const RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    JoinPending();  // as a cast would, so that skipping one changes nothing else
    return Remembered(memo, origin, direction, distance, mask);
}

bool PhysicsWorld::Remembered(const RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    if (recordRays_ || !memo.object.Alive() || memo.origin != origin || memo.direction != direction ||
        memo.distance != distance || memo.mask != mask)
        return false;
    // The hit collider's fixtures are where they were, and it still counts; what else came or moved can
    // only add hits.
    const Collider* c = memo.collider;
    return c->shapeRevision_ == memo.revision && c->IsActiveAndEnabled() && c->registered_ &&
           c->builtLayer_ == c->gameObject->Layer() && mask.Contains(c->builtLayer_) && !c->fixtures_.empty() &&
           !c->fixtures_.front()->IsSensor();
}

bool PhysicsWorld::Hits(RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    JoinPending();  // as a cast would, so that skipping one changes nothing else
    if (Remembered(memo, origin, direction, distance, mask)) return true;
    RaycastHit hit = Raycast(origin, direction, distance, mask, false);
    if (!hit) {
        RememberMiss(memo, origin, direction, distance, mask);
        return false;
    }
    memo.object = hit.gameObject->Handle();
    memo.collider = hit.collider;
    memo.origin = origin;
    memo.direction = direction;
    memo.distance = distance;
    memo.mask = mask;
    memo.revision = hit.collider->shapeRevision_;
    return true;
}

void PhysicsWorld::RememberMiss(RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    memo.object = ObjectHandle{};
    memo.collider = nullptr;
    memo.origin = origin;
    memo.direction = direction;
    memo.distance = distance;
    memo.mask = mask;
    memo.revision = 0;
}

bool PhysicsWorld::ReachOf(Vec2 origin, Vec2 direction, float distance, Vec2& lower, Vec2& upper) const {
    // The same ends as Raycast's; Box2D's tree works the far end out again (p1 + 1 * (p2 - p1)), which
    // may round a float step away, so the rectangle is given room to spare: a wider one only means
    // a cast that was not needed.
    b2Vec2 from = ToB2(origin);
    if (!Sane(from)) return false;
    Vec2 dir = direction.Normalized();
    if (!(distance >= 0.0f)) distance = 0.0f;
    if (distance > kMaxRayLength) distance = kMaxRayLength;
    b2Vec2 to = ToB2(origin + dir * distance);
    if (!Sane(to)) return false;
    float room =
        kPointSlop + 0.01f + 1e-5f * std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y)});
    lower = {std::min({lower.x, from.x - room, to.x - room}), std::min({lower.y, from.y - room, to.y - room})};
    upper = {std::max({upper.x, from.x + room, to.x + room}), std::max({upper.y, from.y + room, to.y + room})};
    return true;
}

bool PhysicsWorld::NothingIn(Vec2 lower, Vec2 upper, LayerMask mask) {
    if (recordRays_) return false;
    JoinPending();
    // Box2D hands a point test or a ray only fixtures whose broad-phase box meets the query's, and
    // both queries lie inside this rectangle: if none of those counts for the mask, neither finds one.
    struct Query final : b2QueryCallback {
        const PhysicsWorld* w;
        LayerMask mask;
        bool found = false;
        bool ReportFixture(b2Fixture* f) override {
            found = w->FixtureMatches(f, mask, false);
            return !found;
        }
    } query;
    query.w = this;
    query.mask = mask;
    b2AABB box;
    box.lowerBound = ToB2(lower);
    box.upperBound = ToB2(upper);
    world_->QueryAABB(&query, box);
    return !query.found;
}

// ---- debug view ----

void PhysicsWorld::DebugShapes(std::vector<DebugShape>& out) const {
    for (const Collider* c : colliders_) {
        if (!c) continue;
        for (const b2Fixture* f : c->fixtures_) {
            const b2Body* body = f->GetBody();
            DebugShape s;
            s.trigger = f->IsSensor();
            s.dynamic = body->GetType() == b2_dynamicBody;
            s.awake = body->IsAwake();
            s.layer = c->gameObject->Layer();
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    auto* circle = static_cast<const b2CircleShape*>(shape);
                    s.kind = DebugShape::Kind::Circle;
                    s.center = FromB2(body->GetWorldPoint(circle->m_p));
                    s.radius = circle->m_radius;
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* poly = static_cast<const b2PolygonShape*>(shape);
                    s.kind = DebugShape::Kind::Polygon;
                    for (int32 i = 0; i < poly->m_count; ++i)
                        s.points.push_back(FromB2(body->GetWorldPoint(poly->m_vertices[i])));
                    break;
                }
                case b2Shape::e_edge: {
                    auto* edge = static_cast<const b2EdgeShape*>(shape);
                    s.kind = DebugShape::Kind::Segments;
                    s.points.push_back(FromB2(body->GetWorldPoint(edge->m_vertex1)));
                    s.points.push_back(FromB2(body->GetWorldPoint(edge->m_vertex2)));
                    break;
                }
                case b2Shape::e_chain: {
                    auto* chain = static_cast<const b2ChainShape*>(shape);
                    s.kind = DebugShape::Kind::Segments;
                    for (int32 i = 0; i < chain->m_count; ++i)
                        s.points.push_back(FromB2(body->GetWorldPoint(chain->m_vertices[i])));
                    break;
                }
                default:
                    continue;
            }
            out.push_back(std::move(s));
        }
    }
}

void PhysicsWorld::DebugContactPoints(std::vector<Vec2>& out) const {
    for (const b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching() || ct->GetFixtureA()->IsSensor() || ct->GetFixtureB()->IsSensor()) continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        for (int32 i = 0; i < ct->GetManifold()->pointCount; ++i) out.push_back(FromB2(wm.points[i]));
    }
}

}  // namespace host
