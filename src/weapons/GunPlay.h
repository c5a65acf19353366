// The player's gun: each physics step it drives the arm pose and, while the trigger is held, fires the held gun kind.
#pragma once

#include <vector>

#include "host/scene/Animator.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "weapons/FlameHeat.h"

namespace host {
struct SoundAsset;
}

namespace weapons {

class GunPlay final : public host::Component {
  public:
    /// Shot interval of the current gun at its owned level, seconds; refreshed at every firing attempt.
    float timeToFire = 0.0f;
    /// One gun pick-up per gun kind, handed to that kind's firing operation. Scene data; five entries.
    std::vector<host::Ref<host::GameObject>> theItemGun;
    /// The arm whose animation controller takes the pose triggers. Scene data.
    host::Ref<host::GameObject> Arm;
    /// The trigger is held; written by the player's controls.
    bool isFiring = false;
    /// Level time of the last shot, seconds; shared by all gun kinds.
    float lastFireTime = 0.0f;
    /// Seconds since the trigger was released.
    float timeNotFiring = 0.0f;
    /// Shot sounds of gun kinds 1 to 5. Scene data.
    const host::SoundAsset* audiobullet1 = nullptr;
    const host::SoundAsset* audiobullet2 = nullptr;
    const host::SoundAsset* audiobullet3 = nullptr;
    const host::SoundAsset* audiobullet4 = nullptr;
    const host::SoundAsset* audiobullet5 = nullptr;

    /// What the flame burnt lately: each target burns once per FlameHeat::kBurnSeconds.
    FlameHeat flameHeat;

    /// The arm goes back to its idle pose after the trigger has been released this long, seconds.
    static constexpr float kArmRestDelay = 0.1f;

    static void Describe(host::Describer<GunPlay>& d);
    void OnStart() override;
    void OnPhysicsStep() override;

    /// One firing attempt of gun kind 1 … 5; the pick-up is handed over but not used.
    void Fire1(const host::Ref<host::GameObject>& theItemGun);
    void Fire2(const host::Ref<host::GameObject>& theItemGun);
    void Fire3(const host::Ref<host::GameObject>& theItemGun);
    void Fire4(const host::Ref<host::GameObject>& theItemGun);
    void Fire5(const host::Ref<host::GameObject>& theItemGun);

  private:
    /// Steps 1 to 4 of every attempt: the interval test, the sound and the clock. True when a shot leaves.
    bool TryShot(int kind, const host::SoundAsset* sound);
    /// +1 while the player faces right (or its scale is zero), −1 while it faces left.
    float FacingSign() const;
    void SetArmTrigger(std::string_view name);

    host::Ref<host::Animator> armAnimator_;
    /// A scene without a pool fires nothing; it is said once, not in every step of a held trigger.
    bool reportedNoPool_ = false;
};

}  // namespace weapons
