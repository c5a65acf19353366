// Turret bullets move in the frame, by scaled frame time, so they stop with the game at time scale 0.
// Their flight ends on a hit, on leaving the view or at the end of a bounded life.
#include "enemies/BulletEnemy4.h"

#include "enemies/BulletEnemy.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace enemies {

void BulletEnemy4::Describe(host::Describer<BulletEnemy4>& d) {
    DescribeBase(d);
}

float BulletEnemy4::Turn(host::Vec2 heading) const {
    const float a = host::Angle(heading, {1.0f, 0.0f});
    return heading.y < 0.0f ? 360.0f - a : a;
}

void BulletEnemy4::OnFrame() {
    const host::Vec2 heading = direction.XY();
    const float dt = host::Time::DeltaTime();
    gameObject->SetPosition(gameObject->Position2() + heading.Normalized() * (speed * dt));
    gameObject->SetRotation(Turn(heading));
    timeDeactivate += dt;
    if (timeDeactivate >= timeDefaulDeactivate) gameObject->SetActive(false);
}

void BulletEnemy4::OnTriggerBegin(const host::Contact& contact) {
    if (BulletEnemy::Strikes(contact, dame, *gameObject)) gameObject->SetActive(false);
}

void BulletEnemy4::OnLeftView() {
    gameObject->SetActive(false);
}

void BulletEnemy4::OnDisable() {
    timeDeactivate = 0.0f;
}

RIVET_COMPONENT(BulletEnemy4)

}  // namespace enemies
