// Texture-offset scrolling of a backdrop.
#include "level/ScrollBackground.h"

#include "host/scene/GameObject.h"
#include "host/view/BackdropRenderer.h"

namespace level {

void ScrollBackground::Describe(host::Describer<ScrollBackground>& d) {
    d.Field("speed", &ScrollBackground::speed);
}

void ScrollBackground::OnStart() {
    startX = gameObject->Position().x;
    render = gameObject->GetComponent<host::BackdropRenderer>();
}

void ScrollBackground::OnFrame() {
    // Taken from the total distance since the start, not added up per frame, so no error builds
    // up: 50 units at speed 0.01 give 0.5, and returning to startX gives 0.
    offsetX = (gameObject->Position().x - startX) * speed;
    if (render) render->SetTextureOffset({offsetX, 0.0f});
}

RIVET_COMPONENT(ScrollBackground)

}  // namespace level
