// The marker's drop is clamped to the ground under its foot, so it lands standing on the
// surface instead of sinking up to one step's fall into it; the key is written on every
// physics step it stands while the player is alive (writing a stored value costs nothing).
#include "level/SavePosition.h"

#include <algorithm>
#include <cmath>

#include "foundation/HeroLevel.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Physics.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "player/Player.h"

namespace level {

namespace {

/// How far above the surface a dropping foot comes to rest, units; inside the probe's reach.
constexpr float kRestAbove = 0.05f;

const host::LayerMask& PlatformMask() {
    static const host::LayerMask mask = host::Physics::Mask("Platform");
    return mask;
}

}  // namespace

SavePosition::SavePosition() : speed(15.0f) {}

void SavePosition::Describe(host::Describer<SavePosition>& d) {
    d.Field("theTranform", &SavePosition::theTranform);
    d.Field("checkPositionGenerator", &SavePosition::checkPositionGenerator);
    d.Field("audioSave", &SavePosition::audioSave);
    d.Check(&SavePosition::CheckData);
}

void SavePosition::CheckData(host::DataCheck& check) const {
    // An unnamed key would be shared by every level that forgot its name.
    if (checkPositionGenerator.empty()) check.Fail("checkPositionGenerator", "the checkpoint needs a key name");
}

void SavePosition::OnStart() {
    theAnimator_ = gameObject->GetComponentInChildren<host::Animator>();
    audioSource_ = gameObject->GetComponent<host::AudioSource>();
    // Reached mid-level, the checkpoint's first write then costs the level nothing.
    host::Settings::Reserve(checkPositionGenerator);
}

bool SavePosition::checkGround() {
    host::GameObject* foot = theTranform.Get();
    host::GameObject* const from[] = {foot ? foot : gameObject};
    return host::Physics::RaycastFromAny(from, groundProbe_, {0.0f, -1.0f}, kProbe, PlatformMask());
}

bool SavePosition::StartsHere() const {
    return host::Settings::GetInt(checkPositionGenerator, 0) == 1;
}

void SavePosition::OnPhysicsStep() {
    const player::Player* thePlayer = player::Player::Instance();
    if (!thePlayer || thePlayer->state != player::PlayState::Alive) return;

    float dx = gameObject->Position().x - thePlayer->gameObject->Position().x;
    if (std::abs(dx) <= kReach && !checkGround()) {
        float fall = speed * host::Time::FixedDeltaTime();
        host::GameObject* foot = theTranform.Get();
        host::Vec2 from = foot ? foot->Position2() : gameObject->Position2();
        if (host::RaycastHit hit = host::Physics::Raycast(from, {0.0f, -1.0f}, fall + kProbe, PlatformMask()))
            fall = std::min(fall, std::max(0.0f, hit.distance - kRestAbove));
        host::Vec3 position = gameObject->Position();
        position.y -= fall;
        gameObject->SetPosition(position);
    }

    if (checkGround()) {
        host::Settings::SetInt(checkPositionGenerator, 1);
        ShowSaved();
    }
}

void SavePosition::ShowSaved() {
    if (saved_) return;
    saved_ = true;
    if (theAnimator_) theAnimator_->SetBool("isSave", true);
    if (audioSource_ && audioSave) audioSource_->PlayOneShot(audioSave);
}

RIVET_COMPONENT(SavePosition)

RIVET_REGISTER(SavePositionHeroStart) {
    foundation::HeroLevel::finders.startMarker = []() -> const host::GameObject* {
        const SavePosition* marker = SavePosition::Instance();
        return marker && marker->StartsHere() ? marker->gameObject : nullptr;
    };
}

}  // namespace level
