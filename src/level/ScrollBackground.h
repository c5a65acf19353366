// Scrolls a backdrop's picture as the backdrop moves, so it drifts slower than the level.
#pragma once

#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class BackdropRenderer;
}

namespace level {

class ScrollBackground final : public host::Component {
  public:
    /// Texture offset per world unit moved. Scene data.
    float speed = 0.01f;
    /// Its x when the level started.
    float startX = 0.0f;
    /// The offset last applied, in picture widths.
    float offsetX = 0.0f;
    /// The backdrop renderer of its own object.
    host::Ref<host::BackdropRenderer> render;

    static void Describe(host::Describer<ScrollBackground>& d);

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace level
