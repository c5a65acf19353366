// A gun pick-up: it drops where a pet or a box let it go, rests on the first platform below, and
// gives the player its gun when touched (the player's trigger handler does the giving).
#pragma once

#include <vector>

#include "host/physics/Body.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "weapons/ListParamGun.h"

namespace host {
struct SpriteAsset;
}

namespace weapons {

class ItemGun final : public host::Component {
  public:
    /// The gun picture the player's arm shows after the pick-up.
    const host::SpriteAsset* theSprite = nullptr;
    /// The gun kind it gives.
    GunStyle theGunStyle = GunStyle::Gun1;
    /// The probe origins (the pick-up's feet).
    std::vector<host::Ref<host::GameObject>> positionGrounds;
    /// Length of the downward ground probes, units.
    float distance = 0.1f;
    /// The pick-up's own body, found at start.
    host::Ref<host::Body> theBody2D;

    // The probe memos have room from the start: a pick-up dropped mid-level starts without
    // touching the heap.
    ItemGun() { probes_.reserve(kProbeRoom); }

    static void Describe(host::Describer<ItemGun>& d);

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(const host::Contact& contact) override;

    /// A probe reaches a "Platform" collider within `distance` below it; never while rising.
    bool CheckIsGround() const;

  private:
    static constexpr size_t kProbeRoom = 4;
    mutable std::vector<host::RayMemo> probes_;  ///< one per ground probe
};

}  // namespace weapons

namespace host {

template <>
struct EnumNames<weapons::GunStyle> {
    static constexpr bool kHas = true;
    static constexpr std::array<std::string_view, 6> names{"Gun1", "Gun2", "Gun3", "Gun4", "Gun5", "Health"};
};

}  // namespace host
