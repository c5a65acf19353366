// The base of every component, and the contract of each handler.
//
// Lifecycle, in the order the host calls it:
//  - OnCreate: once, when the object is first active in the hierarchy (at once
//    when it is created active, otherwise at its first activation). All objects
//    of the same load or clone exist and their fields are set, so references
//    may be followed; other components' OnCreate may not have run yet.
//  - OnEnable / OnDisable: each time the component becomes active and enabled,
//    and each time it stops being so (deactivation, disabling, destruction).
//  - OnStart: once, before the component's first physics step, contact or frame,
//    after every OnCreate of the same load. Find companions here.
//  - OnPhysicsStep: every physics step, before the physics engine steps.
//  - OnFrame: every frame, after the frame's physics steps.
//  - OnCollision* / OnTrigger*: after each physics step, for solid contacts and
//    trigger overlaps of this object's colliders (or of colliders on children that
//    share its body). Stay is reported every step while touching.
//  - OnLeftView: the object's renderer was in some camera's view and now is in none.
//  - OnDestroy: at the end of the frame in which the object was destroyed.
// Handlers may create, activate, deactivate and destroy objects freely; the
// host defers destruction to the end of the frame and starts new components
// before their first update.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "host/core/Handle.h"
#include "host/core/Math.h"

namespace host {

class GameObject;
class Collider;
class Routine;
struct TypeInfo;

/// What a contact or trigger handler learns about the other side.
struct Contact {
    GameObject* other = nullptr;  ///< the object carrying the touched collider
    Collider* otherCollider = nullptr;
    Collider* collider = nullptr;  ///< this side's collider
    Vec2 point;                    ///< a world point of the contact (solid contacts)
    Vec2 normal;                   ///< from this side towards the other (solid contacts)
};

using RoutineId = uint32_t;

/// The contact handlers, one bit each, so that the physics host calls only components that have them.
enum ContactHandler : uint8_t {
    kCollisionBeginHandler = 1,
    kCollisionStayHandler = 2,
    kCollisionEndHandler = 4,
    kTriggerBeginHandler = 8,
    kTriggerStayHandler = 16,
    kTriggerEndHandler = 32,
    kAllContactHandlers = 63,
};

/// The loop's per-step and per-frame handlers, one bit each, so that the loop calls only components that have them.
enum LoopHandler : uint8_t {
    kPhysicsStepHandler = 1,
    kFrameHandler = 2,
    kAllLoopHandlers = 3,
};

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The owning object; set before any handler runs and valid for the component's whole life.
    GameObject* gameObject = nullptr;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnCollisionBegin(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionEnd(const Contact&) {}
    virtual void OnTriggerBegin(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) {}
    virtual void OnTriggerEnd(const Contact&) {}
    virtual void OnLeftView() {}
    virtual void OnDestroy() {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// The object is active in the hierarchy, not destroyed, and this component is enabled.
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }
    /// Out of the loop's physics-step and frame walks until woken (World::Rest).
    bool Resting() const { return resting_; }

    /// The registered type of this component (nullptr for unregistered code-only components).
    const TypeInfo* Type() const { return type_; }

    /// The contact handlers this component's class overrides (ContactHandler bits); every one when not known.
    uint8_t ContactHandlers() const { return contactHandlers_; }
    /// The handlers a class overrides, found at compile time: naming a handler the class does not
    /// override names the base's.
    template <class T>
    static constexpr uint8_t ContactHandlersOf();
    /// The LoopHandler bits of what this component's class overrides; every one when not known.
    uint8_t LoopHandlers() const { return loopHandlers_; }
    template <class T>
    static constexpr uint8_t LoopHandlersOf();
    /// A host subsystem's mark on its own component classes (physics marks bodies and colliders), so that a
    /// walk over objects finds them without a cast; 0 for every other class.
    uint8_t HostKind() const { return hostKind_; }

    /// Runs a routine owned by this component; it runs at once up to its first wait.
    /// It stops when the object is deactivated or destroyed, or on StopRoutine.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls the operation `name` of this component after `delay` seconds of game time
    /// (and then every `repeatRate` seconds when that is positive). Cancelled by
    /// destruction or CancelInvoke; it goes on while the object is inactive.
    void Invoke(std::string_view name, float delay, float repeatRate = 0.0f);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    /// Calls operation `name` of this component at once; false when it has none by that name.
    bool CallOperation(std::string_view name);

  protected:
    /// A component built ahead of its clone (World's prepared instances) is handed to the scene: it takes
    /// again what a fresh one takes when constructed (a creation number that orders drawing or input), so
    /// that it orders as if built now. Runs before its fields are read and before any handler.
    virtual void Renumber() {}
    /// A component built ahead of its clone, after its fields were first read: room for what its handlers
    /// will fill from them (an animator's parameters), so that its clone's start allocates nothing.
    virtual void ReserveStorage() {}

    uint8_t hostKind_ = 0;

  private:
    friend class World;
    friend class GameObject;
    friend class SceneBuilder;
    template <class T>
    friend struct ComponentRegistrar;
    const TypeInfo* type_ = nullptr;
    uint8_t contactHandlers_ = kAllContactHandlers;
    uint8_t loopHandlers_ = kAllLoopHandlers;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;   ///< OnEnable ran and OnDisable has not since
    bool resting_ = false;        ///< World::Rest: its walks pass it by
    bool walked_ = true;          ///< on the world's lists of what its walks call (may be idle until settled)
    uint64_t order_ = 0;          ///< the world's listing order, which its step and frame walks keep
    uint64_t animatorOrder_ = 0;  ///< an animator's place in the world's animator walk; 0: not in it
};

template <class T>
constexpr uint8_t Component::ContactHandlersOf() {
    using Base = void (Component::*)(const Contact&);
    uint8_t bits = 0;
    if (!std::is_same_v<decltype(&T::OnCollisionBegin), Base>) bits |= kCollisionBeginHandler;
    if (!std::is_same_v<decltype(&T::OnCollisionStay), Base>) bits |= kCollisionStayHandler;
    if (!std::is_same_v<decltype(&T::OnCollisionEnd), Base>) bits |= kCollisionEndHandler;
    if (!std::is_same_v<decltype(&T::OnTriggerBegin), Base>) bits |= kTriggerBeginHandler;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), Base>) bits |= kTriggerStayHandler;
    if (!std::is_same_v<decltype(&T::OnTriggerEnd), Base>) bits |= kTriggerEndHandler;
    return bits;
}

template <class T>
constexpr uint8_t Component::LoopHandlersOf() {
    using Base = void (Component::*)();
    uint8_t bits = 0;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), Base>) bits |= kPhysicsStepHandler;
    if (!std::is_same_v<decltype(&T::OnFrame), Base>) bits |= kFrameHandler;
    return bits;
}

}  // namespace host
