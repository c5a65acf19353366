// The interface as the presentation sees it: every enabled element drawn back to
// front, and the window's pointers routed to buttons.
#include "host/core/Registration.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiElement.h"
#include "host/view/InterfaceLayer.h"

namespace host {

namespace {

class UiLayer final : public InterfaceLayer {
  public:
    void Draw(DrawContext& context) override {
        for (UiElement* e : UiElement::Sorted()) {
            if (!e->gameObject->IsDestroyed()) e->Draw(context);
        }
    }
    void PointerDown(int id, float x, float y) override { UiInput::PointerDown(id, x, y); }
    void PointerUp(int id, float x, float y) override { UiInput::PointerUp(id, x, y); }
    void ReleaseAll() override { UiInput::ReleaseAll(); }
};

UiLayer layer;
RIVET_REGISTER(UiLayer) {
    InterfaceLayer::Installed() = &layer;
}

}  // namespace

}  // namespace host
