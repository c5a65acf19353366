// One release per box, however many shots reach it in a step. The cargo is built with the level and
// waits switched off, so breaking a box open in the middle of play allocates nothing.
#include "objects/ItemBox.h"

#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace objects {

void ItemBox::Describe(host::Describer<ItemBox>& d) {
    d.Field("theItem", &ItemBox::theItem);
}

void ItemBox::OnStart() {
    if (!theItem || cargo_) return;
    host::GameObject* item = host::World::Current().Instantiate(theItem, gameObject->Position(), 0.0f);
    if (!item) return;
    item->SetActive(false);
    cargo_ = item;
}

void ItemBox::OnPhysicsStep() {
    const host::Vec2 at = gameObject->Position2();
    const bool resting = farRest_.Update(at);
    if (farRest_.Changed()) glow_.Follow(gameObject->GetComponent<host::Animator>(), resting);
    if (resting) foundation::FarRest::LeaveWalks(*this, at, at);
}

void ItemBox::TriggerPlayerAttackBox() {
    if (released_ || !theItem) return;
    released_ = true;
    if (host::GameObject* item = cargo_.Get()) {
        item->SetPosition(gameObject->Position());
        item->SetActive(true);
        return;
    }
    host::World::Current().Instantiate(theItem, gameObject->Position(), 0.0f);
}

RIVET_COMPONENT(ItemBox)

}  // namespace objects
