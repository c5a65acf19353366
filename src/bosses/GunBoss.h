// A gun turret of the second or third boss: a child of the boss with its own HealthBoss, charged and
// fired when its boss chooses its key, and shot off by the player one by one.
#pragma once

#include <array>
#include <string_view>

#include "host/core/Math.h"
#include "host/core/Routine.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace bosses {

class BossManager;
class HealthBoss;

/// A gun's attack and the key it takes away when it dies.
enum class GunBossStyle {
    GunBoss2_1 = 0,
    GunBoss2_21 = 1,
    GunBoss2_22 = 2,
    GunBoss2_3 = 3,
    GunBoss3_21 = 4,
    GunBoss3_22 = 5
};

class GunBoss final : public host::Component {
  public:
    /// The HealthBoss of the gun's own object, taken at start.
    host::Ref<HealthBoss> health;
    /// Set by the boss: the gun charges, then fires its style's routine.
    bool isFiring = false;
    /// Scene data.
    GunBossStyle gunStyle = GunBossStyle::GunBoss2_1;
    /// The muzzle. Scene data.
    host::Ref<host::GameObject> positionBulletBoss;
    /// Shown while the gun charges. Scene data.
    host::Ref<host::GameObject> effectFiring;
    /// Charge counted so far, seconds.
    float timeDelayFiring = 0.0f;
    /// Charge duration, seconds. Scene data.
    float timeDelayFiringDefault = 1.0f;

    static void Describe(host::Describer<GunBoss>& d);

    void OnStart() override;
    void OnPhysicsStep() override;
    /// The gun's HealthBoss emptied: its key goes (a pair's with its second half), it explodes and goes.
    void OnEmptyHealth();
    /// Starts the routine of the gun's style on the gun.
    void SelectFiring();

    /// One direction of the spread, run on the boss: four shots 0.5 s apart at `currentAngle`.
    host::Routine Firing1(float currentAngle);
    host::Routine FiringIE21();
    host::Routine FiringIE22();
    host::Routine FiringIE3();
    host::Routine FiringIE3_2();

    /// Shot off: dying or gone. Such a gun no longer counts as its partner's other half.
    bool Dead() const { return dead_; }

  private:
    static host::Routine Spread(host::Ref<GunBoss> gun, float currentAngle);
    host::Routine Lob(float speed);
    /// One boss bullet from the muzzle.
    void Shoot(int skill, host::Vec2 direction, float speed, host::Vec2 gravity = {});
    /// True while another gun of the scene, alive, has the partner style.
    bool PartnerLives(GunBossStyle partner) const;

    bool dead_ = false;
};

}  // namespace bosses

namespace host {
template <>
struct EnumNames<bosses::GunBossStyle> {
    static constexpr bool kHas = true;
    static constexpr std::array<std::string_view, 6> names{"GunBoss2_1", "GunBoss2_21", "GunBoss2_22",
                                                           "GunBoss2_3", "GunBoss3_21", "GunBoss3_22"};
};
}  // namespace host
