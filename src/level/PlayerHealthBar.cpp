// The HUD's health bar: the fill of its inner picture is the share of health left.
#include "level/PlayerHealthBar.h"

#include <algorithm>

#include "foundation/Health.h"
#include "host/ui/UiImage.h"
#include "player/Player.h"

namespace level {

void PlayerHealthBar::Describe(host::Describer<PlayerHealthBar>& d) {
    d.Field("fill", &PlayerHealthBar::fill);
}

void PlayerHealthBar::OnFrame() {
    const player::Player* hero = player::Player::Instance();
    if (!fill || !hero || !hero->theHealth) return;
    const foundation::Health& health = *hero->theHealth;
    // The health resets the moment a life is lost; until the hero is back the bar stays empty.
    float left = hero->state == player::PlayState::Alive && health.maxHealth > 0.0f
                     ? 1.0f - health.damage / health.maxHealth
                     : 0.0f;
    fill->fillAmount = std::clamp(left, 0.0f, 1.0f);
}

RIVET_COMPONENT(PlayerHealthBar)

}  // namespace level
