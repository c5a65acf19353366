// The level's boss for the run report, kept when a boss starts, so the report still names the boss
// after it fell, and a new level starts without one.
#pragma once

#include <cstdint>
#include <string>

#include "host/scene/Ref.h"

namespace bosses {

class BossManager;

/// Kept outside the scene's objects, so that a boss coming mid-level makes nothing: it belongs to the
/// scene load during which it was written.
struct BossRecord {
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

  private:
    uint64_t sceneLoad_ = 0;  ///< the scene load it was written in (World::SceneLoadId)
};

}  // namespace bosses
