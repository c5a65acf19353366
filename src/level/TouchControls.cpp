// Showing the on-screen controls only to a player who touches.
#include "level/TouchControls.h"

#include "host/scene/GameObject.h"
#include "host/ui/UiImage.h"

namespace level {

void TouchControls::Describe(host::Describer<TouchControls>&) {}

void TouchControls::OnStart() {
    images_.clear();
    host::CollectRefsInChildren(*gameObject, images_, true);
    alphas_.clear();
    // Read before the first Show can zero them; an empty reference still gets an entry, so both
    // lists share one index.
    for (const auto& image : images_) alphas_.push_back(image ? image->color.a : 1.0f);
    shown_ = true;
    Show(host::Input::LastKind() == host::InputKind::Touch);
}

void TouchControls::OnFrame() {
    const bool touch = host::Input::LastKind() == host::InputKind::Touch;
    // Colours are rewritten only when the input kind switches to or from touch.
    if (touch != shown_) Show(touch);
}

void TouchControls::Show(bool shown) {
    shown_ = shown;
    for (size_t i = 0; i < images_.size(); ++i) {
        // An image drawn at 0.6 goes to 0 and back to 0.6, not to full.
        if (images_[i]) images_[i]->color.a = shown ? alphas_[i] : 0.0f;
    }
}

RIVET_COMPONENT(TouchControls)

}  // namespace level
