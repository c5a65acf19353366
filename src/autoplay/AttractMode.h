// Attract mode for a menu: left alone for `idleSeconds`, the menu hands the screen to the
// autoplay bot, which plays `level` until a key or the screen is touched and then brings this
// scene back. Put it on any object of the main menu scene.
#pragma once

#include <string>

#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

namespace autoplay {

class AttractMode final : public host::Component {
  public:
    /// Seconds of real time without a key or a touch before the show starts. Scene data.
    float idleSeconds = 30.0f;
    /// The level the bot plays. Scene data.
    std::string level = "Level1";

    static void Describe(host::Describer<AttractMode>& d);

    void OnStart() override;
    void OnFrame() override;

    /// Real-time seconds since the last key or touch.
    float IdleFor() const { return idle_; }

  private:
    float idle_ = 0.0f;
    float lastRealTime_ = 0.0f;
};

}  // namespace autoplay
