// The band is worked out once per physics step from the main camera and shared by every thing that
// asks in that step: a level of thousands of enemies asks thousands of times.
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

bool Inside(const host::WorldRect& r, host::Vec2 p) {
    return p.x >= r.minX && p.x <= r.maxX && p.y >= r.minY && p.y <= r.maxY;
}

}  // namespace

bool FarRest::Update(host::Vec2 at) {
    const Band& band = Current();
    const bool rest = band.camera && (resting_ ? !Inside(band.awake, at) : !Inside(band.rest, at));
    changed_ = rest != resting_;
    resting_ = rest;
    return resting_;
}

}  // namespace foundation
