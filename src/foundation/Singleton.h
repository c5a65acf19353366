// The base of components of which a scene holds one, found lazily, and the
// persistent form that survives scene loads and destroys later copies of itself.
#pragma once

#include "host/scene/GameObject.h"
#include "host/scene/Ref.h"
#include "host/scene/World.h"

namespace foundation {

template <class T>
class Singleton : public host::Component {
  public:
    /// The registered instance; when it is empty or destroyed, the first active object carrying T
    /// (nullptr when there is none). Never creates anything.
    static T* Instance() {
        if (!instance) instance = host::World::Current().FindFirstActive<T>();
        return instance.Get();
    }

  protected:
    static inline host::Ref<T> instance;
};

template <class T>
class PersistentSingleton : public Singleton<T> {
  protected:
    /// Call from OnCreate. The first copy registers and survives every later scene load;
    /// a copy that arrives with a later load destroys its own object and returns false.
    bool RegisterPersistent() {
        if (!Singleton<T>::instance) {
            Singleton<T>::instance = static_cast<T*>(this);
            host::World::Current().SurviveLoads(this->gameObject);
            return true;
        }
        if (Singleton<T>::instance.Get() == static_cast<T*>(this)) return true;
        host::World::Current().Destroy(this->gameObject);
        return false;
    }
};

}  // namespace foundation
