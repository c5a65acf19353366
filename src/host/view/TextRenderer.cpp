// World text drawing from the shared text cache.
#include "host/view/TextRenderer.h"

#include <cmath>

#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/view/Presentation.h"

namespace host {

void TextRenderer::Describe(Describer<TextRenderer>& d) {
    DescribeBase(d);
    d.Field("text", &TextRenderer::text);
    d.Field("font", &TextRenderer::font);
    d.Field("characterSize", &TextRenderer::characterSize);
    d.Field("color", &TextRenderer::color);
    d.Field("outline", &TextRenderer::outline);
    d.Field("outlineColor", &TextRenderer::outlineColor);
}

bool TextRenderer::Bounds(WorldRect& out) const {
    if (text.empty()) return false;
    Vec2 s = gameObject->LossyScale();
    // Glyphs are about half as wide as high; close enough for a view test.
    float hw = static_cast<float>(text.size()) * characterSize * 0.35f * std::fabs(s.x);
    float hh = characterSize * 0.7f * std::fabs(s.y);
    Vec2 c = gameObject->Position2();
    out = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    return true;
}

void TextRenderer::Draw(DrawContext& context) {
    if (text.empty() || color.a <= 0.0f) return;
    const FontAsset* f = font ? font : Assets::Font("DotGothic16-Latin");
    TextImage img = context.Text(f, kRasterSize, text);
    if (!img.texture) return;
    Vec2 s = gameObject->LossyScale();
    float k = characterSize / static_cast<float>(kRasterSize);
    Vec2 world{static_cast<float>(img.width) * k * std::fabs(s.x), static_cast<float>(img.height) * k * std::fabs(s.y)};
    Vec2 c = gameObject->Position2();
    float rot = gameObject->Rotation();
    if (outline) {
        float o = characterSize / 14.0f;
        Color oc = outlineColor;
        oc.a *= color.a;
        for (const auto& d : kOutlineOffsets)
            context.DrawWorld(img.texture, nullptr, {c.x + d[0] * o, c.y + d[1] * o}, world, rot, false, false, oc);
    }
    context.DrawWorld(img.texture, nullptr, c, world, rot, false, false, color);
}

RIVET_COMPONENT(TextRenderer)

}  // namespace host
