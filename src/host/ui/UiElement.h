// The base of every interface element: where it sits on the screen.
//
// Interface layout works in reference pixels of a screen `Screen::kReferenceHeight` high, scaled to
// the real height, so a button is the same share of the screen on every device.
// An element is placed relative to an anchor point of its parent element's
// rectangle (or of the screen when no parent carries one): the object's local
// position is its offset from that point in reference pixels, x right and y up,
// and its rectangle is centred there. Anchoring to corners and edges keeps a HUD on
// screen from 4:3 to 21:9; "Fill" stretches over the whole parent (backgrounds,
// dimming overlays). Placed elements keep inside the screen's safe area (notches, system bars);
// narrower than 4:3 the width sets the scale. The object's scale grows the rectangle about its centre, and
// a parent's scale carries over to its children.
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

namespace host {

class DrawContext;

/// A rectangle on the screen, pixels, top-left origin, y down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class UiElement : public Component {
  public:
    enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Fill };

    /// The narrowest width, reference pixels, the interface is laid out for (4:3 at the reference height).
    static constexpr float kReferenceMinWidth = 960.0f;

    Anchor anchor = Anchor::Center;
    /// Width and height in reference pixels; [0, 0] lets the element choose (a picture's own size).
    Vec2 size;
    /// Draw order among interface elements; children draw at least at their parent's order.
    int order = 0;

    template <class T>
    static void DescribeBase(Describer<T>& d) {
        d.Field("anchor", &T::anchor);
        d.Field("size", &T::size);
        d.Field("order", &T::order);
    }

    /// Screen pixels per reference pixel.
    static float Scale();
    /// The screen without its safe-area insets: where placed elements go.
    static ScreenRect SafeRect();
    /// Where the element is on the screen now, scale included.
    ScreenRect Rect() const;
    /// The order it draws at, inherited from interface parents.
    int EffectiveOrder() const;
    uint64_t Sequence() const { return sequence_; }

    /// Draws itself; called only from the presentation module.
    virtual void Draw(DrawContext& context) = 0;
    /// Whether it takes pointer presses at this screen point (and so hides what is beneath).
    virtual bool BlocksPointer(float x, float y) const;

    /// Enabled elements on active objects, in no particular order.
    static const std::vector<UiElement*>& All();
    /// Enabled elements sorted back to front; the list is reused between calls.
    static const std::vector<UiElement*>& Sorted();

    void OnEnable() final;
    void OnDisable() final;
    ~UiElement() override;

  protected:
    UiElement();
    void Renumber() override;
    /// The size used when `size` is [0, 0], reference pixels.
    virtual Vec2 NaturalSize() const { return {100.0f, 40.0f}; }

  private:
    int listIndex_ = -1;
    uint64_t sequence_ = 0;
};

template <>
struct EnumNames<UiElement::Anchor> {
    static constexpr bool kHas = true;
    static constexpr const char* names[] = {"TopLeft", "Top",        "TopRight", "Left",        "Center",
                                            "Right",   "BottomLeft", "Bottom",   "BottomRight", "Fill"};
};

}  // namespace host
