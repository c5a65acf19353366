// An interface picture with a colour: icons, panels, backgrounds, dimming overlays.
#pragma once

#include "host/ui/UiElement.h"

namespace host {

struct SpriteAsset;

class UiImage : public UiElement {
  public:
    /// nullptr draws a plain rectangle of `color` (overlays).
    const SpriteAsset* sprite = nullptr;
    /// Tint and opacity.
    Color color;
    /// Screen size of one picture pixel when `size` is [0, 0], reference pixels.
    float pixelScale = 2.0f;
    /// Border of a nine-slice panel in picture pixels (0: the picture stretches as a whole).
    int slice = 0;
    /// With anchor "Fill": keep the picture's proportions and cover the parent, cropping the overflow.
    bool cover = false;
    /// Whether pointer presses on it stop here instead of reaching what is beneath.
    bool raycastTarget = true;
    /// The part shown from the left edge, 0..1: interface health and charge bars.
    float fillAmount = 1.0f;

    template <class T>
    static void DescribeImage(Describer<T>& d) {
        UiElement::DescribeBase(d);
        d.Field("sprite", &T::sprite);
        d.Field("color", &T::color);
        d.Field("pixelScale", &T::pixelScale);
        d.Field("slice", &T::slice);
        d.Field("cover", &T::cover);
        d.Field("raycastTarget", &T::raycastTarget);
        d.Field("fillAmount", &T::fillAmount);
    }
    static void Describe(Describer<UiImage>& d) { DescribeImage(d); }

    void Draw(DrawContext& context) override;
    bool BlocksPointer(float x, float y) const override;

  protected:
    Vec2 NaturalSize() const override;
};

}  // namespace host
