// Pool building and taking.
#include "foundation/ObjectPools.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/scene/SceneData.h"

namespace foundation {

void ObjectTemplates::Describe(host::Describer<ObjectTemplates>& d) {
    d.Field("objectPool", &ObjectTemplates::objectPool);
    // Every pooled object is built at the start of the level, and the slot may grow to twice this.
    d.Field("totalObject", &ObjectTemplates::totalObject).Range(0, kMaxPooled);
}

void ObjectPools::Describe(host::Describer<ObjectPools>& d) {
    d.Field("theObjectTemplates", &ObjectPools::theObjectTemplates);
    d.Clones(&ObjectPools::CountClones);
}

void ObjectPools::CountClones(host::CloneCount& count) const {
    int budget = kMaxPooledTotal;
    for (const ObjectTemplates& slot : theObjectTemplates) {
        int size = std::clamp(slot.totalObject, 0, std::min(kMaxPooled, budget));
        budget -= size;
        // A slot grows when play outruns it (a burst of enemy fire): the campaign's bot runs the enemies'
        // shot slots up to half again their size, so there is room for that and a little more.
        count.Add(slot.objectPool, static_cast<size_t>(size + std::max(4, size / 2 + 2)));
    }
}

void ObjectPools::OnStart() {
    Build();
}

void ObjectPools::Build() {
    // Another component's start may ask for an object before ours has run.
    if (built_) return;
    built_ = true;
    host::World& world = host::World::Current();
    listPool.assign(theObjectTemplates.size(), {});
    int budget = kMaxPooledTotal;
    for (size_t i = 0; i < theObjectTemplates.size(); ++i) {
        const ObjectTemplates& slot = theObjectTemplates[i];
        if (!slot.objectPool) continue;
        int count = std::clamp(slot.totalObject, 0, std::min(kMaxPooled, budget));
        if (count < slot.totalObject)
            host::Log::Write("ObjectPools: slot " + std::to_string(i) + " builds " + std::to_string(count) + " of " +
                             std::to_string(slot.totalObject) + " (at most " + std::to_string(kMaxPooledTotal) +
                             " pooled objects in all)");
        budget -= count;
        listPool[i].reserve(static_cast<size_t>(count) * 2 + 4);
        for (int n = 0; n < count; ++n) {
            host::GameObject* clone = world.Instantiate(slot.objectPool, {0.0f, 0.0f, 0.0f}, 0.0f);
            if (!clone) break;  // reported by the world; the slot grows on demand if it ever can
            clone->SetActive(false);
            clone->SetParent(gameObject);
            listPool[i].push_back(clone);
        }
    }
}

host::GameObject* ObjectPools::GetPooledObject(int index, host::Vec3 position, float rotation) {
    Build();
    if (index < 0 || static_cast<size_t>(index) >= listPool.size()) {
        host::Log::Write("ObjectPools: no slot " + std::to_string(index) + " (the pool has " +
                         std::to_string(listPool.size()) + ")");
        return nullptr;
    }
    auto& list = listPool[static_cast<size_t>(index)];
    for (host::GameObject* o : list) {
        if (!o->ActiveInHierarchy()) {
            o->SetActive(true);
            o->SetPosition(position);
            o->SetRotation(rotation);
            return o;
        }
    }
    const host::Template* source = theObjectTemplates[static_cast<size_t>(index)].objectPool;
    if (!source) {
        host::Log::Write("ObjectPools: slot " + std::to_string(index) + " has no template");
        return nullptr;
    }
    host::GameObject* clone = host::World::Current().Instantiate(source, position, rotation, gameObject);
    if (clone) list.push_back(clone);
    return clone;
}

const std::vector<host::GameObject*>& ObjectPools::Slot(int index) const {
    static const std::vector<host::GameObject*> none;
    if (index < 0 || static_cast<size_t>(index) >= listPool.size()) return none;
    return listPool[static_cast<size_t>(index)];
}

void ObjectPools::Deactivate(host::GameObject* oj) {
    oj->SetActive(false);
}

RIVET_COMPONENT(ObjectPools)

}  // namespace foundation
