// The level's checkpoint marker: it hangs above the path, drops when the player comes
// near, and once it stands on the ground the level's checkpoint key holds 1, so the
// next start from the map may put the player here.
#pragma once

#include <array>
#include <string>

#include "foundation/Singleton.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Animator.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class AudioSource;
struct SoundAsset;
}  // namespace host

namespace level {

class SavePosition final : public foundation::Singleton<SavePosition> {
  public:
    /// Horizontal distance from the player within which the marker drops, units.
    static constexpr float kReach = 2.0f;
    /// Length of the ground probe, units.
    static constexpr float kProbe = 0.1f;

    SavePosition();

    /// Falling speed, units per second; fixed, not scene data.
    float speed = 0.0f;
    /// The marker's foot, where the ground probe starts. Scene data.
    host::Ref<host::GameObject> theTranform;
    /// Name of this level's checkpoint key in the settings store; the level's map button names
    /// the same key. Scene data.
    std::string checkPositionGenerator;
    /// Played once when the marker first lands in this run. Scene data, may be absent.
    const host::SoundAsset* audioSave = nullptr;

    static void Describe(host::Describer<SavePosition>& d);
    void CheckData(host::DataCheck& check) const;

    void OnStart() override;
    void OnPhysicsStep() override;

    /// One short ray straight down from the foot against "Platform".
    bool checkGround();
    /// The settings store says this level starts at the checkpoint (an absent key reads as 0).
    bool StartsHere() const;

  private:
    /// Shows the raised flag and rings once, the first time the marker stands in this run.
    void ShowSaved();

    host::Ref<host::Animator> theAnimator_;
    host::Ref<host::AudioSource> audioSource_;
    bool saved_ = false;
    std::array<host::RayMemo, 1> groundProbe_;  ///< the ground it rests on, asked twice a step
};

}  // namespace level
