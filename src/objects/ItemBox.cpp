// One release per box, however many shots reach it in a step.
#include "objects/ItemBox.h"

#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace objects {

void ItemBox::Describe(host::Describer<ItemBox>& d) {
    d.Field("theItem", &ItemBox::theItem);
}

void ItemBox::Release() {
    if (released_ || !theItem) return;
    released_ = true;
    host::World::Current().Instantiate(theItem, gameObject->Position(), 0.0f);
}

RIVET_COMPONENT(ItemBox)

}  // namespace objects
