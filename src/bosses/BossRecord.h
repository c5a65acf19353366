// The level's boss for the run report: a small object of the scene, made when a boss starts, so the
// report still names the boss after it fell, and a new level starts without one.
#pragma once

#include <string>

#include "host/scene/Component.h"
#include "host/scene/Ref.h"

namespace bosses {

class BossManager;

class BossRecord final : public host::Component {
  public:
    /// The latest boss of the level; empty once it is gone.
    host::Ref<BossManager> boss;
    std::string name;
    float maxHealth = 0.0f;
    bool defeated = false;

    /// A boss started in the current scene.
    static void Seen(BossManager& boss);
    /// That boss's health emptied.
    static void Defeated(const BossManager& boss);
    /// The current scene's record; nullptr before any boss.
    static BossRecord* Find();
};

}  // namespace bosses
