// Drawing interface texts from the cached text pictures.
#include "host/ui/UiText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/scene/Assets.h"
#include "host/view/Presentation.h"

namespace host {

// Draws a text as one picture, rendered at the final pixel size and placed in the element's
// rectangle by alignment. The rectangle only positions the text; it neither wraps nor stretches
// it. SetNumber just rewrites the string, which the next Draw reads.
void UiText::Describe(Describer<UiText>& d) {
    DescribeBase(d);
    d.Field("text", &UiText::text);
    d.Field("font", &UiText::font);
    d.Field("fontSize", &UiText::fontSize);
    d.Field("color", &UiText::color);
    d.Field("alignment", &UiText::alignment);
    d.Field("outline", &UiText::outline);
    d.Field("outlineColor", &UiText::outlineColor);
}

void UiText::SetNumber(int value, std::string_view prefix) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room. No terminator is written; `end` marks the length.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    text.assign(prefix.data(), prefix.size());
    text.append(digits, end);
}

void UiText::Draw(DrawContext& context) {
    if (text.empty() || color.a <= 0.0f) return;
    ScreenRect r = Rect();
    float sy = std::fabs(gameObject->LossyScale().y);
    // Only the vertical scale counts: size 24 at interface scale 1.5 gives 36 pixels.
    int px = static_cast<int>(std::lround(fontSize * Scale() * sy));
    if (px < 4) return;
    const FontAsset* f = font ? font : Assets::Font("DotGothic16-Latin");
    // The rim is one picture with the glyphs, kept until the text or its look changes.
    OutlinedImage outlined;
    TextImage img;
    if (outline) {
        // The rim grows with the text but never vanishes: 36 pixels give 2, 20 give 1.
        float o = std::max(1.0f, std::round(static_cast<float>(px) / 16.0f));
        Color oc = outlineColor;
        oc.a *= color.a;
        outlined = context.OutlinedText(this, f, px, text, {1.0f, 1.0f}, {o, o}, color, oc);
        // Alignment measures the glyphs alone, so switching the rim on does not shift the text.
        img = {outlined.texture, outlined.glyphW, outlined.glyphH};
    } else {
        img = context.Text(f, px, text);
    }
    if (!img.texture) return;
    float w = static_cast<float>(img.width);
    float h = static_cast<float>(img.height);
    float x = r.x + (r.w - w) * 0.5f;
    if (alignment == Align::Left) x = r.x;
    if (alignment == Align::Right) x = r.x + r.w - w;
    float y = r.y + (r.h - h) * 0.5f;
    x = std::round(x);
    y = std::round(y);
    if (outline) {
        const PixelRect& s = outlined.source;
        // Stepping back by the margin puts the glyphs exactly at x, y. Both colours already went
        // into OutlinedText.
        context.DrawScreen(outlined.texture, &s, x - outlined.margin, y - outlined.margin, static_cast<float>(s.w),
                           static_cast<float>(s.h), Color{});
        return;
    }
    context.DrawScreen(img.texture, nullptr, x, y, w, h, color);
}

RIVET_COMPONENT(UiText)

}  // namespace host
