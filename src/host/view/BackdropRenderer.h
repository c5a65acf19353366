// A backdrop: a picture stretched over a world rectangle that repeats horizontally
// and scrolls by its texture offset, so a far layer can drift slower than the level.
#pragma once

#include "host/view/Camera.h"

namespace host {

struct SpriteAsset;

class BackdropRenderer final : public Renderer {
  public:
    const SpriteAsset* sprite = nullptr;
    Color color;
    /// World size of the backdrop before the object's scale; [0, 0]: the picture's own size.
    Vec2 size;
    /// How many times the picture repeats across the width.
    float tilingX = 1.0f;
    /// Shift of the picture in picture widths (x wraps; y is ignored: backdrops repeat only sideways).
    Vec2 textureOffset;

    static void Describe(Describer<BackdropRenderer>& d);

    /// The material's offset, as scrolling code sets it.
    void SetTextureOffset(Vec2 offset) { textureOffset = offset; }
    bool Bounds(WorldRect& out) const override;
    /// A view wider than the backdrop sees it repeat on outwards: unbounded sideways.
    bool DrawnBounds(WorldRect& out) const override;
    void Draw(DrawContext& context) override;

  private:
    Vec2 WorldSize() const;
};

}  // namespace host
