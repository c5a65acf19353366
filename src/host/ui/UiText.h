// An interface text label: coin and life counts, panel texts, button captions.
#pragma once

#include <string>
#include <string_view>

#include "host/ui/UiElement.h"

namespace host {

struct FontAsset;

class UiText final : public UiElement {
  public:
    enum class Align { Left, Center, Right };

    std::string text;
    /// nullptr: the game's pixel font.
    const FontAsset* font = nullptr;
    /// Glyph height in reference pixels.
    float fontSize = 32.0f;
    Color color;
    Align alignment = Align::Center;
    /// A dark rim one reference pixel wide keeps text readable over busy backdrops.
    bool outline = true;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};

    static void Describe(Describer<UiText>& d);

    /// Replaces the text, reusing the string's storage.
    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
    /// Shows a prefix followed by a whole number without building a temporary string.
    void SetNumber(int value, std::string_view prefix = {});

    void Draw(DrawContext& context) override;

  protected:
    Vec2 NaturalSize() const override { return {fontSize * 8.0f, fontSize * 1.25f}; }
};

template <>
struct EnumNames<UiText::Align> {
    static constexpr bool kHas = true;
    static constexpr const char* names[] = {"Left", "Center", "Right"};
};

}  // namespace host
