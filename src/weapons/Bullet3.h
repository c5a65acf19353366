// Gun 3's shell: flies straight and bursts into six fragments at the end of its life.
#pragma once

#include "weapons/BulletManager.h"

namespace weapons {

class Bullet3 final : public BulletManager {
  public:
    /// Fragment only: it flies against its direction.
    bool checkBackward = false;
    /// True for a fragment, false for a main shell.
    bool checkDeactivate = false;

    /// A fragment lives this many times shorter than a shell.
    static constexpr float kFragmentLifeDivisor = 1.7f;

    static void Describe(host::Describer<Bullet3>& d);
    void OnPhysicsStep() override;
    void Deactivate() override;

  private:
    void Split();
};

}  // namespace weapons
