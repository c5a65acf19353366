// The buy buttons' shared look.
#include "foundation/PriceLook.h"

#include "host/scene/GameObject.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"

namespace foundation {

namespace {
/// Opacity of the coin beside a price the coins do not reach.
constexpr float kFadedCoin = 0.45f;
}  // namespace

void PriceLook::Describe(host::Describer<PriceLook>& d) {
    d.Field("spriteAffordable", &PriceLook::spriteAffordable);
    d.Field("spriteShort", &PriceLook::spriteShort);
    d.Field("spriteMax", &PriceLook::spriteMax);
    d.Field("colorAffordable", &PriceLook::colorAffordable);
    d.Field("colorShort", &PriceLook::colorShort);
    d.Field("colorMax", &PriceLook::colorMax);
}

// Whatever is neither Affordable nor Short gets the Max picture; the result is null when that
// field is unset.
const host::SpriteAsset* PriceLook::Sprite(Offer offer) const {
    return offer == Offer::Affordable ? spriteAffordable : offer == Offer::Short ? spriteShort : spriteMax;
}

host::Color PriceLook::Colour(Offer offer) const {
    return offer == Offer::Affordable ? colorAffordable : offer == Offer::Short ? colorShort : colorMax;
}

// Button, price and coin may each be null and are then skipped, so a button lacking one of them
// can use the same call.
void PriceLook::Show(Offer offer, host::GameObject* button, host::UiText* price, host::UiImage* coin) const {
    if (const host::SpriteAsset* sprite = Sprite(offer); sprite && button) {
        if (auto* image = button->GetComponent<host::UiImage>()) image->sprite = sprite;
    }
    if (price) price->color = Colour(offer);
    if (coin) {
        // Active state and opacity are both set on every call, which undoes the previous offer:
        // going from Short to Affordable brings the coin's alpha from 0.45 back to 1.
        coin->gameObject->SetActive(offer != Offer::Max);
        coin->color.a = offer == Offer::Short ? kFadedCoin : 1.0f;
    }
}

}  // namespace foundation
