// A general event hub kept in the code base for tools and future features; no
// game component uses it. Listeners are (object, member) pairs, so the same pair
// can be removed again.
#pragma once

#include <any>
#include <map>
#include <vector>

#include "host/scene/Reflection.h"

namespace foundation {

enum class EventID { None = 0 };

/// A listener: a target and a function taking the target and the untyped parameter.
struct EventCallback {
    void* target = nullptr;
    void (*function)(void* target, const std::any& param) = nullptr;
    bool operator==(const EventCallback&) const = default;

    template <class T, void (T::*Method)(const std::any&)>
    static EventCallback Bind(T* target) {
        return {target, [](void* t, const std::any& p) { (static_cast<T*>(t)->*Method)(p); }};
    }
};

class EventDispatcher final : public host::Component {
  public:
    static void Describe(host::Describer<EventDispatcher>& d);

    /// The registered dispatcher; creates "Singleton - EventDispatcher" when none exists.
    static EventDispatcher* Instance();
    static bool HasInstance();

    void OnCreate() override;
    void OnDestroy() override;

    void RegisterListener(EventID eventID, EventCallback callback);
    void RemoveListener(EventID eventID, EventCallback callback);
    void PostEvent(EventID eventID, const std::any& param = {});
    void ClearAllListener();
    size_t ListenerCount(EventID eventID) const;

  private:
    static inline host::Ref<EventDispatcher> s_instance;
    std::map<EventID, std::vector<EventCallback>> _listeners;
};

/// Shorthands for a component to use the dispatcher: the component names who is listening or
/// posting, and the call goes to the dispatcher's Instance.
struct EventDispatcherExtension {
    static void RegisterListener(host::Component* listener, EventID eventID, EventCallback callback) {
        (void)listener;
        EventDispatcher::Instance()->RegisterListener(eventID, callback);
    }
    static void PostEvent(host::Component* listener, EventID eventID, const std::any& param) {
        (void)listener;
        EventDispatcher::Instance()->PostEvent(eventID, param);
    }
    static void PostEvent(host::Component* sender, EventID eventID) {
        (void)sender;
        EventDispatcher::Instance()->PostEvent(eventID, {});
    }
};

}  // namespace foundation
