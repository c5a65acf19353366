// Button bindings, pressing and the routing of pointers to buttons.
#include "host/ui/UiButton.h"

#include <algorithm>
#include <cmath>

#include "host/app/InputRecorder.h"
#include "host/audio/Audio.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/UiMenu.h"
#include "host/view/Presentation.h"

namespace host {

namespace {

// Prefers the type a component reports itself; otherwise looks up its dynamic C++ type. The result
// can be null, and Invoke skips such a component.
const TypeInfo* TypeOf(const Component* c) {
    return c->Type() ? c->Type() : TypeInfo::Find(std::type_index(typeid(*c)));
}

// Pointers that hold a button: at most a hand's worth of touches plus the mouse.
struct Holder {
    int id = 0;
    // A separate flag, because 0 is a real touch id and cannot mark a free slot.
    bool used = false;
    // Read back through Get() and checked for null on release, since the button may vanish while
    // the pointer is still down.
    Ref<UiButton> button;
};
// With all 16 slots taken, PointerDown ignores a further pointer until one lifts.
constexpr size_t kMaxPointers = 16;
Holder holders[kMaxPointers];

// Input scripts press buttons by name whether or not a window exists.
RIVET_REGISTER(UiButtonDriver) {
    InputScript::SetButtonDriver(&UiInput::Drive);
}

}  // namespace

// ---- bindings ----

void Codec<UiBinding>::Read(const JsonValue& v, UiBinding& out, LoadContext& ctx) {
    // The lines after each Fail use the value just checked without testing it again, so this
    // function relies on Fail not returning.
    if (!v.IsObject()) ctx.Fail(v, "a binding is an object {\"target\", \"component\", \"operation\"[, \"argument\"]}");
    const JsonValue* target = v.Find("target");
    const JsonValue* component = v.Find("component");
    const JsonValue* operation = v.Find("operation");
    const JsonValue* argument = v.Find("argument");
    // Runs before the check for missing keys, so a misspelt "operaton" is reported by its own name
    // rather than as a missing "operation".
    for (const auto& [key, value] : v.members) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            ctx.Fail(value, "unknown binding key \"" + key + "\" (known: target, component, operation, argument)");
    }
    if (!target || !component || !operation) ctx.Fail(v, "a binding needs \"target\", \"component\" and \"operation\"");
    if (!component->IsString()) ctx.Fail(*component, "\"component\" names a component type by a string");
    if (!operation->IsString()) ctx.Fail(*operation, "\"operation\" names an operation by a string");
    const TypeInfo* type = TypeInfo::Find(component->text);
    if (!type) ctx.Fail(*component, "unknown component type \"" + component->text + "\"");
    const OperationInfo* op = type->FindOperation(operation->text);
    if (!op) ctx.Fail(*operation, "component \"" + component->text + "\" has no operation \"" + operation->text + "\"");
    const ObjectData* data = ctx.ResolveData(*target);
    // Compares exact dynamic types: a component of a class derived from the named one does not
    // satisfy the binding.
    std::type_index wanted = type->type;
    if (!LoadContext::DataHasComponent(data,
                                       [wanted](const Component* c) { return std::type_index(typeid(*c)) == wanted; }))
        ctx.Fail(*target, "object \"" + target->text + "\" carries no \"" + component->text + "\"");
    Codec<Ref<GameObject>>::Read(*target, out.target, ctx);
    out.component = component->text;
    out.operation = operation->text;
    // The operation's parameter kind decides whether an argument is required or refused. Only the
    // matching value field is written; the others keep what they held. A Sender operation takes
    // nothing from the scene, because Invoke supplies the object.
    switch (op->param) {
        case ParamKind::None:
        case ParamKind::Sender:
            if (argument) ctx.Fail(*argument, "operation \"" + operation->text + "\" takes no argument");
            break;
        case ParamKind::Int:
            if (!argument) ctx.Fail(v, "operation \"" + operation->text + "\" needs a whole-number \"argument\"");
            Codec<int>::Read(*argument, out.intValue, ctx);
            break;
        case ParamKind::Float:
            if (!argument) ctx.Fail(v, "operation \"" + operation->text + "\" needs a number \"argument\"");
            Codec<float>::Read(*argument, out.floatValue, ctx);
            break;
        case ParamKind::String:
            if (!argument) ctx.Fail(v, "operation \"" + operation->text + "\" needs a text \"argument\"");
            Codec<std::string>::Read(*argument, out.stringValue, ctx);
            break;
    }
}

// Looks the component and operation up by name on each call, so no pointer to a component is kept
// between presses. True means the operation was called; it says nothing of its outcome.
bool UiBinding::Invoke(GameObject* sender) const {
    GameObject* t = target.Get();
    if (!t || t->IsDestroyed()) return false;
    for (const auto& owned : t->Components()) {
        Component* c = owned.get();
        const TypeInfo* type = TypeOf(c);
        if (!type || type->name != component) continue;
        const OperationInfo* op = type->FindOperation(operation);
        if (!op) return false;
        OperationArgs args;
        args.sender = sender;
        args.intValue = intValue;
        args.floatValue = floatValue;
        args.stringValue = stringValue;
        op->invoke(type->self(c), args);
        // Leaving here means only the first matching component is called, and the loop never
        // resumes over a component list the operation may have changed.
        return true;
    }
    return false;
}

// ---- the button ----

void UiButton::Describe(Describer<UiButton>& d) {
    DescribeImage(d);
    d.Field("onDown", &UiButton::onDown);
    d.Field("onUp", &UiButton::onUp);
    d.Field("onClick", &UiButton::onClick);
    d.Field("interactable", &UiButton::interactable);
    d.Field("touchPadding", &UiButton::touchPadding);
    d.Field("clickSound", &UiButton::clickSound);
}

// Counts holders and runs onDown only on the step from 0 to 1. With two fingers the count goes 1,
// 2, 1, 0: onDown runs at the first press, onUp at the last release.
void UiButton::PressDown() {
    if (++holders_ != 1) return;
    // The handlers may switch this very button off; walk by index over our own vector.
    for (size_t i = 0; i < onDown.size(); ++i) onDown[i].Invoke(gameObject);
}

void UiButton::Release(bool click) {
    // A release without a press, such as one arriving after OnDestroy cleared the count, must not
    // take it below zero, or the next press would reach 0 instead of 1 and be lost.
    if (holders_ == 0) return;
    // Only the last holder's `click` counts; the flag of an earlier release is dropped here.
    if (--holders_ != 0) return;
    for (size_t i = 0; i < onUp.size(); ++i) onUp[i].Invoke(gameObject);
    if (click) {
        if (clickSound) Audio::PlayOneShot(clickSound, 1.0f);
        for (size_t i = 0; i < onClick.size(); ++i) onClick[i].Invoke(gameObject);
    }
}

ScreenRect UiButton::TouchRect() const {
    ScreenRect r = Rect();
    // Negative padding counts as zero, so the touch area never shrinks below the picture. A
    // padding of 12 at scale 1.5 adds 18 pixels on each side.
    float pad = std::max(0.0f, touchPadding) * Scale();
    return {r.x - pad, r.y - pad, r.w + 2.0f * pad, r.h + 2.0f * pad};
}

void UiButton::Draw(DrawContext& context) {
    if (interactable) {
        UiImage::Draw(context);
        if (UiMenu::ShowFocus() && UiMenu::Focused() == this) DrawFocus(context);
        return;
    }
    // Greyed, drawn with the same code path, then the colour is put back.
    Color own = color;
    color = {own.r * 0.45f, own.g * 0.45f, own.b * 0.45f, own.a * 0.8f};
    UiImage::Draw(context);
    color = own;
}

void UiButton::DrawFocus(DrawContext& context) const {
    // A light band between two dark rims: the dark sets it off from light buttons (the key caps),
    // the light from dark ones, and it breathes between pale yellow and white only, never
    // towards any button's own colour (the orange of UPGRADES, the green of PLAY).
    float s = Scale();
    ScreenRect r = Rect();
    float pad = 5.0f * s;
    // The minimums keep the band and rims from thinning away on small screens: at scale 0.5 they
    // are 2 and 1 pixels, not 1.5 and 0.75.
    float t = std::max(2.0f, 3.0f * s);
    float rim = std::max(1.0f, 1.5f * s);
    FocusColours colours = FocusFrameColours(static_cast<float>(World::Current().realTime));
    float x = r.x - pad, y = r.y - pad, w = r.w + 2.0f * pad, h = r.h + 2.0f * pad;
    auto frame = [&](float inset, float thickness, Color c) {
        float fx = x + inset, fy = y + inset, fw = w - 2.0f * inset, fh = h - 2.0f * inset;
        context.FillScreen(fx, fy, fw, thickness, c);
        context.FillScreen(fx, fy + fh - thickness, fw, thickness, c);
        context.FillScreen(fx, fy, thickness, fh, c);
        context.FillScreen(fx + fw - thickness, fy, thickness, fh, c);
    };
    // The dark frame goes first and the lit one over its middle. At scale 1 the dark covers 6.5 to
    // 0.5 pixels outside the button and the light 5 to 2, leaving a 1.5 pixel rim on both sides.
    frame(-rim, t + 2.0f * rim, colours.rim);
    frame(0.0f, t, colours.lit);
}

FocusColours FocusFrameColours(float seconds) {
    // Swings between 0 and 1 about once a second (a period of 2π/6).
    float glow = 0.5f + 0.5f * std::sin(seconds * 6.0f);
    return {Color{0.05f, 0.04f, 0.02f, 0.95f}, Color{1.0f, 0.93f + 0.07f * glow, 0.45f + 0.55f * glow, 1.0f}};
}

bool UiButton::BlocksPointer(float x, float y) const {
    // Ignores `interactable` and `raycastTarget`: a greyed button still covers what lies beneath
    // it.
    return TouchRect().Contains(x, y);
}

void UiButton::OnDestroy() {
    holders_ = 0;
}

RIVET_COMPONENT(UiButton)

// ---- pointer routing ----

UiButton* UiInput::HitTest(float x, float y) {
    const auto& sorted = UiElement::Sorted();
    // Sorted() runs back to front, so walking from the end meets the topmost element first. The
    // first one that blocks settles the answer, even if it is no button or is greyed.
    for (size_t i = sorted.size(); i-- > 0;) {
        UiElement* e = sorted[i];
        if (!e->BlocksPointer(x, y)) continue;
        auto* b = dynamic_cast<UiButton*>(e);
        return b && b->interactable ? b : nullptr;
    }
    return nullptr;
}

void UiInput::PointerDown(int id, float x, float y) {
    Holder* slot = nullptr;
    // Goes on after finding a free slot, because the same id may sit in a later one.
    for (auto& h : holders) {
        if (h.used && h.id == id) return;  // a second down without an up: keep the first
        if (!h.used && !slot) slot = &h;
    }
    if (!slot) return;
    UiMenu::PointerUsed();
    UiButton* b = HitTest(x, y);
    if (!b) return;
    // The slot is filled before PressDown, so a handler that calls ReleaseAll finds this pointer
    // and releases it.
    slot->used = true;
    slot->id = id;
    slot->button = b;
    InputRecorder::NoteButton(InputScript::Action::Press, b->gameObject->name);
    b->PressDown();
}

void UiInput::PointerUp(int id, float x, float y) {
    for (auto& h : holders) {
        if (!h.used || h.id != id) continue;
        // Freed before Release runs the handlers, so a ReleaseAll from one of them cannot release
        // this hold twice.
        h.used = false;
        UiButton* b = h.button.Get();
        h.button = nullptr;
        if (b) InputRecorder::NoteButton(InputScript::Action::ReleaseButton, b->gameObject->name);
        // A button switched off, greyed or left by the pointer still gets its release, only
        // without the click.
        if (b) b->Release(b->IsActiveAndEnabled() && b->interactable && b->TouchRect().Contains(x, y));
        return;
    }
}

void UiInput::ReleaseAll() {
    for (auto& h : holders) {
        if (!h.used) continue;
        h.used = false;
        // Passing false lets onUp run, so held controls let go, but never onClick.
        if (UiButton* b = h.button.Get()) b->Release(false);
        h.button = nullptr;
    }
}

bool UiInput::Drive(InputScript::Action action, const std::string& name) {
    // The script names buttons by object name; the first active one wins.
    UiButton* found = nullptr;
    for (UiElement* e : UiElement::All()) {
        auto* b = dynamic_cast<UiButton*>(e);
        if (b && b->gameObject->name == name && !b->gameObject->IsDestroyed()) {
            // All() is reordered when elements leave, so the lowest sequence number decides
            // between buttons of the same name, not the list position.
            if (!found || b->Sequence() < found->Sequence()) found = b;
        }
    }
    if (!found) return false;
    if (!found->interactable) return true;  // a greyed button takes no script presses either
    switch (action) {
        case InputScript::Action::Press:
            found->PressDown();
            break;
        case InputScript::Action::ReleaseButton:
            // A script has no pointer position, so its release counts as being over the button.
            found->Release(true);
            break;
        case InputScript::Action::Click:
            // While a pointer already holds the button the count goes 1, 2, 1, and this click runs
            // no handlers.
            found->PressDown();
            found->Release(true);
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace host
