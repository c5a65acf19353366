// The enemy bullet is moved by setting its position, not by forces; its life is counted in
// physics step lengths, so it ends after the same number of steps at any frame rate.
#include "enemies/BulletEnemy.h"

#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace enemies {

void BulletEnemy::Describe(host::Describer<BulletEnemy>& d) {
    d.Field("dame", &BulletEnemy::dame);
    d.Field("timeDefaulDeactivate", &BulletEnemy::timeDefaulDeactivate);
    d.Field("direction", &BulletEnemy::direction);
    d.Field("speed", &BulletEnemy::speed);
    d.Operation("Deactivate", &BulletEnemy::Deactivate);
}

void BulletEnemy::OnPhysicsStep() {
    const float step = host::Time::FixedDeltaTime();
    gameObject->SetPosition(gameObject->Position2() + direction.XY().Normalized() * (speed * step));
    timeDeactivate += step;
    if (timeDeactivate >= timeDefaulDeactivate) Deactivate();
}

void BulletEnemy::OnTriggerBegin(const host::Contact& contact) {
    if (Strikes(contact, dame, *gameObject)) Deactivate();
}

void BulletEnemy::Deactivate() {
    gameObject->SetActive(false);
    timeDeactivate = 0.0f;
}

bool BulletEnemy::Strikes(const host::Contact& contact, float dame, const host::GameObject& bullet) {
    const host::GameObject& other = *contact.other;
    if (other.CompareTag("Player")) return StrikesPlayer(contact, dame, bullet);
    return other.CompareTag("Platform5") || other.CompareTag("Box");
}

bool BulletEnemy::StrikesPlayer(const host::Contact& contact, float dame, const host::GameObject& bullet) {
    host::GameObject& other = *contact.other;
    if (!other.CompareTag("Player")) return false;
    // While the character is reviving or dead, bullets pass through it.
    player::Player* p = player::Player::Instance();
    if (!p || p->state != player::PlayState::Alive) return false;
    if (p->timeShied <= 0.0f) {
        if (auto* health = other.GetComponentInParent<foundation::Health>()) health->Decrease(dame);
        if (auto* hit = other.GetComponentInParent<player::Player>())
            hit->directionRevival = hit->gameObject->Position() - bullet.Position();
    }
    return true;
}

RIVET_COMPONENT(BulletEnemy)

}  // namespace enemies
