// Screen shapes and rectangle tests for the layout tests of the level interface and the menus.
#pragma once

#include "host/ui/UiElement.h"
#include "host/view/Camera.h"

namespace testing_support {

inline bool Overlap(const host::ScreenRect& a, const host::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
/// Half a pixel of rounding allowed.
inline bool Inside(const host::ScreenRect& inner, const host::ScreenRect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

/// The test ads' banner: 456 by 64 reference pixels at the bottom centre of the safe area.
inline host::ScreenRect BannerRect() {
    host::ScreenRect safe = host::UiElement::SafeRect();
    float s = host::UiElement::Scale();
    return {safe.x + safe.w * 0.5f - 228.0f * s, safe.y + safe.h - 64.0f * s, 456.0f * s, 64.0f * s};
}

/// A screen: its pixels and the edges a notch or a system bar covers.
struct Shape {
    const char* name;
    int w, h;
    host::Screen::Insets safe;
};

}  // namespace testing_support
