// A pooled coin: bursts up when spawned, falls, and rests wherever its feet find a platform.
#pragma once

#include <vector>

#include "foundation/FarRest.h"
#include "foundation/PoolSlot.h"
#include "foundation/RestingLook.h"
#include "host/physics/Body.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace objects {

class Coin final : public host::Component {
  public:
    /// The two coin slots of the level's pool; a spawn picks one of them with equal chance.
    static constexpr int kFirstPoolSlot = foundation::kSlotCoinFirst;
    static constexpr int kPoolSlotEnd = foundation::kSlotCoinSecond + 1;

    /// Length of the downward ground probes, units.
    float distance = 0.1f;
    /// The probe origins (the coin's feet). Scene data.
    std::vector<host::Ref<host::GameObject>> positions;
    /// What the coin is worth when the player collects it. Scene data.
    int amountCoin = 0;
    /// Set by whoever spawns the coin: it launches at its next frame. Not scene data.
    bool checkCoinBorn = false;
    /// The coin's own body, found at start.
    host::Ref<host::Body> theBody2D;

    // The probe memos have room from the start: a pooled coin first switched on mid-level (out
    // of a crate) then starts without touching the heap.
    Coin() { probes_.reserve(kProbeRoom); }

    static void Describe(host::Describer<Coin>& d);

    /// Takes a coin from slot 8 or 9 of the level's pool at `position` and makes it launch.
    /// The coin, or nullptr when the pool could not give one.
    static Coin* Spawn(host::Vec3 position);

    void OnStart() override;
    /// A coin switched off while it rested (picked from the pool again) comes back into the walks.
    void OnEnable() override;
    void OnFrame() override;

    /// A probe reaches a "Platform" collider within `distance` below it; never while rising.
    bool CheckIsGround() const;

  private:
    static constexpr size_t kProbeRoom = 4;
    mutable std::vector<host::RayMemo> probes_;  ///< one per ground probe
    /// Far from the screen a coin lying on its ground stops looking for it and leaves the frame
    /// walk: it stays lying.
    foundation::FarRest farRest_;
    foundation::RestingLook spin_;
    bool spinStopped_ = false;
};

}  // namespace objects
