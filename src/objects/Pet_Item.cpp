// Flight on a real-time sine (pets released together wave in step), burst and drop, off-screen removal.
#include "objects/Pet_Item.h"

#include <cmath>

#include "foundation/HeroLevel.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace objects {

// Moves a carrier along a sine path by writing its position on each physics step, and destroys it
// on a bullet hit or on leaving view. The path lives in tempPosition and is not read back from the
// object, so OnStart has to fill it before the first step. Player reaches the loader registered at
// the end through HeroLevel, to hand over the drop and perhaps a wave speed.
void Pet_Item::Describe(host::Describer<Pet_Item>& d) {
    d.Field("horizontalSpeed", &Pet_Item::horizontalSpeed);
    d.Field("verticalSpeed", &Pet_Item::verticalSpeed);
    d.Field("amplitude", &Pet_Item::amplitude);
    d.Field("waveHeight", &Pet_Item::waveHeight);
    d.Field("audioPop", &Pet_Item::audioPop);
}

void Pet_Item::OnStart() {
    tempPosition = gameObject->Position();
}

void Pet_Item::OnPhysicsStep() {
    tempPosition.x += horizontalSpeed;
    // Height is computed afresh, not accumulated, so the release height is lost on the first step;
    // with waveHeight 0 and amplitude 1 it stays between -1 and 1.
    tempPosition.y = waveHeight + std::sin(host::Time::RealtimeSinceStartup() * verticalSpeed) * amplitude;
    gameObject->SetPosition(tempPosition);
}

void Pet_Item::OnTriggerBegin(const host::Contact& contact) {
    if (isDead || !contact.other || !contact.other->CompareTag("Bullet")) return;
    const host::Vec3 at = gameObject->Position();
    if (foundation::ObjectPools* pools = foundation::ObjectPools::Instance())
        pools->GetPooledObject(foundation::kSlotHitEffect, at, 0.0f);
    host::World& world = host::World::Current();
    if (theCarriedItem) world.Instantiate(theCarriedItem, at, 0.0f);
    if (player::Player* p = player::Player::Instance()) p->PlayClip(audioPop);
    isDead = true;
    world.Destroy(gameObject);
}

void Pet_Item::OnLeftView() {
    host::World::Current().Destroy(gameObject);
}

RIVET_COMPONENT(Pet_Item)

RIVET_REGISTER(Pet_ItemLoad) {
    foundation::HeroLevel::finders.loadPet = [](host::GameObject& pet, const host::Template* item,
                                                std::optional<float> verticalSpeed) {
        Pet_Item* carrier = pet.GetComponent<Pet_Item>();
        if (!carrier) return;
        carrier->theCarriedItem = item;
        // Without a value the pet keeps its own speed: Player sends 3.0 for pets 0, 2 and 4 and
        // nothing for the odd ones.
        if (verticalSpeed) carrier->verticalSpeed = *verticalSpeed;
    };
}

}  // namespace objects
