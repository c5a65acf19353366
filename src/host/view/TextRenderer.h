// A text in the world: damage numbers, "+ 10" over a collected coin.
#pragma once

#include <string>
#include <string_view>

#include "host/view/Camera.h"

namespace host {

struct FontAsset;

class TextRenderer final : public Renderer {
  public:
    std::string text;
    /// nullptr: the game's pixel font.
    const FontAsset* font = nullptr;
    /// Glyph height in world units.
    float characterSize = 0.4f;
    Color color;
    /// A dark rim keeps numbers readable over any backdrop.
    bool outline = true;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};

    static void Describe(Describer<TextRenderer>& d);

    /// Replaces the text, reusing the string's storage.
    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
    bool Bounds(WorldRect& out) const override;
    bool DrawnBounds(WorldRect& out) const override;
    void Draw(DrawContext& context) override;

    /// The pixel height texts are rasterised at: world texts scale with the zoom, and one
    /// fixed size keeps the cache from refilling while the camera zooms.
    static constexpr int kRasterSize = 32;

  private:
    /// Notes the size of the glyphs' picture of the text being drawn, for DrawnBounds.
    void Remember(const FontAsset* f, int glyphW, int glyphH);
    std::string boundText_;  ///< the text glyphW_ and glyphH_ belong to
    const FontAsset* boundFont_ = nullptr;
    int glyphW_ = 0;  ///< pixels at kRasterSize
    int glyphH_ = 0;
};

}  // namespace host
