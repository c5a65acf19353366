// Fades the level's HUD while an enemy or an enemy's shot is behind it: the counts sit in a corner
// where girders carry turrets and gunners, and the player must see them.
#pragma once

#include <vector>

#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiElement;
class UiImage;
class UiText;
}  // namespace host

namespace level {

class HudFade final : public host::Component {
  public:
    /// The element whose rectangle is the HUD's (its backing). Scene data.
    host::Ref<host::UiElement> area;
    /// Share of its own opacity each part keeps while something is behind, 0 to 1. Scene data.
    float fadedOpacity = 0.3f;
    /// Seconds of game time for the whole fade, either way. Scene data.
    float fadeSeconds = 0.2f;

    static void Describe(host::Describer<HudFade>& d);
    void OnStart() override;
    void OnFrame() override;

    /// Whether an enemy, a boss or a shot at the hero shows under the HUD's rectangle now.
    bool SomethingBehind() const;
    /// The share of their own opacity the parts show now.
    float Opacity() const { return opacity_; }

  private:
    struct Part {
        host::Ref<host::UiImage> image;
        host::Ref<host::UiText> text;
        float alpha = 1.0f;
    };
    std::vector<Part> parts_;
    float opacity_ = 1.0f;
};

}  // namespace level
