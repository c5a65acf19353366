// Backdrops that travel with the main camera.
#include "level/FollowCamera.h"

#include "host/scene/GameObject.h"
#include "host/view/Camera.h"

namespace level {

// Snaps its object onto the main camera with no smoothing; the start leaves y alone, so the first
// physics step may jump it vertically, while its z is kept and a missing camera leaves it put.
void FollowCamera::OnStart() {
    host::Camera* cam = host::Camera::Main();
    if (!cam) return;
    host::Vec3 own = gameObject->Position();
    gameObject->SetPosition(host::Vec3{cam->gameObject->Position().x, own.y, own.z});
}

void FollowCamera::OnPhysicsStep() {
    host::Camera* cam = host::Camera::Main();
    if (!cam) return;
    host::Vec3 c = cam->gameObject->Position();
    gameObject->SetPosition(host::Vec3{c.x, c.y, gameObject->Position().z});
}

RIVET_COMPONENT(FollowCamera)

}  // namespace level
