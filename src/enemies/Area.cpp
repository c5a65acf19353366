// The kill zone follows the player's x; its height is the level designer's.
#include "enemies/Area.h"

#include "host/scene/GameObject.h"
#include "player/Player.h"

namespace enemies {

void Area::Describe(host::Describer<Area>&) {}

void Area::OnFrame() {
    const player::Player* thePlayer = player::Player::Instance();
    if (!thePlayer) return;
    host::Vec3 position = gameObject->Position();
    position.x = thePlayer->gameObject->Position().x;
    gameObject->SetPosition(position);
}

RIVET_COMPONENT(Area)

}  // namespace enemies
