/*
 * Stop turns the animator's progress through its loop into a start moment on the game clock, and
 * Start advances the re-enabled animator by the time since then.
 */
#include "foundation/RestingLook.h"

#include "host/scene/Animator.h"
#include "host/scene/World.h"

namespace foundation {

void RestingLook::Stop(host::Animator* look) {
    began_ = -1.0f;
    if (!look) return;
    const host::AnimationController* c = look->controller;
    if (c && !c->layers.empty()) {
        const host::AnimationController::Layer& layer = c->layers.front();
        const int state = c->FindState(0, look->CurrentStateName(0));
        // A loop whose clip calls into the game is not run through at once: it starts over.
        if (state >= 0 && state == layer.defaultState && layer.states[static_cast<size_t>(state)].clip.events.empty()) {
            const host::AnimationController::State& s = layer.states[static_cast<size_t>(state)];
            const float rate = look->speed * s.speed;
            // Half of a 3 second clip at rate 2 took 0.75 seconds, so at game time 10 this stores
            // 9.25; a zero rate would divide by zero.
            if (rate > 0.0f) began_ = host::Time::GameTime() - look->NormalizedTime(0) * s.clip.Length() / rate;
        }
    }
    look->SetEnabled(false);
}

void RestingLook::Start(host::Animator* look) {
    if (!look) return;
    look->SetEnabled(true);
    if (began_ >= 0.0f) look->Advance(host::Time::GameTime() - began_);
    // Used up, so a second Start without a Stop advances nothing.
    began_ = -1.0f;
}

}  // namespace foundation
