// The base of the collision shapes: solid or trigger, an offset, and the body it joins.
#pragma once

#include <vector>

#include "host/core/Handle.h"
#include "host/core/Math.h"
#include "host/physics/Body.h"
#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace host {

/// Maps a collider's local points into its body's frame while the collider builds its shapes.
class ShapeBuilder {
  public:
    virtual ~ShapeBuilder() = default;
    /// A point of the collider's own frame (offset not yet added), in the body's frame.
    virtual b2Vec2 Point(Vec2 local) const = 0;
    /// The collider object's scale relative to the world (negative x: mirrored).
    virtual Vec2 Scale() const = 0;
    /// Adds one shape; Box2D copies it.
    virtual void Add(const b2Shape& shape) = 0;
    /// Adds a convex polygon, unless it is too small or too thin for Box2D to hold (a scale
    /// of 0, points on one line, far-off points): Box2D would abort the game on those, so
    /// the shape is left out. False when left out.
    bool AddPolygon(const b2Vec2* points, int count);
};

class Collider : public Component {
  public:
    /// Scene data shared by every shape: "isTrigger", "offset", "density", "material".
    bool isTrigger = false;  ///< overlaps are reported but nothing is pushed
    Vec2 offset;             ///< shape centre in the object's frame, units
    float density = 1.0f;    ///< kilograms per square unit, for bodies without a set mass
    /// Negative friction or bounciness: the body's material (or the default one for a static collider).
    PhysicsMaterial material{-1.0f, -1.0f};

    template <class T>
    static void DescribeBase(Describer<T>& d) {
        d.Field("isTrigger", &T::isTrigger);
        d.Field("offset", &T::offset);
        d.Field("density", &T::density);
        d.Field("material", &T::material);
    }

    /// The Body this collider moves with, or nullptr when it sits on a static body (its own, or one
    /// shared with the unmoving colliders near it).
    Body* AttachedBody() const;
    /// Whether a world point lies inside (edges and chains contain nothing).
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Rebuilds the shapes after code changed the size fields.
    void Refresh();
    void SetTrigger(bool trigger);

    /// Describes the shapes in the collider's frame; offset and scale are applied by the builder.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Whether mirroring the object along these axes leaves the shapes unchanged, so a facing flip needs no rebuild.
    virtual bool MirrorSymmetric(bool flipX, bool flipY) const {
        return (!flipX || offset.x == 0.0f) && (!flipY || offset.y == 0.0f);
    }

  public:
    // The fixture list has room from the start: a pooled object first switched on mid-level
    // (a coin out of a crate) then builds its shapes without touching the heap.
    Collider() {
        fixtures_.reserve(kFixtureRoom);
        hostKind_ = kHostKind;
    }
    /// Component::HostKind of colliders.
    static constexpr uint8_t kHostKind = 2;

  private:
    friend class PhysicsWorld;
    static constexpr size_t kFixtureRoom = 4;
    std::vector<b2Fixture*> fixtures_;
    Body* attachedBody_ = nullptr;     ///< the component, or nullptr for an own static body
    GameObject* bodyOwner_ = nullptr;  ///< the object whose body carries the fixtures
    ObjectHandle bodyOwnerHandle_;
    /// The static body of its own, for a collider without a Body that code has moved.
    b2Body* ownBody_ = nullptr;
    /// The static body shared with the colliders near it, for a collider without a Body that has never moved.
    b2Body* sharedBody_ = nullptr;
    bool movesAlone_ = false;  ///< moved by code once: from then on on a static body of its own
    // The pose the collider's static body (own or shared) was built or last moved for.
    uint64_t ownWrittenRevision_ = 0;
    Vec3 ownWrittenPosition_;
    float ownWrittenRotation_ = 0.0f;
    uint64_t sequence_ = 0;       ///< registration order, so that batches of rebuilds keep it
    uint64_t shapeRevision_ = 0;  ///< bumped when the fixtures are made, removed or moved
    uint64_t visit_ = 0;          ///< the simulation's walk that last listed it as moved
    size_t slot_ = 0;             ///< index in the simulation's collider list
    int builtLayer_ = -1;
    Vec2 builtScale_{1.0f, 1.0f};
    Vec2 builtRelativePosition_;
    float builtRelativeRotation_ = 0.0f;
    bool registered_ = false;
    bool pending_ = false;  ///< waits to be joined to a body before the next step or query
};

}  // namespace host
