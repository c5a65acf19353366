// The fixed gun table: four rows per gun kind and for health, one per upgrade
// level, and the lookup of a kind's row at the level the player owns.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace weapons {

/// One row: the numbers a gun (or the health upgrade) has at one level.
struct ParamGun {
    int32_t coin = 0;              ///< price of reaching this level from the one below
    float damage = 0.0f;           ///< damage of one hit of one bullet
    float timeDeactivate = 0.0f;   ///< bullet lifetime, seconds of physics time
    float timeToFire = 0.0f;       ///< minimum seconds of level time between shots; 0 = every physics step
    int32_t indextBulletDead = 0;  ///< further enemies a chaining bullet may jump to
    int32_t numberOfLife = 0;      ///< lives at the start of a level (health rows only)
};

/// Index into ListParamGun::listGun and of the upgrade buttons.
enum class IndextGun { Gun1 = 0, Gun2 = 1, Gun3 = 2, Gun4 = 3, Gun5 = 4, Gun6 = 5, Health = 6 };

/// The gun the player holds or a pick-up carries. Health is 5 here but 6 in IndextGun.
enum class GunStyle { Gun1 = 0, Gun2 = 1, Gun3 = 2, Gun4 = 3, Gun5 = 4, Health = 5 };

using GunRows = std::array<ParamGun, 4>;

class ListParamGun {
  public:
    static const GunRows listGun1;
    static const GunRows listGun2;
    static const GunRows listGun3;
    static const GunRows listGun4;
    static const GunRows listGun5;
    static const GunRows listGun6;
    static const GunRows listHealth;
    /// The seven lists in IndextGun order.
    static const std::array<const GunRows*, 7> listGun;

    static constexpr int kMaxLevel = 3;

    /// Row `level` of list `listIndex`. A level outside 0..3 is reported to the log and
    /// the nearest row is used; a list index outside 0..6 is reported and list 0 used.
    static ParamGun Row(int listIndex, int level);
    /// The row at the level stored under `levelKey` (0 when the key is absent), read afresh each time.
    static ParamGun Lookup(int listIndex, std::string_view levelKey);
    /// The settings key of a gun kind's level: "LevelGun1" … "LevelGun5", "LevelHealth" for health.
    static const char* LevelKey(GunStyle style);
};

}  // namespace weapons
