// The Box2D simulation behind the loop: bodies and colliders of active objects,
// transform synchronisation, layer filtering, contact reports, ray casts and the debug view.
//
// Contact reports are collected while Box2D steps (its world is locked then, so
// no handler may run) and dispatched after the step: begin and end events in
// the order Box2D produced them, then a stay for every pair that was already
// touching before this step. Pairs are kept per collider pair, not per fixture,
// so a capsule made of three fixtures reports one begin and one end. A pair is
// found through a hash table keyed by its two colliders, and it keeps its own
// touching fixture contacts, so no event or stay walks a list.
//
// Colliders without a Body (ground, girders, walls) put their fixtures on a few static bodies shared
// by every such collider in a stretch of the level, instead of a body each: Box2D walks its whole
// body list several times a step, so a level's cost would otherwise grow with its length. One that
// code moves gets a static body of its own at its first move and keeps it; its contacts carry over.
#pragma once

#include <memory>
#include <vector>

#include "host/core/Handle.h"
#include "host/core/Layers.h"
#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/scene/LayerMatrix.h"
#include "host/scene/World.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace host {

class Body;
class Collider;

/// The closest hit of a ray; empty (false) when nothing was hit.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  ///< the object carrying the hit collider
    Vec2 point;                        ///< world units
    Vec2 normal;                       ///< surface normal at the hit, pointing back at the ray
    float distance = 0.0f;             ///< units from the origin; 0 when the origin lies inside
    explicit operator bool() const { return collider != nullptr; }
};

/// One ray's last solid hit, kept by a caller that casts the same ray every frame (a coin's ground
/// probe), so that the cast can be skipped while the answer cannot have changed.
struct RayMemo {
    ObjectHandle object;  ///< the hit collider's object; nothing is remembered while it is empty
    Collider* collider = nullptr;
    Vec2 origin;
    Vec2 direction;
    float distance = 0.0f;
    LayerMask mask;
    uint64_t revision = 0;  ///< the hit collider's shape revision when the hit was made
};

/// What the debug view draws, in world units.
struct DebugShape {
    enum class Kind { Polygon, Circle, Segments, Loop };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  ///< polygon corners or segment ends (Segments: a polyline)
    Vec2 center;               ///< circles
    float radius = 0.0f;       ///< circles
    bool trigger = false;
    bool dynamic = false;
    bool awake = false;
    int layer = 0;
};

struct DebugRay {
    Vec2 origin;
    Vec2 end;
    bool hit = false;
};

class PhysicsWorld final : public PhysicsSystem {
  public:
    /// Joins every active body and collider already in the world.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The simulation the components join (the latest one made), or nullptr.
    static PhysicsWorld* Current();

    /// The project's gravity multiplier: a platformer wants a heavier fall than the Earth's.
    static constexpr float kProjectGravityScale = 2.0f;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f * kProjectGravityScale};
    /// Width of the stretch of level whose unmoving colliders without a Body share one static body, units,
    /// counted from x = 0 (the body stands at the stretch's left end, at y = 0): wide enough that a long
    /// level has few bodies, narrow enough that a body's fixture and contact lists (walked when one of its
    /// fixtures goes, or a new pair is found) stay short.
    static constexpr float kSharedWidth = 128.0f;
    /// Colliders one shared body carries at most; a stretch with more takes another.
    static constexpr size_t kSharedRoom = 64;

    void Step(float dt) override;
    /// The project's friction rule for a touching contact, before Box2D solves it: a side (a wall, a
    /// ledge's end) is friction-free, what is stood on keeps its grip.
    static void ApplySideFriction(b2Contact& contact);
    /// Restores the project's collision matrix: a switch made in one level does not outlive it.
    void SceneLoaded() override;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    /// The collision matrix, starting as the project's (assets/layers.json); a pair switched off also silences
    /// triggers and ends contacts that already exist (they end, with an end report, in the next step).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    /// Replaces the whole matrix, refiltering the layers whose pairs changed.
    void SetLayerMatrix(const LayerMatrix& matrix);
    const LayerMatrix& LayerCollisions() const { return matrix_; }

    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hitTriggers);
    /// Whether the ray hits a solid collider of the mask. A hit is remembered; while the same ray is cast
    /// and the collider it hit is still of the mask and its fixtures were neither rebuilt nor moved, the
    /// answer is yes without a cast (what else came or moved can only add hits). With the debug view
    /// recording rays, every ray is cast.
    bool Hits(RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    /// Whether the memo alone says the ray still hits: Hits without the cast, and without touching the
    /// memo when it cannot tell (never with rays recorded).
    bool Remembers(const RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    /// The first collider of the mask containing the point, or nullptr.
    Collider* OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers);
    /// Grows the rectangle (lower, upper) over everything a Raycast of this ray looks at, its start's
    /// point test included; false when the ray is beyond what can be bounded.
    bool ReachOf(Vec2 origin, Vec2 direction, float distance, Vec2& lower, Vec2& upper) const;
    /// Whether no solid collider of the mask reaches into the rectangle (by its broad-phase box): then
    /// every ray and point test inside it finds nothing. Never with rays recorded (each is cast and drawn).
    bool NothingIn(Vec2 lower, Vec2 upper, LayerMask mask);
    /// Writes the memo as Hits writes it after a cast that found nothing.
    static void RememberMiss(RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask);

    /// Debug view: shapes of every collider, rays cast since the last ClearDebugRays, touching contact points.
    void DebugShapes(std::vector<DebugShape>& out) const;
    const std::vector<DebugRay>& DebugRays() const { return debugRays_; }
    void ClearDebugRays() { debugRays_.clear(); }
    void DebugContactPoints(std::vector<Vec2>& out) const;
    /// Rays are recorded only while the debug view wants them.
    void SetRecordRays(bool record) { recordRays_ = record; }

    b2World& Native() { return *world_; }

    // ---- called by the components ----
    void AddBody(Body* body);
    void RemoveBody(Body* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void RebuildCollider(Collider* collider);
    /// A body's mass or type changed: its colliders' mass data is refreshed.
    void ApplyMass(Body* body);
    /// Something may have woken the body (a velocity, a force, a new type): its pose is read after the next step.
    void MayWake(Body* body);
    /// Body::Park and the WakeUp that ends it.
    void Park(Body* body);
    void Unpark(Body* body);

    /// Test aid: after every step, compares what the step looked at with a walk over every body and collider;
    /// each body or collider that the walk would have handled but the step skipped counts as a miss.
    void SetCheckTracking(bool check) { checkTracking_ = check; }
    uint64_t TrackingMisses() const { return trackingMisses_; }

  private:
    /// Grows Box2D's broad-phase buffers at creation, so that a crowded step later allocates nothing.
    void PrimeBroadPhase();
    /// Grows Box2D's proxy tree to twice the proxies it holds, when they pass half its primed room.
    void PrimeTree();
    /// Makes and drops a far-off body of `shapes` boxes touching nothing, stepped once or not.
    void Crowd(int shapes, bool step);
    int32_t treeRoom_ = 0;  ///< proxies the tree was last primed to hold
    bool Remembered(const RayMemo& memo, Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    enum class EventKind { Begin, End };
    struct Side {
        Collider* collider = nullptr;
        ObjectHandle object;              ///< the collider's object
        GameObject* bodyOwner = nullptr;  ///< the object carrying the body; valid while bodyOwnerHandle is alive
        ObjectHandle bodyOwnerHandle;
    };
    static constexpr int kTrackedContacts = 4;
    struct Pair {
        Side a, b;
        int fixtureContacts = 0;
        /// The touching fixture contacts, latest begun last; beyond the first few, stays search the body's list.
        b2Contact* touching[kTrackedContacts] = {};
        int tracked = 0;
        /// Which sides have a stay handler (bit 0: a, bit 1: b), as of the world's component revision.
        uint8_t staying = 0;
        uint64_t stayingRevision = ~0ull;
        bool sensor = false;
        bool fresh = true;  ///< began in the current step: no stay yet
        bool dead = false;
        bool held = false;  ///< a side's body is parked: no fixture touches, yet the pair neither stays nor ends
    };
    struct Event {
        EventKind kind = EventKind::Begin;
        Side a, b;
        bool sensor = false;
        Vec2 point;
        Vec2 normal;  ///< from a towards b
    };
    class Listener;
    class Filter;
    friend class Listener;
    friend class Filter;

    /// The body's Box2D body, from its fields and its object's pose.
    void MakeBody(Body* b, float angularVelocity);
    void JoinPending();
    void Attach(Collider* c);
    /// The shared static body of the stretch of level around x, made when first wanted.
    b2Body* SharedBodyAt(float x);
    /// Drops shared bodies that nothing sits on any more.
    void DropEmptySharedBodies();
    /// Gives a collider on a shared body that code moved a static body of its own, where it now stands;
    /// what it touched stays touched (see limbo_).
    void MoveAlone(Collider* c);
    /// Ends the pairs that a MoveAlone or an Unpark left untouched by the step that followed.
    void SettleLimbo();
    /// Ends the held pairs of a collider leaving for good, as Box2D ends a live fixture's contacts.
    void EndHeld(const Collider* c);
    void EndPair(Pair& p);
    void Detach(Collider* c, bool keepPending);
    void BuildFixtures(Collider* c, b2Body* body, GameObject* bodyObject);
    void DestroyFixtures(Collider* c);
    /// The body moved: remembered hits on its colliders are cast again.
    static void TouchBody(const Body* b);
    void CollectMoved();
    void CollectTree(GameObject* o);
    void ListMoved(Collider* c);
    void PushTransforms();
    void PullTransforms();
    void ListAwakeNeighbours(const Body* b, bool allContacts);
    template <class T, class Picked>
    static void InListOrder(std::vector<T*>& picked, const std::vector<T*>& all, Picked isPicked);
    /// Whether every collider riding the body sits on the body's own object.
    static bool RidersAtHome(const Body* b);
    void CheckColliders();
    bool NeedsRebuild(const Collider* c) const;
    static bool StaticMoved(const Collider* c);
    static bool NeedsPush(const Body* b);
    void CheckTracking(bool beforeStep);
    bool Staying(Pair& held) const;
    void ListStayers();
    void Stay(size_t index);
    void Dispatch();
    void Deliver(EventKind kind, bool stay, const Side& self, const Side& other, bool sensor, Vec2 point, Vec2 normal);
    bool Wants(const Side& side, uint8_t bit) const;
    static void Call(GameObject* target, EventKind kind, bool stay, bool sensor, const Contact& contact);
    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
    void RefilterLayers(uint32_t layers);
    Side SideOf(Collider* c) const;
    bool FixtureMatches(b2Fixture* f, LayerMask mask, bool hitTriggers) const;
    bool PairContact(const Pair& p, Vec2& point, Vec2& normal) const;
    int FindPair(const Collider* a, const Collider* b) const;
    void IndexPair(int index);
    void ReindexPairs(size_t capacity);
    void SortBySequence(std::vector<Collider*>& list);
    void CompactLists();
    template <class T>
    static void CloseHoles(std::vector<T*>& list);
    template <class T, class Key>
    static void SortBy(std::vector<T*>& list, Key key);

    World& host_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> pending_;
    std::vector<Pair> pairs_;
    std::vector<int32_t> pairIndex_;  ///< open addressing over pairs_, -1 empty; a power of two long
    bool pairsDied_ = false;
    std::vector<Collider*> scratch_;
    std::vector<Collider*> moved_;  ///< own-body colliders that code moved, found by CheckColliders
    // What a step looks at: the bodies and colliders on, under or attached to the objects written since the last
    // step (World::MovedObjects), and the bodies that may be awake. Everything else keeps what it had, since
    // nothing it is compared with changed.
    std::vector<Body*> movedBodies_;
    std::vector<Collider*> movedColliders_;
    std::vector<Body*> awake_;  ///< bodies that may be awake, in body-list order after each pull; nullptr: removed
    uint64_t visit_ = 0;
    /// The pairs with a stay handler on a side, in pair order, as of stayersRevision_; invalid when pairs die.
    std::vector<int32_t> stayers_;
    uint64_t stayersRevision_ = ~0ull;
    size_t freshFrom_ = 0;  ///< pairs from here on began in the current step
    bool checkTracking_ = false;
    uint64_t trackingMisses_ = 0;
    uint64_t sortedHierarchy_ = ~0ull;
    bool bodyOrderStale_ = true;
    size_t bodyHoles_ = 0;      ///< removed bodies left as nullptr until the next compaction
    size_t colliderHoles_ = 0;  ///< the same for colliders
    uint64_t nextSequence_ = 1;
    struct SharedBody {
        int32_t cell = 0;  ///< which stretch of kSharedWidth units, counted from x = 0
        b2Body* body = nullptr;
        size_t colliders = 0;
    };
    std::vector<SharedBody> shared_;  ///< by cell
    /// While a collider moves alone, its fixture pairs that end are kept in limbo instead: the rebuilt
    /// fixtures touch again in the step, else the pair ends after it. Parking holds the pairs of the
    /// body's colliders (heldPairs_) until it wakes; then they wait in limbo for the next step too.
    Collider* movingAlone_ = nullptr;
    Body* parking_ = nullptr;
    struct PairKey {
        Collider* a = nullptr;
        Collider* b = nullptr;
    };
    std::vector<PairKey> limbo_;
    std::vector<PairKey> heldPairs_;
    std::vector<Event> events_;
    std::vector<Event> dispatching_;
    std::vector<DebugRay> debugRays_;
    LayerMatrix matrix_;
    LayerMatrix project_;
    bool recordRays_ = false;
    PhysicsWorld* previous_ = nullptr;
};

}  // namespace host
