// Backdrop drawing: the visible part of a horizontally repeating picture.
#include "host/view/BackdropRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/view/Presentation.h"

namespace host {

void BackdropRenderer::Describe(Describer<BackdropRenderer>& d) {
    DescribeBase(d);
    d.Field("sprite", &BackdropRenderer::sprite);
    d.Field("color", &BackdropRenderer::color);
    d.Field("size", &BackdropRenderer::size);
    d.Field("tilingX", &BackdropRenderer::tilingX);
    d.Field("textureOffset", &BackdropRenderer::textureOffset);
}

Vec2 BackdropRenderer::WorldSize() const {
    Vec2 base = size;
    if (base.x <= 0.0f || base.y <= 0.0f) {
        if (!sprite) return {};
        base = {static_cast<float>(sprite->width) / sprite->pixelsPerUnit,
                static_cast<float>(sprite->height) / sprite->pixelsPerUnit};
    }
    Vec2 s = gameObject->LossyScale();
    return {std::fabs(base.x * s.x), std::fabs(base.y * s.y)};
}

bool BackdropRenderer::Bounds(WorldRect& out) const {
    if (!sprite) return false;
    Vec2 w = WorldSize();
    Vec2 c = gameObject->Position2();
    out = {c.x - w.x * 0.5f, c.y - w.y * 0.5f, c.x + w.x * 0.5f, c.y + w.y * 0.5f};
    return true;
}

bool BackdropRenderer::DrawnBounds(WorldRect& out) const {
    if (!Bounds(out)) return false;
    out.minX = -std::numeric_limits<float>::max();
    out.maxX = std::numeric_limits<float>::max();
    return true;
}

void BackdropRenderer::Draw(DrawContext& context) {
    if (!sprite || color.a <= 0.0f || tilingX <= 0.0f) return;
    Picture tex = context.Texture(sprite);
    if (!tex) return;
    Vec2 world = WorldSize();
    if (world.x <= 0.0f || world.y <= 0.0f) return;
    Vec2 c = gameObject->Position2();
    // The quad spans texture u from offset to offset + tiling; walk it in pieces that
    // each stay inside one repeat of the picture.
    float u = textureOffset.x - std::floor(textureOffset.x);
    float uEnd = u + tilingX;
    float unitsPerU = world.x / tilingX;
    float left = c.x - world.x * 0.5f;
    float right = left + world.x;
    // A view wider than the backdrop was made for (32:9) would show bands at the sides: the
    // picture repeats on outwards at the same scale instead.
    if (context.camera) {
        WorldRect view = context.camera->ViewRect();
        if (view.minX < left) {
            u -= (left - view.minX) / unitsPerU;
            left = view.minX;
        }
        if (view.maxX > right) uEnd += (view.maxX - right) / unitsPerU;
    }
    float x = left;
    int guard = 0;
    while (u < uEnd - 1e-5f && guard++ < 256) {
        float pieceEnd = std::min(std::floor(u) + 1.0f, uEnd);
        float fu0 = u - std::floor(u);
        float fu1 = pieceEnd - std::floor(u);
        int px0 = static_cast<int>(std::lround(fu0 * sprite->width));
        int px1 = static_cast<int>(std::lround(fu1 * sprite->width));
        float w = (pieceEnd - u) * unitsPerU;
        if (px1 > px0) {
            PixelRect src{px0, 0, px1 - px0, sprite->height};
            context.DrawWorld(tex, &src, {x + w * 0.5f, c.y}, {w, world.y}, 0.0f, false, false, color);
        }
        x += w;
        u = pieceEnd;
    }
}

RIVET_COMPONENT(BackdropRenderer)

}  // namespace host
