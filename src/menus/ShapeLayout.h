// Arranges a menu for the shape of the screen. Anchors keep corner buttons in their corners on
// any screen, but a row of level buttons or upgrade cards laid out for a wide screen runs off the
// sides of a tablet and leaves a phone held upright mostly empty: a layout holds one arrangement
// per shape (the targets' places and sizes, and what is shown only in it) and switches whenever
// the screen crosses from one shape to another, a window resized or a phone turned included.
#pragma once

#include <vector>

#include "host/core/Math.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace menus {

/// One shape's places.
struct ShapeArrangement {
    /// The narrowest screen it is for: width over height of the screen's safe area.
    float minAspect = 0.0f;
    /// Where each target goes: its offset from its anchor, reference pixels.
    std::vector<host::Vec2> positions;
    /// Each target's scale; empty: targets keep the scale they have.
    std::vector<float> scales;
    /// Shown in this arrangement only (its road, its background); hidden in every other.
    std::vector<host::Ref<host::GameObject>> shown;

    static void Describe(host::Describer<ShapeArrangement>& d);
};

class ShapeLayout final : public host::Component {
  public:
    /// The objects moved. Scene data.
    std::vector<host::Ref<host::GameObject>> targets;
    /// Widest first; the first the screen is wide enough for applies, the last takes any narrower
    /// screen. Scene data.
    std::vector<ShapeArrangement> arrangements;

    static void Describe(host::Describer<ShapeLayout>& d);

    void OnStart() override;
    void OnFrame() override;

    /// The arrangement for the screen now.
    int Chosen() const;
    /// The arrangement last applied; -1 before the first.
    int Applied() const { return applied_; }

  private:
    void CheckData(host::DataCheck& check) const;
    void Apply(int index);

    int applied_ = -1;
};

}  // namespace menus
