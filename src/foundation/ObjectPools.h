// The level's object pool: bullets, coins, effects and floating texts are cloned
// when the level starts and reused; an object is free while it is inactive.
#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "host/scene/Reflection.h"

namespace host {
class Template;
}

namespace foundation {

/// One slot of the pool's configuration; its position in the list is the slot number.
/// Clones one slot may make at the start of a level, and all slots of a pool together.
constexpr int kMaxPooled = 1000;
constexpr int kMaxPooledTotal = 5000;

struct ObjectTemplates {
    const host::Template* objectPool = nullptr;  ///< what the slot clones
    int totalObject = 0;                         ///< clones made when the level starts

    static void Describe(host::Describer<ObjectTemplates>& d);
};

class ObjectPools final : public Singleton<ObjectPools> {
  public:
    std::vector<ObjectTemplates> theObjectTemplates;
    /// Every clone of slot i, in order of creation; a slot only grows.
    std::vector<std::vector<host::GameObject*>> listPool;

    static void Describe(host::Describer<ObjectPools>& d);
    /// Each slot's objects and room for it to grow, so that a scene load can prepare them.
    void CountClones(host::CloneCount& count) const;
    void OnStart() override;

    /// The first free object of the slot, switched on and placed; a new clone when all are in use.
    /// nullptr (with a log line) for a slot number outside the configuration.
    host::GameObject* GetPooledObject(int index, host::Vec3 position, float rotation);
    /// Every clone of one slot so far; empty for a slot number outside the configuration (a
    /// scene may configure fewer slots than the game asks for).
    const std::vector<host::GameObject*>& Slot(int index) const;
    /// Returning an object to the pool is clearing its active flag.
    void Deactivate(host::GameObject* oj);

  private:
    void Build();
    bool built_ = false;
};

}  // namespace foundation
