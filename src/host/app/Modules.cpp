// Module factory slots.
#include "host/app/Modules.h"

namespace host {

// Keeps each factory in a function-local static, so modules can register from static initialisers
// in any order; a slot is nullptr until filled.
Modules::PhysicsFactory& Modules::Physics() {
    static PhysicsFactory factory = nullptr;
    return factory;
}

Modules::PresentationFactory& Modules::Presentation() {
    static PresentationFactory factory = nullptr;
    return factory;
}

Modules::InputDriverFactory& Modules::Autoplay() {
    static InputDriverFactory factory = nullptr;
    return factory;
}

}  // namespace host
