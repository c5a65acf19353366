// Component conveniences that forward to the world.
#include "host/scene/Component.h"

#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Reflection.h"
#include "host/scene/World.h"

namespace host {

void Component::SetEnabled(bool enabled) {
    World::Current().SetEnabled(World::Key{}, this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    // The null test on gameObject must come before the two calls through it; a component without
    // an object counts as inactive.
    return enabled_ && gameObject && gameObject->ActiveInHierarchy() && !gameObject->IsDestroyed();
}

RoutineId Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    World::Current().StopRoutine(id);
}
void Component::StopAllRoutines() {
    World::Current().StopRoutines(this);
}

void Component::Invoke(std::string_view name, float delay, float repeatRate) {
    // An unregistered component has a null type_, so the lookup is skipped and it ends in the same
    // branch as an unknown name.
    const OperationInfo* op = type_ ? type_->FindOperation(name) : nullptr;
    if (!op) {
        Log::Write("Invoke: " + (type_ ? type_->name : std::string("an unregistered component")) +
                   " has no operation \"" + std::string(name) + "\"");
        // Nothing is scheduled and the caller gets no result, so the log line is the only sign of
        // a misspelled name.
        return;
    }
    // The name is resolved before scheduling: the world receives the operation found, not the
    // text.
    World::Current().Invoke(this, op, delay, repeatRate);
}

void Component::CancelInvoke() {
    World::Current().CancelInvoke(this, {});
}
void Component::CancelInvoke(std::string_view name) {
    World::Current().CancelInvoke(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return World::Current().IsInvoking(this, name);
}

bool Component::CallOperation(std::string_view name) {
    const OperationInfo* op = type_ ? type_->FindOperation(name) : nullptr;
    // Unlike Invoke, an unknown name is not logged here; the caller learns of it from the result.
    if (!op) return false;
    // The operation runs before this returns, with default-constructed arguments.
    op->invoke(type_->self(this), OperationArgs{});
    return true;
}

}  // namespace host
