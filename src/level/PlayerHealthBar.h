// The HUD's health bar beside the lives: how much of the current life the hero has left.
#pragma once

#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiImage;
}

namespace level {

class PlayerHealthBar final : public host::Component {
  public:
    /// The bar's inner picture; its fill follows the health left. Scene data.
    host::Ref<host::UiImage> fill;

    static void Describe(host::Describer<PlayerHealthBar>& d);

    void OnFrame() override;
};

}  // namespace level
