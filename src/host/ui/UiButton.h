// An interface button with a picture, bound by scene data to components' operations,
// and the pointer routing that presses it (mouse, several touches at once, input scripts).
//
// A binding names an object, a component type on it and an operation of that type;
// the loader checks all three. Operations that take the sender receive the button's
// own object (the level's control handlers scale the button they get). A button
// reports "down" when its first pointer presses it, "up" when its last pointer lets
// go, and "click" when a pointer lets go while still over it. Each touch keeps the
// button it pressed, so holding left while tapping shoot and jump works.
//
// In a scene file:
//   {"type": "UiButton", "sprite": "ui/btn_left", "anchor": "BottomLeft",
//    "onDown": [{"target": "LevelUI", "component": "GameManager", "operation": "OnLeftButtonDown"}],
//    "onUp":   [{"target": "LevelUI", "component": "GameManager", "operation": "OnLeftButtonUp"}],
//    "onClick": [{"target": "Audio", "component": "AudioManager", "operation": "Play", "argument": "button_click"}]}
#pragma once

#include <string>
#include <vector>

#include "host/app/InputScript.h"
#include "host/scene/Ref.h"
#include "host/ui/UiImage.h"

namespace host {

struct TypeInfo;
struct SoundAsset;

/// One call a button makes: operation `operation` of the `component` on `target`.
struct UiBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    /// The argument for operations taking a whole number, a number or a text.
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    /// Calls the operation; false when the target or its component is gone.
    bool Invoke(GameObject* sender) const;
};

template <>
struct Codec<UiBinding> {
    static void Read(const JsonValue& v, UiBinding& out, LoadContext& ctx);
};

class UiButton final : public UiImage {
  public:
    std::vector<UiBinding> onDown;
    std::vector<UiBinding> onUp;
    std::vector<UiBinding> onClick;
    /// A switched-off button draws greyed and ignores pointers.
    bool interactable = true;
    /// Extra touch area around the drawn picture, reference pixels: fingers are broad.
    float touchPadding = 12.0f;
    /// Played on the effects channel when the button is clicked; none: silent.
    const SoundAsset* clickSound = nullptr;

    static void Describe(Describer<UiButton>& d);

    /// Drives the button as a pointer would (scripts and tests).
    void PressDown();
    void Release(bool click);
    bool IsPressed() const { return holders_ > 0; }
    /// Where a pointer counts as on the button: never smaller than what is drawn.
    ScreenRect TouchRect() const;

    void Draw(DrawContext& context) override;
    bool BlocksPointer(float x, float y) const override;
    void OnDestroy() override;

  private:
    friend class UiInput;
    void DrawFocus(DrawContext& context) const;
    int holders_ = 0;
};

/// The keyboard focus frame's colours at a moment: its dark rims and its light band.
struct FocusColours {
    Color rim;
    Color lit;
};
FocusColours FocusFrameColours(float seconds);

/// Routes pointers to buttons. Pointer ids are the presentation's own: the mouse is
/// -1, touches count from 0.
class UiInput {
  public:
    static void PointerDown(int id, float x, float y);
    static void PointerUp(int id, float x, float y);
    /// Releases every held button (focus loss, scene change).
    static void ReleaseAll();
    /// The topmost interactable button at a screen point, nullptr when something else covers it.
    static UiButton* HitTest(float x, float y);
    /// The input script's button actions, by object name.
    static bool Drive(InputScript::Action action, const std::string& name);
};

}  // namespace host
