// Keyboard and pad focus over a menu's buttons.
#include "host/ui/UiMenu.h"

#include <algorithm>
#include <cmath>

#include "host/core/Input.h"
#include "host/scene/GameObject.h"

namespace host {

namespace {

std::vector<UiMenu*>& Open() {
    static std::vector<UiMenu*> open;
    return open;
}

bool showFocus = false;
bool suspended = false;

UiMenu* NearestMenu(const GameObject* o) {
    for (; o; o = o->Parent()) {
        if (auto* m = o->GetComponent<UiMenu>(); m && m->IsActiveAndEnabled()) return m;
    }
    return nullptr;
}

struct Centre {
    float x, y;
};
Centre CentreOf(const UiButton* b) {
    ScreenRect r = b->Rect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

void UiMenu::Describe(Describer<UiMenu>& d) {
    d.Field("firstSelected", &UiMenu::firstSelected);
    d.Field("onCancel", &UiMenu::onCancel);
}

UiMenu* UiMenu::Top() {
    auto& open = Open();
    return open.empty() ? nullptr : open.back();
}

UiButton* UiMenu::Focused() {
    UiMenu* top = Top();
    return top ? top->Valid() : nullptr;
}

bool UiMenu::ShowFocus() {
    return showFocus;
}

void UiMenu::SetSuspended(bool value) {
    suspended = value;
}

void UiMenu::PointerUsed() {
    showFocus = false;
}

bool UiMenu::Owns(const UiButton* b) const {
    return b && b->IsActiveAndEnabled() && b->interactable && !b->gameObject->IsDestroyed() &&
           NearestMenu(b->gameObject) == this;
}

const std::vector<UiButton*>& UiMenu::Buttons() const {
    static std::vector<UiButton*> list;
    list.clear();
    for (UiElement* e : UiElement::All()) {
        auto* b = dynamic_cast<UiButton*>(e);
        if (Owns(b)) list.push_back(b);
    }
    return list;
}

UiButton* UiMenu::Valid() {
    if (Owns(focus_.Get())) return focus_.Get();
    // The focused button went away (switched off, greyed): fall back to the first choice.
    focus_ = nullptr;
    if (Owns(firstSelected.Get())) {
        focus_ = firstSelected.Get();
        return focus_.Get();
    }
    UiButton* best = nullptr;
    for (UiButton* b : Buttons()) {
        Centre c = CentreOf(b);
        if (!best) {
            best = b;
            continue;
        }
        Centre o = CentreOf(best);
        // Reading order: top rows first, then left to right.
        if (c.y < o.y - 1.0f || (std::fabs(c.y - o.y) <= 1.0f && c.x < o.x)) best = b;
    }
    focus_ = best;
    return best;
}

void UiMenu::Select(UiButton* button) {
    if (Owns(button)) focus_ = button;
}

bool UiMenu::Move(float dx, float dy) {
    UiButton* from = Valid();
    if (!from) return false;
    UiButton* next = Neighbour(from, dx, dy);
    if (!next) return false;
    focus_ = next;
    return true;
}

UiButton* UiMenu::Neighbour(const UiButton* from, float dx, float dy) const {
    // Menus are built of rows read top to bottom. Up and down go to the nearest row that way,
    // to its button nearest across, so that no row is jumped over however far to the side its
    // button sits; left and right stay inside the row.
    const bool vertical = dy != 0.0f;
    const ScreenRect fr = from->Rect();
    const Centre c = CentreOf(from);
    // A neighbour a few pixels lower on a climbing road is beside, not below.
    const float reach = 0.25f * (vertical ? fr.h : fr.w);
    auto along = [&](const UiButton* b) {
        Centre o = CentreOf(b);
        return (o.x - c.x) * dx + (o.y - c.y) * dy;
    };
    auto across = [&](const UiButton* b) {
        Centre o = CentreOf(b);
        return std::fabs(vertical ? o.x - c.x : o.y - c.y);
    };
    auto sameRow = [](const ScreenRect& a, const ScreenRect& b) { return a.y < b.y + b.h && b.y < a.y + a.h; };

    UiButton* nearest = nullptr;
    for (UiButton* b : Buttons()) {
        if (b == from || along(b) <= reach) continue;
        if (!vertical && !sameRow(fr, b->Rect())) continue;
        if (!nearest || along(b) < along(nearest)) nearest = b;
    }
    if (!nearest || !vertical) return nearest;
    const ScreenRect row = nearest->Rect();
    UiButton* best = nullptr;
    for (UiButton* b : Buttons()) {
        if (b == from || along(b) <= reach || !sameRow(row, b->Rect())) continue;
        if (!best || across(b) < across(best) - 0.5f ||
            (std::fabs(across(b) - across(best)) <= 0.5f && along(b) < along(best)))
            best = b;
    }
    return best;
}

void UiMenu::OnEnable() {
    auto& open = Open();
    std::erase(open, this);
    open.push_back(this);
    focus_ = nullptr;
    openedInput_ = Input::FrameId();
}

UiMenu::~UiMenu() {
    // A world torn down without disabling its objects must not leave a dangling top menu.
    std::erase(Open(), this);
}

void UiMenu::OnDisable() {
    std::erase(Open(), this);
}

void UiMenu::OnFrame() {
    // The keys of the frame that opened the menu are the press that opened it.
    if (suspended || Top() != this || Input::FrameId() == openedInput_) return;
    struct Step {
        Nav nav;
        float dx, dy;
    };
    static constexpr Step kSteps[] = {
        {Nav::Up, 0.0f, -1.0f}, {Nav::Down, 0.0f, 1.0f}, {Nav::Left, -1.0f, 0.0f}, {Nav::Right, 1.0f, 0.0f}};
    for (const Step& s : kSteps) {
        if (!Input::GetNavDown(s.nav)) continue;
        // The first key only shows where the focus is.
        if (showFocus) Move(s.dx, s.dy);
        showFocus = true;
        Valid();
    }
    if (Input::GetNavDown(Nav::Submit)) {
        showFocus = true;
        if (UiButton* b = Valid()) {
            b->PressDown();
            b->Release(true);
        }
        return;
    }
    if (Input::GetNavDown(Nav::Cancel) && HandlesCancel()) {
        showFocus = true;
        // The pause key is Escape too: what the menu handled must not also reach the level.
        Input::ConsumeKeyDown(Key::Escape);
        Input::ConsumeKeyDown(Key::Back);
        for (size_t i = 0; i < onCancel.size(); ++i) onCancel[i].Invoke(gameObject);
    }
}

RIVET_COMPONENT(UiMenu)

}  // namespace host
