// The menu's idle clock and the start of the bot's show.
#include "autoplay/AttractMode.h"

#include "autoplay/AutoplayBot.h"
#include "host/core/Input.h"
#include "host/scene/World.h"

namespace autoplay {

void AttractMode::Describe(host::Describer<AttractMode>& d) {
    d.Field("idleSeconds", &AttractMode::idleSeconds);
    d.Field("level", &AttractMode::level);
}

RIVET_COMPONENT(AttractMode)

void AttractMode::OnStart() {
    idle_ = 0.0f;
    lastRealTime_ = host::Time::RealtimeSinceStartup();
}

void AttractMode::OnFrame() {
    // Real time: a menu may stand with the game clock stopped.
    float now = host::Time::RealtimeSinceStartup();
    idle_ += now - lastRealTime_;
    lastRealTime_ = now;
    if (host::Input::AnyDown()) idle_ = 0.0f;
    for (int k = 0; k < static_cast<int>(host::Key::Count); ++k) {
        if (host::Input::GetKey(static_cast<host::Key>(k))) idle_ = 0.0f;
    }
    AutoplayBot* bot = AutoplayBot::Instance();
    if (idle_ < idleSeconds || !bot || bot->Playing()) return;
    idle_ = 0.0f;
    bot->StartAttract(level, host::World::Current().SceneName());
}

}  // namespace autoplay
