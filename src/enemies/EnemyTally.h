// The level's count of killed enemies, for the run report: a small object of the scene, so it goes
// with the level and a new level starts from 0. A level carries one from its start (a scene without
// one gets it at its first kill, which allocates in the middle of play).
#pragma once

#include "host/scene/Reflection.h"

namespace enemies {

class EnemyTally final : public host::Component {
  public:
    /// Enemies killed in this level (kill-zone removals are not kills).
    int killed = 0;

    static void Describe(host::Describer<EnemyTally>& d);

    /// Counts one kill in the current scene.
    static void AddKill();
    /// The current scene's kills; 0 before the first.
    static int Killed();
};

}  // namespace enemies
