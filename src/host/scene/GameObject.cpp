// Transform arithmetic and hierarchy helpers of scene objects.
#include "host/scene/GameObject.h"

#include <typeindex>

#include "host/scene/Reflection.h"
#include "host/scene/World.h"

namespace host {

// Local position, rotation and scale are the stored transform, and world values are worked out
// from them by recursing through the parents on each read. Writes to the layer or transform put
// the object on its world's moved list through NoteMoved; the world-space setters also bump the
// revision. Activation, reparenting and component attachment are handed to World, so those calls
// need world_ to be set.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    world_->SetActive(World::Key{}, this, active);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    world_->SetParent(World::Key{}, this, parent, keepWorld);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

// Each step takes the first child with a matching name and never backtracks: with two children
// "a", "a/b" fails if only the second has a "b". An empty path gives this object, and a trailing
// slash is ignored.
GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    NoteMoved();
}

// Writing the local fields leaves the revision alone (it counts SetPosition, SetRotation and reparenting);
// physics still sees the new pose, since it compares poses too. An unchanged value changes nothing physics
// compares, so it is not listed; it is still stored, since -0 and 0 compare equal and a sign may be read.
void GameObject::SetLocalPosition(Vec3 position) {
    bool same = localPosition_ == position;
    localPosition_ = position;
    if (!same) NoteMoved();
}

void GameObject::SetLocalRotation(float degrees) {
    bool same = localRotation_ == degrees;
    localRotation_ = degrees;
    if (!same) NoteMoved();
}

void GameObject::SetLocalScale(Vec2 scale) {
    bool same = localScale_ == scale;
    localScale_ = scale;
    if (!same) NoteMoved();
}

void GameObject::ListMoved() {
    // Without a world nothing is listed and movedIndex_ stays negative, so a later change tries
    // again.
    if (world_) world_->ListMoved(World::Key{}, this);
}

Component* GameObject::Hold(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject = this;
    // typeid on the reference gives the most derived type, so a component held through its base
    // still finds its own entry.
    if (!c.type_) c.type_ = TypeInfo::Find(std::type_index(typeid(c)));
    contactHandlers_ |= c.ContactHandlers();
    components_.push_back(std::move(component));
    return &c;
}

Vec3 GameObject::ParentedPosition() const {
    Vec3 p = parent_->Position();
    Vec2 s = parent_->LossyScale();
    // Scale is applied before rotation; SetPosition undoes the two in reverse order.
    Vec2 offset = Rotate({localPosition_.x * s.x, localPosition_.y * s.y}, parent_->Rotation());
    return {p.x + offset.x, p.y + offset.y, p.z + localPosition_.z};
}

void GameObject::SetPosition(Vec3 position) {
    if (!parent_) {
        localPosition_ = position;
    } else {
        Vec3 p = parent_->Position();
        Vec2 s = parent_->LossyScale();
        Vec2 local = Rotate({position.x - p.x, position.y - p.y}, -parent_->Rotation());
        // With the parent at (10, 0), turned 90 degrees and scaled by 2, world (10, 4) is offset
        // (0, 4), turned back to (4, 0), stored as (2, 0). An axis the parent scales to zero has
        // no inverse and is stored as 0.
        localPosition_ = {s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f, position.z - p.z};
    }
    // Runs even for an unchanged position, so the revision counts every call.
    TouchTransform();
}

void GameObject::SetRotation(float degrees) {
    // The difference is not wrapped: 30 under a parent at 90 stores -60.
    localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees;
    TouchTransform();
}

Vec2 GameObject::ParentedScale() const {
    Vec2 s = parent_->LossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y};
}

GameObject::Pose GameObject::ParentedPose() const {
    // ParentedPosition, ParentedScale and Rotation's sums, with the parent's pose walked once.
    Pose p = parent_->WorldPose();
    // Keep these sums in step with the separate getters, including operand order, or the results
    // stop matching to the bit.
    Vec2 offset = Rotate({localPosition_.x * p.scale.x, localPosition_.y * p.scale.y}, p.rotation);
    return {{p.position.x + offset.x, p.position.y + offset.y, p.position.z + localPosition_.z},
            p.rotation + localRotation_,
            {p.scale.x * localScale_.x, p.scale.y * localScale_.y}};
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
    Vec2 s = LossyScale();
    return Position2() + Rotate({local.x * s.x, local.y * s.y}, Rotation());
}

Vec2 GameObject::Right() const {
    Vec2 r = Rotate({1.0f, 0.0f}, Rotation());
    // The sign is that of the whole chain's product, so a mirrored child of a mirrored parent is
    // not flipped.
    return LossyScale().x < 0.0f ? -r : r;
}

void AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
    object->world_->AttachComponent(World::Key{}, object, std::move(component));
}

}  // namespace host
