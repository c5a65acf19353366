// What the guns ask of the hero who carries them. The guns sit on a floor below the hero, so they
// reach it only through this seam: the hero implements it and says at registration how to find it.
#pragma once

#include <optional>
#include <vector>

#include "host/scene/Ref.h"
#include "weapons/ListParamGun.h"

namespace host {
struct SoundAsset;
}  // namespace host

namespace weapons {

class GunPlay;
class ShotTarget;

class GunHolder {
  public:
    /// Alive and playing (not dying, not coming back).
    virtual bool Alive() const = 0;
    /// The gun in hand.
    virtual GunStyle HeldGun() const = 0;
    /// The gun's component in the hero's hand, or nullptr.
    virtual GunPlay* HeldGunPlay() const = 0;
    /// -1 when the hero faces left, else 1.
    virtual float FacingSign() const = 0;
    /// The hero's run speed while it moves sideways, which its bullets add to theirs.
    virtual std::optional<float> RunBoost() const = 0;
    /// A bullet struck something that takes damage.
    virtual void PlayHit() = 0;
    /// A bullet broke a box.
    virtual void PlayBreakBox() = 0;
    /// A shot's sound on the hero's own source.
    virtual void PlayShot(const host::SoundAsset* sound) = 0;
    /// The level's live enemies the hero knows of, in the order they joined: the chaining bolt walks them.
    virtual const std::vector<host::Ref<ShotTarget>>& ListEnemy() const = 0;

    /// How the hero is found; empty until the hero's folder registers.
    static inline GunHolder* (*find)() = nullptr;
    /// The scene's hero, or nullptr when it has none.
    static GunHolder* Find() { return find ? find() : nullptr; }

  protected:
    ~GunHolder() = default;
};

}  // namespace weapons
