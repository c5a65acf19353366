// The level's count of killed enemies, for the run report: a small object of the scene, made at the
// first kill, so it goes with the level and a new level starts from 0.
#pragma once

#include "host/scene/Component.h"

namespace enemies {

class EnemyTally final : public host::Component {
  public:
    /// Enemies killed in this level (kill-zone removals are not kills).
    int killed = 0;

    /// Counts one kill in the current scene.
    static void AddKill();
    /// The current scene's kills; 0 before the first.
    static int Killed();
};

}  // namespace enemies
