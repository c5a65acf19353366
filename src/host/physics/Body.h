// A rigid body: what moves a scene object under physics (dynamic), under code (kinematic) or never (static).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

class b2Body;

namespace host {

class Collider;

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr bool kHas = true;
    static constexpr std::array<std::string_view, 3> names{"Dynamic", "Kinematic", "Static"};
};

/// How a surface slides and bounces; Box2D mixes friction as the geometric mean and takes the larger bounciness.
struct PhysicsMaterial {
    float friction = 0.4f;    ///< Coulomb coefficient, 0 = ice
    float bounciness = 0.0f;  ///< restitution, 0 = no bounce, 1 = keeps all speed

    static void Describe(Describer<PhysicsMaterial>& d);
    bool operator==(const PhysicsMaterial&) const = default;
};

class Body final : public Component {
  public:
    // The attached-collider list has room from the start: a pooled object first switched on
    // mid-level (a coin out of a crate) then attaches its collider without touching the heap.
    Body() {
        attached_.reserve(kAttachedRoom);
        hostKind_ = kHostKind;
    }
    /// Component::HostKind of bodies.
    static constexpr uint8_t kHostKind = 1;
    /// Scene data: "bodyType", "mass", "gravityScale", "fixedRotation", "linearDrag", "angularDrag",
    /// "material", "velocity", "bullet" ("bodyType" because "type" names the component). Changing these fields after
    /// the body is in the simulation has no effect: use the setters.
    BodyType type = BodyType::Dynamic;
    float mass = 0.0f;           ///< kilograms; 0 or less: from the colliders' density and area
    float gravityScale = 1.0f;   ///< multiplies the world's gravity for this body
    bool fixedRotation = false;  ///< never turns (characters)
    float linearDrag = 0.0f;     ///< linear damping, 1/seconds
    float angularDrag = 0.05f;   ///< angular damping, 1/seconds
    PhysicsMaterial material;    ///< for the colliders that join this body and name none of their own
    Vec2 velocity;               ///< starting velocity, units per second
    bool bullet = false;         ///< continuous collision against other moving bodies (fast shots)

    static void Describe(Describer<Body>& d);

    /// Units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// A force in newtons acting through the centre of mass for the next physics step only:
    /// the velocity changes by force × step ÷ mass.
    void AddForce(Vec2 force);
    /// Kilograms (0 for kinematic and static bodies).
    float Mass() const;
    void SetMass(float kilograms);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    void SetType(BodyType bodyType);
    void SetFixedRotation(bool fixed);
    void SetLinearDrag(float drag);
    bool IsAwake() const;
    void WakeUp();
    /// Puts a dynamic body to sleep at once: it stops, and stays where it is until woken or touched.
    void Sleep();
    /// Takes the body and the colliders riding it out of the simulation while its thing rests far from
    /// everything: Box2D no longer looks at it at all (a sleeping body it still walks every step), nothing
    /// touches it, rays and point tests pass it by. Its velocity is kept, and what its colliders touched
    /// is neither ended nor stayed. WakeUp brings it back where its object stands then: what its colliders
    /// touch again in the next step carries on unreported, what they no longer touch ends after it.
    void Park();
    bool Parked() const { return parked_; }

    /// The Box2D body while the component is in a simulation, else nullptr.
    b2Body* Native() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    static constexpr size_t kAttachedRoom = 4;
    /// Box2D may have woken the body: the simulation reads its pose after the next step.
    void Woken();
    b2Body* body_ = nullptr;
    uint64_t writtenRevision_ = 0;     ///< the object's transform revision right after physics last wrote or read it
    Vec3 writtenPosition_;             ///< the object's world position at that moment
    float writtenRotation_ = 0.0f;     ///< degrees, at that moment
    int depth_ = 0;                    ///< parents above the object, for writing poses parents first
    size_t slot_ = 0;                  ///< index in the simulation's body list
    std::vector<Collider*> attached_;  ///< colliders whose fixtures sit on this body
    uint64_t visit_ = 0;               ///< the simulation's walk that last listed it as moved
    size_t awakeSlot_ = 0;             ///< index in the simulation's list of bodies that may be awake
    bool awakeAtPull_ = false;         ///< awake when physics last wrote the pose back
    bool mayBeAwake_ = false;          ///< on that list
    bool registered_ = false;
    bool parked_ = false;
    float parkedAngularVelocity_ = 0.0f;  ///< radians per second, when parked
    float parkedMass_ = 0.0f;             ///< kilograms, when parked
};

}  // namespace host
