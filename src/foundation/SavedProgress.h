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
    static constexpr const char* kCameraShake = "CAMERA_SHAKE";    ///< int, 0: the camera never shakes; 1 when absent
    static constexpr const char* kFlashes = "FLASHES";             ///< int, 0: hits never blink or flash; 1 when absent
    /// int, the one switch that older saves hold for both; read while the two above are absent.
    static constexpr const char* kShakeAndFlash = "SHAKE_FLASH";
    static constexpr const char* kLevelGun[5] = {"LevelGun1", "LevelGun2", "LevelGun3", "LevelGun4",
                                                 "LevelGun5"};  ///< int 0..3 per gun kind

    // The accessibility switches. A player who saved the one older switch keeps its choice for
    // both until one of the two is changed, which writes both.
    static bool CameraShake() { return Switch(kCameraShake); }
    static bool Flashes() { return Switch(kFlashes); }
    static void SetCameraShake(bool on) { SetSwitch(kCameraShake, on, kFlashes); }
    static void SetFlashes(bool on) { SetSwitch(kFlashes, on, kCameraShake); }

    /// "LevelGun" followed by the decimal digits of k, as the player's GetInformationGun forms it.
    static std::string LevelGunKey(int k) { return "LevelGun" + std::to_string(k); }

  private:
    static bool Switch(const char* key) {
        return host::Settings::GetInt(key, host::Settings::GetInt(kShakeAndFlash, 1)) != 0;
    }
    static void SetSwitch(const char* key, bool on, const char* other) {
        // The other switch leaves the older key behind with the value it reads now.
        if (!host::Settings::HasKey(other)) host::Settings::SetInt(other, Switch(other) ? 1 : 0);
        host::Settings::SetInt(key, on ? 1 : 0);
    }
};

}  // namespace foundation
