// Carrying by parenting, and letting go only of a rider this carrier still holds.
#include "objects/Standable.h"

#include "host/scene/GameObject.h"

namespace objects {

void Standable::Describe(host::Describer<Standable>&) {}

void Standable::OnCreate() {
    gameObject->ReserveChildren(static_cast<size_t>(gameObject->ChildCount()) + 1);
}

void Standable::OnCollisionBegin(const host::Contact& contact) {
    if (contact.other && contact.other->CompareTag("Player")) contact.other->SetParent(gameObject, true);
}

void Standable::OnCollisionEnd(const host::Contact& contact) {
    // Stepping from one carrier to the next can end this contact after the next carrier took the
    // player: detach only a player still riding on this one.
    if (contact.other && contact.other->CompareTag("Player") && contact.other->Parent() == gameObject)
        contact.other->SetParent(nullptr, true);
}

RIVET_COMPONENT(Standable)

}  // namespace objects
