// Choosing and applying a menu's arrangement for the screen's shape.
#include "menus/ShapeLayout.h"

#include <string>

#include "host/scene/GameObject.h"
#include "host/ui/UiElement.h"

namespace menus {

// Picks one arrangement by the width-to-height ratio of the safe area and writes its positions,
// scales and visibility onto the target objects. OnStart applies a choice unconditionally; OnFrame
// chooses again and applies only when the index differs from the one remembered. Positions and
// scales are matched to targets by index, which is why CheckData compares the list lengths.
void ShapeArrangement::Describe(host::Describer<ShapeArrangement>& d) {
    d.Field("minAspect", &ShapeArrangement::minAspect).Range(0.0, 100.0);
    d.Field("positions", &ShapeArrangement::positions).Range(-10000.0, 10000.0);
    d.Field("scales", &ShapeArrangement::scales).Range(0.05, 20.0);
    d.Field("shown", &ShapeArrangement::shown);
}

void ShapeLayout::Describe(host::Describer<ShapeLayout>& d) {
    d.Field("targets", &ShapeLayout::targets);
    d.Field("arrangements", &ShapeLayout::arrangements);
    d.Check(&ShapeLayout::CheckData);
}

void ShapeLayout::CheckData(host::DataCheck& check) const {
    if (arrangements.empty()) check.Fail("arrangements", "a layout has at least one arrangement");
    for (size_t i = 0; i < arrangements.size(); ++i) {
        const ShapeArrangement& a = arrangements[i];
        const std::string which = "arrangement " + std::to_string(i);
        if (a.positions.size() != targets.size())
            check.Fail("arrangements", which + " places " + std::to_string(a.positions.size()) + " of " +
                                           std::to_string(targets.size()) + " targets");
        // An empty list is accepted because Apply then leaves every scale alone; a partly filled
        // one would be read past its end.
        if (!a.scales.empty() && a.scales.size() != targets.size())
            check.Fail("arrangements", which + " sizes " + std::to_string(a.scales.size()) + " of " +
                                           std::to_string(targets.size()) + " targets");
        // Chosen stops at the first match, so with 1.0 listed before 1.6 a screen of 1.8 would
        // never reach the wider arrangement.
        if (i > 0 && a.minAspect > arrangements[i - 1].minAspect)
            check.Fail("arrangements", which + " is for wider screens than the one before it (widest first)");
    }
}

int ShapeLayout::Chosen() const {
    host::ScreenRect safe = host::UiElement::SafeRect();
    float aspect = safe.h > 0.0f ? safe.w / safe.h : 1.0f;
    // With minimums 1.6, 1.2 and 0.5, a 1200 by 900 area (1.33) fails the first test and returns
    // 1; a ratio of 0.4 passes neither and falls through to the last, whose own minimum is not
    // tested.
    for (size_t i = 0; i + 1 < arrangements.size(); ++i) {
        if (aspect >= arrangements[i].minAspect) return static_cast<int>(i);
    }
    return static_cast<int>(arrangements.size()) - 1;
}

void ShapeLayout::Apply(int index) {
    applied_ = index;
    const ShapeArrangement& chosen = arrangements[static_cast<size_t>(index)];
    for (size_t i = 0; i < targets.size(); ++i) {
        host::GameObject* o = targets[i].Get();
        if (!o) continue;
        // Depth is kept, so switching shape does not change z.
        o->SetLocalPosition({chosen.positions[i].x, chosen.positions[i].y, o->LocalPosition().z});
        if (!chosen.scales.empty()) o->SetLocalScale({chosen.scales[i], chosen.scales[i]});
    }
    // Hide the others' first, so that an object shown by several arrangements stays shown.
    for (size_t k = 0; k < arrangements.size(); ++k) {
        if (static_cast<int>(k) == index) continue;
        for (const auto& o : arrangements[k].shown)
            if (o) o->SetActive(false);
    }
    for (const auto& o : chosen.shown)
        if (o) o->SetActive(true);
}

void ShapeLayout::OnStart() {
    Apply(Chosen());
}

void ShapeLayout::OnFrame() {
    int index = Chosen();
    if (index != applied_) Apply(index);
}

RIVET_COMPONENT(ShapeLayout)

}  // namespace menus
