// Sprite drawing and its bounds for the view test.
#include "host/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "host/scene/Animator.h"
#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/view/Presentation.h"

namespace host {

void SpriteRenderer::Describe(Describer<SpriteRenderer>& d) {
    DescribeBase(d);
    d.Field("sprite", &SpriteRenderer::sprite);
    d.Field("color", &SpriteRenderer::color);
    d.Field("flipX", &SpriteRenderer::flipX);
    d.Field("flipY", &SpriteRenderer::flipY);
    d.Field("drawMode", &SpriteRenderer::drawMode);
    d.Field("size", &SpriteRenderer::size);
    d.Field("pivot", &SpriteRenderer::pivot);
}

Vec2 SpriteRenderer::QuadCenter(Vec2 base) const {
    Vec2 s = gameObject->LossyScale();
    Vec2 local{(0.5f - pivot.x) * base.x * s.x, (0.5f - pivot.y) * base.y * s.y};
    return gameObject->Position2() + Rotate(local, gameObject->Rotation());
}

void SpriteRenderer::OnRendererEnabled() {
    animator_ = gameObject->GetComponent<Animator>();
}

const SpriteAsset* SpriteRenderer::CurrentSprite() const {
    if (animator_ && animator_->controller) {
        if (const SpriteAsset* s = animator_->CurrentSprite()) return s;
    }
    return sprite;
}

Vec2 SpriteRenderer::BaseSize(const SpriteAsset* s) const {
    if (drawMode == DrawMode::Tiled && (size.x > 0.0f || size.y > 0.0f)) return size;
    if (!s) return {};
    return {static_cast<float>(s->width) / s->pixelsPerUnit, static_cast<float>(s->height) / s->pixelsPerUnit};
}

bool SpriteRenderer::Bounds(WorldRect& out) const {
    const SpriteAsset* s = CurrentSprite();
    if (!s) return false;
    // Every renderer is bounded every frame: the transform is read once and an unturned
    // sprite (nearly all of them) costs no sine or cosine.
    Vec2 base = BaseSize(s);
    const GameObject::Pose pose = gameObject->WorldPose();
    Vec2 scale = pose.scale;
    float hw = std::fabs(base.x * scale.x) * 0.5f;
    float hh = std::fabs(base.y * scale.y) * 0.5f;
    float rot = pose.rotation;
    Vec2 c = pose.position.XY();
    Vec2 local{(0.5f - pivot.x) * base.x * scale.x, (0.5f - pivot.y) * base.y * scale.y};
    if (rot != 0.0f) {
        local = Rotate(local, rot);
        // A rotated quad fits in the circle around its corners: cheap and never too small.
        if (std::fmod(std::fabs(rot), 180.0f) > 0.01f) hw = hh = std::sqrt(hw * hw + hh * hh);
    }
    c = c + local;
    out = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
    const SpriteAsset* s = CurrentSprite();
    if (!s || color.a <= 0.0f) return;
    Picture tex = context.Texture(s);
    if (!tex) return;
    Vec2 scale = gameObject->LossyScale();
    bool fx = (scale.x < 0.0f) != flipX;
    bool fy = (scale.y < 0.0f) != flipY;
    float rot = gameObject->Rotation();
    Vec2 center = QuadCenter(BaseSize(s));
    if (drawMode == DrawMode::Simple || size.x <= 0.0f || size.y <= 0.0f) {
        Vec2 base = BaseSize(s);
        context.DrawWorld(tex, nullptr, center, {std::fabs(base.x * scale.x), std::fabs(base.y * scale.y)}, rot, fx, fy,
                          color);
        return;
    }
    // Tiled: whole tiles from the left, a cut tile at the right and top edges, each
    // tile placed along the object's own axes so a rotated strip stays one piece.
    float tileW = static_cast<float>(s->width) / s->pixelsPerUnit;
    float tileH = static_cast<float>(s->height) / s->pixelsPerUnit;
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    int cols = std::min(512, static_cast<int>(std::ceil(size.x / tileW - 1e-3f)));
    int rows = std::min(512, static_cast<int>(std::ceil(size.y / tileH - 1e-3f)));
    Vec2 right = Rotate({1.0f, 0.0f}, rot);
    Vec2 up = Rotate({0.0f, 1.0f}, rot);
    for (int row = 0; row < rows; ++row) {
        float y0 = static_cast<float>(row) * tileH;
        float h = std::min(tileH, size.y - y0);
        for (int col = 0; col < cols; ++col) {
            float x0 = static_cast<float>(col) * tileW;
            float w = std::min(tileW, size.x - x0);
            // Cut tiles keep the picture's top-left part, so a surface row stays on top.
            PixelRect src{0, 0, std::max(1, static_cast<int>(std::lround(w / tileW * s->width))),
                          std::max(1, static_cast<int>(std::lround(h / tileH * s->height)))};
            float lx = (-size.x * 0.5f + x0 + w * 0.5f) * sx * (fx ? -1.0f : 1.0f);
            float ly = (size.y * 0.5f - y0 - h * 0.5f) * sy * (fy ? -1.0f : 1.0f);
            Vec2 c = center + right * lx + up * ly;
            context.DrawWorld(tex, &src, c, {w * sx, h * sy}, rot, fx, fy, color);
        }
    }
}

RIVET_COMPONENT(SpriteRenderer)

}  // namespace host
