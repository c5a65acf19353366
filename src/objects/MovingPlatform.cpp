// Loop travel: leg times proportional to leg lengths, linear motion along a leg, a pause at each point.
#include "objects/MovingPlatform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/core/Log.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "player/Player.h"

namespace objects {

namespace {

// Moves a platform around a closed loop of points by time rather than by speed. Init turns child
// positions into points and leg durations; each physics step then either counts down a pause or
// places the platform on the current leg by the fraction of its time elapsed. currentIndex names
// the leg's starting point, and currentTime is reset on arrival and again when a pause ends.
float Distance(host::Vec3 a, host::Vec3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void MovingPlatform::Describe(host::Describer<MovingPlatform>& d) {
    d.Field("totalTime", &MovingPlatform::totalTime);
    d.Field("sleepTime", &MovingPlatform::sleepTime);
    d.Field("theTransforms", &MovingPlatform::theTransforms);
    d.Operation("Init", &MovingPlatform::Init);
    d.Check(&MovingPlatform::CheckData);
}

void MovingPlatform::CheckData(host::DataCheck& check) const {
    if (theTransforms.size() < 2)
        check.Fail("theTransforms",
                   "a loop needs at least two points, " + std::to_string(theTransforms.size()) + " given");
    // Written as a negation so that NaN is refused too.
    if (!(totalTime > 0.0f)) check.Fail("totalTime", "a loop takes a positive time");
    if (sleepTime < 0.0f) check.Fail("sleepTime", "a pause cannot be negative");
}

void MovingPlatform::OnStart() {
    Init();
    place_ = gameObject->Position();
}

void MovingPlatform::Init() {
    movePoints.clear();
    times.clear();
    const auto& children = gameObject->Children();
    const size_t n = std::min(theTransforms.size(), children.size());
    // World positions are copied now because the children move along with the platform.
    for (size_t i = 0; i < n; ++i) movePoints.push_back(children[i]->Position());

    float total = 0.0f;
    std::vector<float> legs;
    for (size_t k = 0; k < movePoints.size(); ++k) {
        // The modulo closes the loop: the last point is measured back to point 0.
        legs.push_back(Distance(movePoints[k], movePoints[(k + 1) % movePoints.size()]));
        total += legs.back();
    }
    if (movePoints.size() < 2 || !(total > 0.0f)) {
        // The children of a checked platform can still coincide; then it simply stays put.
        host::Log::Write("MovingPlatform '" + gameObject->Path() +
                         "': its loop points enclose no length; it stays put");
        // Fewer than two points makes OnPhysicsStep return at once.
        movePoints.clear();
        return;
    }
    // Legs of 3, 4 and 5 units with a totalTime of 6 get 1.5, 2 and 2.5 seconds, so speed is equal
    // on all of them.
    for (float d : legs) times.push_back(d * totalTime / total);
}

void MovingPlatform::OnPhysicsStep() {
    if (movePoints.size() < 2) return;
    const bool moved = Travel();
    const bool resting = farRest_.Update(place_.XY());
    if (farRest_.Changed()) look_.Follow(gameObject->GetComponent<host::Animator>(), resting);
    // At rest its body is left where it was (Box2D lets an unmoved one sleep); awake, it is where the
    // loop is. It stays in the step walk: whether its loop goes on depends on the hero's life in each step.
    if (!resting && (moved || farRest_.Changed())) gameObject->SetPosition(place_);
}

bool MovingPlatform::Travel() {
    const int n = static_cast<int>(movePoints.size());
    const player::Player* thePlayer = player::Player::Instance();
    if (thePlayer && thePlayer->state != player::PlayState::Alive) return false;

    const float now = host::Time::TimeSinceLevelLoad();
    if (currentSleepTime > 0.0f) {
        currentSleepTime -= host::Time::FixedDeltaTime();
        if (currentSleepTime <= 0.0f) currentTime = now;
        return false;
    }
    int next = currentIndex + 1 < n ? currentIndex + 1 : 0;
    if (now - currentTime >= times[static_cast<size_t>(currentIndex)]) {
        currentIndex += 1;
        if (currentIndex >= n) currentIndex = 0;
        next = currentIndex + 1 < n ? currentIndex + 1 : 0;
        currentTime = now;
        currentSleepTime = sleepTime;
    }
    const float leg = times[static_cast<size_t>(currentIndex)];
    const float t = std::clamp(leg > 0.0f ? (now - currentTime) / leg : 1.0f, 0.0f, 1.0f);
    const host::Vec3 a = movePoints[static_cast<size_t>(currentIndex)];
    const host::Vec3 b = movePoints[static_cast<size_t>(next)];
    place_ = host::Vec3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    return true;
}

RIVET_COMPONENT(MovingPlatform)

}  // namespace objects
