// How a buy button shows what a press would do: the upgrade cards, the map's checkpoint start and
// the level's offer of lives all dress their buttons the same way.
#pragma once

#include "host/core/Math.h"
#include "host/scene/Reflection.h"

namespace host {
class GameObject;
class UiImage;
class UiText;
struct SpriteAsset;
}  // namespace host

namespace foundation {

/// What a buy button offers: something within the coins, something beyond them, or nothing more.
enum class Offer { Affordable, Short, Max };

/// How a buy button looks for each offer, so that the player sees before pressing what a press
/// would do. The button stays pressable in every look; a press it cannot serve does nothing.
struct PriceLook {
    /// The button's picture for each offer; none: unchanged.
    const host::SpriteAsset* spriteAffordable = nullptr;
    const host::SpriteAsset* spriteShort = nullptr;
    const host::SpriteAsset* spriteMax = nullptr;
    /// The price's colour for each offer.
    host::Color colorAffordable{1.0f, 1.0f, 1.0f, 1.0f};
    host::Color colorShort{1.0f, 0.55f, 0.5f, 1.0f};
    host::Color colorMax{1.0f, 0.9f, 0.55f, 1.0f};

    static void Describe(host::Describer<PriceLook>& d);

    const host::SpriteAsset* Sprite(Offer offer) const;
    host::Color Colour(Offer offer) const;
    /// Dresses `button` for `offer`: its picture, the price's colour, and the coin beside the price
    /// faded while short and gone once nothing is for sale.
    void Show(Offer offer, host::GameObject* button, host::UiText* price, host::UiImage* coin) const;
    /// Affordable or short, for a price and the coins there are.
    static Offer For(int coins, int price) { return coins < price ? Offer::Short : Offer::Affordable; }
};

}  // namespace foundation
