// The settings-store keys the game remembers between runs. Level unlock and
// checkpoint keys are named by scene data and are not listed here.
#pragma once

#include <string>

#include "host/store/Settings.h"

namespace foundation {

struct SavedProgress {
    static constexpr const char* kAmountCoin = "AmountCoin";       ///< int, coins owned; 0 when absent
    static constexpr const char* kAmountLife = "AmountLife";       ///< int, shown on the map; never written
    static constexpr const char* kLevelHealth = "LevelHealth";     ///< int 0..3, owned health level
    static constexpr const char* kMusicVolume = "MUSIC_VOLUME";    ///< float, 0 or 1; 1 when absent
    static constexpr const char* kEffectVolume = "EFFECT_VOLUME";  ///< float; 1 when absent
    static constexpr const char* kShakeAndFlash =
        "SHAKE_FLASH";  ///< int, 0: no camera shake, no hit flashes; 1 when absent
    static constexpr const char* kLevelGun[5] = {"LevelGun1", "LevelGun2", "LevelGun3", "LevelGun4",
                                                 "LevelGun5"};  ///< int 0..3 per gun kind

    /// The accessibility switch: whether the camera may shake and hits may flash.
    static bool ShakeAndFlashes() { return host::Settings::GetInt(kShakeAndFlash, 1) != 0; }

    /// "LevelGun" followed by the decimal digits of k, as the player's GetInformationGun forms it.
    static std::string LevelGunKey(int k) { return "LevelGun" + std::to_string(k); }
};

}  // namespace foundation
