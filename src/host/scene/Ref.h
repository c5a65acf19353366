// Weak references to scene objects and components. A reference to something
// destroyed compares as absent; it never dangles.
#pragma once

#include <type_traits>
#include <vector>

#include "host/core/Handle.h"

namespace host {

class GameObject;
class Component;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}           // NOLINT: lets `ref = nullptr` read naturally
    Ref(T* target) { Set(target); }  // NOLINT: taking a live pointer is the usual way to fill a reference

    /// The target, or nullptr when empty or destroyed.
    T* Get() const { return handle_.Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    const ObjectHandle& Handle() const { return handle_; }

  private:
    void Set(T* target);
    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace host

#include "host/scene/GameObject.h"

namespace host {

template <class T>
void Ref<T>::Set(T* target) {
    ptr_ = target;
    if (!target) {
        handle_ = {};
    } else if constexpr (std::is_base_of_v<GameObject, T>) {
        handle_ = target->Handle();
    } else {
        handle_ = target->gameObject->Handle();
    }
}

/// Every T on the object and below it (inactive ones too when asked), in the order
/// GetComponentsInChildren gives, appended to `out` as references: a component keeps the list
/// between starts, so collecting it again allocates nothing.
template <class T>
void CollectRefsInChildren(const GameObject& object, std::vector<Ref<T>>& out, bool includeInactive) {
    if (!includeInactive && !object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const GameObject* child : object.Children()) CollectRefsInChildren(*child, out, includeInactive);
}

}  // namespace host
