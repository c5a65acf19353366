// A screen or panel that the keyboard and the pad can work: arrows or the d-pad move a
// visible focus between its buttons, Enter or A presses the focused one, Escape or B runs
// its cancel bindings (back one screen, close the panel).
//
// Menus stack by when they opened: the most recently enabled active menu has the focus,
// so a panel opened over a screen takes the keys until it closes, and the screen beneath
// gets them back. A menu's buttons are the interactable buttons below it that belong to no
// nearer menu. Up and down move to the nearest row that way, left and right along the row. A menu
// ignores the keys of the frame it opens in: the press that opened it must not also act in it.
// The focus ring shows once the keyboard or pad is used and hides when a pointer presses.
//
// In a scene file:
//   {"type": "UiMenu", "firstSelected": "Panel/ButtonPlay",
//    "onCancel": [{"target": ".", "component": "GameMenu", "operation": "AskQuit"}]}
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/Ref.h"
#include "host/ui/UiButton.h"

namespace host {

class UiMenu final : public Component {
  public:
    /// Focused when the menu opens; empty: the top-left button.
    Ref<UiButton> firstSelected;
    /// What Escape or B does here; empty: the keys are left to the game.
    std::vector<UiBinding> onCancel;

    static void Describe(Describer<UiMenu>& d);

    /// The menu that has the focus, nullptr when none is open.
    static UiMenu* Top();
    /// The focused button of the top menu, nullptr when none.
    static UiButton* Focused();
    /// Whether the focus ring is drawn (the keyboard or pad was used last).
    static bool ShowFocus();
    /// A pointer pressed: the ring hides until the next key.
    static void PointerUsed();

    /// While set, no menu acts on keys (a bindings screen waiting for the key to bind).
    static void SetSuspended(bool suspended);

    bool HandlesCancel() const { return !onCancel.empty(); }
    UiButton* Focus() const { return focus_.Get(); }
    void Select(UiButton* button);
    /// Moves the focus one step; false when no button lies that way.
    bool Move(float dx, float dy);
    /// Where one step from `from` leads (dx, dy: one of the four screen directions, y down);
    /// nullptr when no button lies that way.
    UiButton* Neighbour(const UiButton* from, float dx, float dy) const;
    /// This menu's buttons, in no particular order (a reused list).
    const std::vector<UiButton*>& Buttons() const;

    ~UiMenu() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    bool Owns(const UiButton* button) const;
    UiButton* Valid();

    Ref<UiButton> focus_;
    uint64_t openedInput_ = 0;  ///< the input frame in which it opened
};

}  // namespace host
