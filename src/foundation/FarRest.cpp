// The band is worked out once per physics step from the main camera and shared by every thing that
// asks in that step, and by the world when it looks for resting things to wake.
#include "foundation/FarRest.h"

#include "host/scene/World.h"
#include "host/view/Camera.h"

namespace foundation {

namespace {

struct Band {
    uint64_t load = 0;  ///< World::SceneLoadId of the step it was worked out in
    uint64_t step = ~uint64_t{0};
    bool camera = false;
    host::WorldRect awake;  ///< within it, things wake
    host::WorldRect rest;   ///< outside it, things rest
};

const Band& Current() {
    static Band band;
    host::World& world = host::World::Current();
    if (band.step == world.PhysicsStepCount() && band.load == world.SceneLoadId()) return band;
    band.step = world.PhysicsStepCount();
    band.load = world.SceneLoadId();
    const host::Camera* camera = host::Camera::Main();
    band.camera = camera != nullptr;
    if (!camera) return band;
    const host::WorldRect view = camera->ViewRect();
    const float w = (view.maxX - view.minX) * FarRest::kAwakeViews;
    const float h = (view.maxY - view.minY) * FarRest::kAwakeViews;
    band.awake = {view.minX - w, view.minY - h, view.maxX + w, view.maxY + h};
    const float m = FarRest::kMargin;
    band.rest = {band.awake.minX - m, band.awake.minY - m, band.awake.maxX + m, band.awake.maxY + m};
    return band;
}

bool Meets(const host::WorldRect& r, host::Vec2 lower, host::Vec2 upper) {
    return upper.x >= r.minX && lower.x <= r.maxX && upper.y >= r.minY && lower.y <= r.maxY;
}

/// The world asks it at the start of each physics step, before any handler, while anything rests:
/// the same band the handlers of that step are given.
class AwakeBand final : public host::WakeArea {
  public:
    bool Area(host::Vec2& lower, host::Vec2& upper) override {
        const Band& band = Current();
        if (!band.camera) return false;
        lower = {band.awake.minX, band.awake.minY};
        upper = {band.awake.maxX, band.awake.maxY};
        return true;
    }
};

}  // namespace

bool FarRest::Update(host::Vec2 lower, host::Vec2 upper) {
    const Band& band = Current();
    const bool rest = band.camera && !Meets(resting_ ? band.awake : band.rest, lower, upper);
    changed_ = rest != resting_;
    resting_ = rest;
    return resting_;
}

void FarRest::LeaveWalks(host::Component& component, host::Vec2 lower, host::Vec2 upper) {
    static AwakeBand band;
    host::World& world = host::World::Current();
    world.SetWakeArea(&band);
    world.Rest(&component, lower, upper);
}

}  // namespace foundation
