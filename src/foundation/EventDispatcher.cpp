// Event hub bookkeeping.
#include "foundation/EventDispatcher.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace foundation {

// Keeps a list of callbacks per event, in order of registration, and calls them one after another
// inside PostEvent. The hub is itself a scene component: Instance creates it on demand, and
// OnCreate and OnDestroy keep the shared reference on one live object.
void EventDispatcher::Describe(host::Describer<EventDispatcher>&) {}

EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance) {
        host::GameObject* o = host::World::Current().CreateObject("Singleton - EventDispatcher");
        s_instance = o->AddComponent<EventDispatcher>();
    }
    return s_instance.Get();
}

bool EventDispatcher::HasInstance() {
    return static_cast<bool>(s_instance);
}

void EventDispatcher::OnCreate() {
    if (s_instance && s_instance.Get() != this) {
        host::World::Current().Destroy(gameObject);
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy() {
    // A duplicate destroyed by OnCreate must not clear the reference to the registered hub.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
    // Duplicates are kept: a pair registered twice is called twice per post and needs two
    // removals.
    _listeners[eventID].push_back(callback);
}

void EventDispatcher::RemoveListener(EventID eventID, EventCallback callback) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    // Like removing from a combined delegate: the last matching registration goes.
    auto last = std::find(list.rbegin(), list.rend(), callback);
    // A reverse iterator's base() lies one past its element, hence the step: for a match at index
    // 2, base() is 3 and next(last).base() is 2.
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // A listener may register or remove others while the event runs: walk a copy.
    std::vector<EventCallback> calls = it->second;
    // A listener removed during this post is still called from the copy, so its target must
    // outlive the loop.
    for (const EventCallback& c : calls) c.function(c.target, param);
}

void EventDispatcher::ClearAllListener() {
    _listeners.clear();
}

size_t EventDispatcher::ListenerCount(EventID eventID) const {
    auto it = _listeners.find(eventID);
    return it == _listeners.end() ? 0 : it->second.size();
}

RIVET_COMPONENT(EventDispatcher)

}  // namespace foundation
