// Pick-up fall and rest, and its removal when it falls out of the level.
#include "weapons/ItemGun.h"

#include "host/physics/Physics.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace weapons {

void ItemGun::Describe(host::Describer<ItemGun>& d) {
    d.Field("theSprite", &ItemGun::theSprite);
    d.Field("theGunStyle", &ItemGun::theGunStyle);
    d.Field("positionGrounds", &ItemGun::positionGrounds);
    d.Field("distance", &ItemGun::distance);
}

void ItemGun::OnStart() {
    theBody2D = gameObject->GetComponent<host::Body>();
    if (host::Body* body = theBody2D.Get()) body->SetGravityScale(0.0f);
}

void ItemGun::OnPhysicsStep() {
    host::Body* body = theBody2D.Get();
    if (!body) return;
    if (CheckIsGround()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetGravityScale(0.0f);
    } else {
        body->SetGravityScale(1.0f);
    }
}

void ItemGun::OnTriggerBegin(const host::Contact& contact) {
    // Dropped over a pit, it would fall for ever below the level; the zone that catches the
    // player's falls takes it away instead.
    if (contact.other && contact.other->CompareTag("Area")) host::World::Current().Destroy(gameObject);
}

bool ItemGun::CheckIsGround() const {
    if (theBody2D && theBody2D->Velocity().y > 0.0f) return false;
    static const host::LayerMask platform = host::Physics::Mask("Platform");
    // A pick-up at rest asks the same question every step: the physics host remembers the answer.
    return host::Physics::RaycastFromAny(positionGrounds, probes_, {0.0f, -1.0f}, distance, platform);
}

RIVET_COMPONENT(ItemGun)

}  // namespace weapons
