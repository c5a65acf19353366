// Drawing interface pictures: plain, nine-slice, covering a background.
#include "host/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "host/scene/Assets.h"
#include "host/view/Presentation.h"

namespace host {

// Turns a picture element's settings into draw calls inside the rectangle that the base class lays
// out. Draw tries its cases in a fixed order (plain colour, cover, partial fill, whole stretch,
// nine slices) and returns from the first that applies, so a covering picture ignores a partial
// fill and a partly filled one is not sliced. The pointer test uses the same rectangle, whatever
// share of it is filled.
Vec2 UiImage::NaturalSize() const {
    if (!sprite) return {100.0f, 100.0f};
    return {static_cast<float>(sprite->width) * pixelScale, static_cast<float>(sprite->height) * pixelScale};
}

bool UiImage::BlocksPointer(float x, float y) const {
    return raycastTarget && color.a > 0.0f && Rect().Contains(x, y);
}

void UiImage::Draw(DrawContext& context) {
    ScreenRect r = Rect();
    if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f || fillAmount <= 0.0f) return;
    float fill = std::min(1.0f, fillAmount);
    if (!sprite) {
        context.FillScreen(r.x, r.y, r.w * fill, r.h, color);
        return;
    }
    Picture tex = context.Texture(sprite);
    if (!tex) return;
    if (cover && anchor == Anchor::Fill) {
        // The larger ratio makes both sides reach: a 100x50 picture over 400x300 gives 4 and 6, so
        // it draws 600x300 and overhangs 100 pixels left and right.
        float k = std::max(r.w / static_cast<float>(sprite->width), r.h / static_cast<float>(sprite->height));
        float w = static_cast<float>(sprite->width) * k;
        float h = static_cast<float>(sprite->height) * k;
        context.DrawScreen(tex, nullptr, r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h, color);
        return;
    }
    int b = std::min({slice, sprite->width / 2, sprite->height / 2});
    if (fill < 1.0f) {
        // A partly filled bar shows the left part of its picture at the same pixel size.
        PixelRect src{0, 0, std::max(1, static_cast<int>(std::lround(fill * static_cast<float>(sprite->width)))),
                      sprite->height};
        // The width follows the rounded source, not `fill`: 0.25 of 10 pixels rounds to 3, drawn
        // across 0.3 of the rectangle.
        context.DrawScreen(tex, &src, r.x, r.y, r.w * static_cast<float>(src.w) / static_cast<float>(sprite->width),
                           r.h, color);
        return;
    }
    if (b <= 0) {
        context.DrawScreen(tex, nullptr, r.x, r.y, r.w, r.h, color);
        return;
    }
    // Nine slices: corners keep their pixel size (scaled like the rest of the interface),
    // edges stretch along one axis, the centre along both.
    float bs = static_cast<float>(b) * pixelScale * Scale();
    // Opposite corners would overlap in a small panel: a 16 pixel border in a 20 pixel high
    // rectangle becomes 10.
    bs = std::min({bs, r.w * 0.5f, r.h * 0.5f});
    const int sw = sprite->width, sh = sprite->height;
    const int sx[4] = {0, b, sw - b, sw};
    const int sy[4] = {0, b, sh - b, sh};
    const float dx[4] = {r.x, r.x + bs, r.x + r.w - bs, r.x + r.w};
    const float dy[4] = {r.y, r.y + bs, r.y + r.h - bs, r.y + r.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            PixelRect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (src.w <= 0 || src.h <= 0) continue;
            context.DrawScreen(tex, &src, dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row], color);
        }
    }
}

RIVET_COMPONENT(UiImage)

}  // namespace host
