// A picture in the world: centred on its object, flipped by the sign of the scale,
// rotated with it, tinted, and animated by an Animator on the same object.
#pragma once

#include "host/view/Camera.h"

namespace host {

struct SpriteAsset;
class Animator;

class SpriteRenderer final : public Renderer {
  public:
    enum class DrawMode { Simple, Tiled };

    /// The picture shown when no animator on the object supplies one.
    const SpriteAsset* sprite = nullptr;
    /// Tint and opacity.
    Color color;
    bool flipX = false;
    bool flipY = false;
    /// Tiled repeats the picture over `size` (world units) instead of drawing it once:
    /// long ground strips and walls from one tile.
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size;
    /// The point of the picture that sits on the object's position, as fractions from its
    /// bottom-left corner: [0, 0.5] lets a health bar shrink towards its left end.
    Vec2 pivot{0.5f, 0.5f};

    static void Describe(Describer<SpriteRenderer>& d);

    /// The picture drawn now: the animator's current frame, else `sprite`.
    const SpriteAsset* CurrentSprite() const;
    bool Bounds(WorldRect& out) const override;
    void Draw(DrawContext& context) override;

  protected:
    void OnRendererEnabled() override;

  private:
    /// World size of the drawn quad before the object's scale.
    Vec2 BaseSize(const SpriteAsset* s) const;
    /// World position of the drawn quad's centre.
    Vec2 QuadCenter(Vec2 base) const;
    Animator* animator_ = nullptr;
};

template <>
struct EnumNames<SpriteRenderer::DrawMode> {
    static constexpr bool kHas = true;
    static constexpr const char* names[] = {"Simple", "Tiled"};
};

}  // namespace host
