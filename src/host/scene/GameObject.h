// A scene object: name, tag, layer, active flag, transform, hierarchy and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Handle.h"
#include "host/core/Math.h"

namespace host {

class Component;
class World;

class GameObject final {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    // Layer and transform are written through setters: physics looks only at the objects they name
    // (see World::MovedObjects) instead of comparing every collider and body each step.
    /// 0..31, see Layers.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// Position relative to the parent, in world units (z orders drawing).
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    /// Rotation relative to the parent, degrees counter-clockwise.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    /// Scale relative to the parent; a negative x mirrors (the facing).
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale);

    ObjectHandle Handle() const { return handle_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Own flag and every parent's flag.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Destroyed objects stay reachable until the end of the frame but get no more handlers.
    bool IsDestroyed() const { return destroyed_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const { return children_[static_cast<size_t>(index)]; }
    /// Room for `count` children, so that parenting that many later does not touch the heap.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    /// Reparents; with keepWorld the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool keepWorld = true);
    /// A direct child by name, or nullptr.
    GameObject* FindChild(std::string_view childName) const;
    /// A descendant by "a/b/c" path, or nullptr.
    GameObject* FindPath(std::string_view path) const;
    /// The object's path from its root, "Root/Child/Leaf".
    std::string Path() const;

    Vec3 Position() const { return parent_ ? ParentedPosition() : localPosition_; }
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(Vec3{position.x, position.y, Position().z}); }
    Vec2 Position2() const { return Position().XY(); }
    float Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }
    void SetRotation(float degrees);
    Vec2 LossyScale() const { return parent_ ? ParentedScale() : localScale_; }
    /// Position, Rotation and LossyScale together (the same values to the bit), in one walk up.
    struct Pose {
        Vec3 position;
        float rotation = 0.0f;
        Vec2 scale;
    };
    Pose WorldPose() const { return parent_ ? ParentedPose() : Pose{localPosition_, localRotation_, localScale_}; }
    /// A point in this object's local frame, in world coordinates.
    Vec2 TransformPoint(Vec2 local) const;
    /// The local x axis in world space (flipped when mirrored).
    Vec2 Right() const;
    /// Bumped by SetPosition, SetRotation and reparenting of this object or one of its parents; physics uses it to
    /// teleport bodies.
    uint64_t TransformRevision() const { return parent_ ? parent_->TransformRevision() + revision_ : revision_; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// Every contact handler bit of the object's components (see ContactHandler).
    uint8_t ContactHandlers() const { return contactHandlers_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// This object first, then descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* AddComponent();

  private:
    friend class World;
    friend class SceneBuilder;
    GameObject() = default;
    void TouchTransform() {
        ++revision_;
        NoteMoved();
    }
    /// Puts the object on its world's list of moved objects, once until the list is taken.
    void NoteMoved() {
        if (movedIndex_ < 0) ListMoved();
    }
    void ListMoved();
    /// Takes `component` onto this object (its type and contact handlers noted) without listing it
    /// in the world: attaching lists it at once, a prepared clone when it is taken.
    Component* Hold(std::unique_ptr<Component> component);
    // The walks up the hierarchy; root objects (most of a level) answer inline.
    Vec3 ParentedPosition() const;
    Vec2 ParentedScale() const;
    Pose ParentedPose() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    friend void AttachComponent(GameObject*, std::unique_ptr<Component>);

    ObjectHandle handle_;
    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool surviveLoads_ = false;
    bool creating_ = false;  ///< built by the loader, handlers not yet run
    uint64_t revision_ = 0;
    int32_t movedIndex_ = -1;  ///< the object's entry in World's moved list, or -1 when not listed
    int layer_ = 0;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    uint8_t contactHandlers_ = 0;
};

}  // namespace host

#include "host/scene/Component.h"

namespace host {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace host

namespace host {

/// Adds a component made by code; the world runs its handlers as for loaded ones.
void AttachComponent(GameObject* object, std::unique_ptr<Component> component);

template <class T>
T* GameObject::AddComponent() {
    auto owned = std::make_unique<T>();
    owned->contactHandlers_ = Component::ContactHandlersOf<T>();
    owned->loopHandlers_ = Component::LoopHandlersOf<T>();
    T* raw = owned.get();
    AttachComponent(this, std::move(owned));
    return raw;
}

}  // namespace host
