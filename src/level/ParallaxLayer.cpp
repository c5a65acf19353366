// Parallax of a map's drawn layers.
#include "level/ParallaxLayer.h"

#include "host/scene/GameObject.h"
#include "host/view/Camera.h"

namespace level {

void ParallaxLayer::Describe(host::Describer<ParallaxLayer>& d) {
    d.Field("factor", &ParallaxLayer::factor);
    d.Field("origin", &ParallaxLayer::origin);
}

void ParallaxLayer::OnStart() {
    start = gameObject->Position();
    // Needs the start position saved just above, and places the layer without waiting for the
    // first frame.
    OnFrame();
}

void ParallaxLayer::OnFrame() {
    host::Camera* cam = host::Camera::Main();
    if (!cam) return;
    host::Vec3 c = cam->gameObject->Position();
    // Worked out from the start position each time, so no error builds up: factor 0.5 with the
    // camera 10 past the origin shifts the layer 5.
    gameObject->SetPosition(host::Vec3{start.x + (c.x - origin.x) * (1.0f - factor.x),
                                       start.y + (c.y - origin.y) * (1.0f - factor.y), start.z});
}

RIVET_COMPONENT(ParallaxLayer)

}  // namespace level
