// A headless world with physics and the level pool's coin and effect slots, for the level-object tests.
#pragma once

#include <memory>
#include <string>

#include "TestWorld.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/app/Application.h"
#include "host/app/Modules.h"
#include "objects/Coin.h"

namespace objects_test {

/// Pool slots as the levels number them; unused slots stay empty.
inline std::string PoolObject() {
    std::string text = R"({"name": "ObjectPools", "components": [{"type": "ObjectPools", "theObjectTemplates": [)";
    for (int i = 0; i <= 18; ++i) {
        const char* name = i == 8    ? "Coin"
                           : i == 9  ? "Coin2"
                           : i == 13 ? "BoxBreakEffect"
                           : i == 14 ? "CoinPickEffect"
                           : i == 18 ? "CoinText"
                                     : nullptr;
        if (i > 0) text.append(", ");
        if (name) {
            text.append(R"({"objectPool": ")").append(name).append(R"(", "totalObject": 2})");
        } else {
            text.append(R"({"objectPool": null, "totalObject": 0})");
        }
    }
    text.append("]}]}");
    return text;
}

/// A ground strip whose top is at y = 0, 20 units wide around x = 0.
inline std::string GroundObject(const std::string& layer = "Platform") {
    std::string text = R"({"name": "Ground", "tag": "Platform", "layer": ")";
    text.append(layer).append(R"(", "position": [0, -0.5], "components": [{"type": "BoxCollider", "size": [20, 1]}]})");
    return text;
}

class ObjectsWorld {
  public:
    ObjectsWorld() : tw(testing_support::GameAssets()) { tw.UsePhysics(); }

    /// The pool plus the given objects (JSON object texts, comma-separated).
    void Load(const std::string& objects) {
        std::string text = R"({"objects": [)";
        text.append(PoolObject()).append(", ").append(objects).append("]}");
        tw.Load(text);
    }
    void Frames(int n) { tw.Frames(n); }
    foundation::ObjectPools& Pool() { return *foundation::ObjectPools::Instance(); }

    /// A coin from slot 8 placed at `position` without a launch.
    objects::Coin* PlaceCoin(host::Vec2 position) {
        host::GameObject* o = Pool().GetPooledObject(foundation::kSlotCoinFirst, {position.x, position.y, 0.0f}, 0.0f);
        return o->GetComponent<objects::Coin>();
    }
    int ActiveIn(int slot) {
        int n = 0;
        for (host::GameObject* o : Pool().listPool[static_cast<size_t>(slot)]) n += o->ActiveInHierarchy() ? 1 : 0;
        return n;
    }

    testing_support::TestWorld tw;
};

}  // namespace objects_test
