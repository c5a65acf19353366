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

bool TextRenderer::DrawnBounds(WorldRect& out) const {
    // Only the glyphs' picture knows how wide the text is: until this text has been drawn once
    // (and after it changes) there is no bound, and it is drawn.
    const FontAsset* f = font ? font : Assets::Font("DotGothic16-Latin");
    if (text.empty() || glyphW_ <= 0 || f != boundFont_ || text != boundText_) return false;
    Vec2 s = gameObject->LossyScale();
    float k = characterSize / static_cast<float>(kRasterSize);
    float rim = outline ? characterSize / 14.0f : 0.0f;
    float hw = static_cast<float>(glyphW_) * k * std::fabs(s.x) * 0.5f + rim;
    float hh = static_cast<float>(glyphH_) * k * std::fabs(s.y) * 0.5f + rim;
    if (std::fmod(std::fabs(gameObject->Rotation()), 180.0f) > 0.01f) hw = hh = std::sqrt(hw * hw + hh * hh);
    Vec2 c = gameObject->Position2();
    out = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    return true;
}

void TextRenderer::Remember(const FontAsset* f, int glyphW, int glyphH) {
    if (f != boundFont_ || text != boundText_) {
        boundFont_ = f;
        boundText_.assign(text);
    }
    glyphW_ = glyphW;
    glyphH_ = glyphH;
}

void TextRenderer::Draw(DrawContext& context) {
    if (text.empty() || color.a <= 0.0f || !context.camera) return;
    const FontAsset* f = font ? font : Assets::Font("DotGothic16-Latin");
    Vec2 s = gameObject->LossyScale();
    float k = characterSize / static_cast<float>(kRasterSize);
    Vec2 c = gameObject->Position2();
    float rot = gameObject->Rotation();
    if (outline) {
        // Composed at the size it shows on screen, so moving texts (rising coin texts) keep their
        // picture; the rim is the text moved by characterSize / 14 in the eight directions.
        float ppu = context.camera->PixelsPerUnit();
        float o = characterSize / 14.0f * ppu;
        Color oc = outlineColor;
        oc.a *= color.a;
        OutlinedImage img = context.OutlinedText(
            this, f, kRasterSize, text, {k * std::fabs(s.x) * ppu, k * std::fabs(s.y) * ppu}, {o, -o}, color, oc);
        if (!img.texture) return;
        Remember(f, img.glyphW, img.glyphH);
        const PixelRect& src = img.source;
        // The picture may end up to a pixel wider than the text and its rim: centre the text, not it.
        Vec2 off{(static_cast<float>(src.w) * 0.5f - img.margin - img.glyphPxW * 0.5f) / ppu,
                 -(static_cast<float>(src.h) * 0.5f - img.margin - img.glyphPxH * 0.5f) / ppu};
        if (rot != 0.0f) off = Rotate(off, rot);
        context.DrawWorld(img.texture, &src, c + off,
                          {static_cast<float>(src.w) / ppu, static_cast<float>(src.h) / ppu}, rot, false, false,
                          Color{});
        return;
    }
    TextImage img = context.Text(f, kRasterSize, text);
    if (!img.texture) return;
    Remember(f, img.width, img.height);
    Vec2 world{static_cast<float>(img.width) * k * std::fabs(s.x), static_cast<float>(img.height) * k * std::fabs(s.y)};
    context.DrawWorld(img.texture, nullptr, c, world, rot, false, false, color);
}

RIVET_COMPONENT(TextRenderer)

}  // namespace host
